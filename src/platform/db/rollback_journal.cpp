#include "platform/db/rollback_journal.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr int kDatabaseHeader = 100;
constexpr const char* kUnmarked = "neither its copy of the project's first page nor the project file carries a project "
                                  "identity";

std::uint32_t big_endian(const QByteArray& bytes, qsizetype at)
{
    const auto b = [&](qsizetype i) { return std::uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

// The page size a database header records at offset 16 (1 stands for 65536).
std::uint32_t header_page_size(const QByteArray& header)
{
    const std::uint32_t raw =
        (std::uint32_t(static_cast<unsigned char>(header[16])) << 8) | static_cast<unsigned char>(header[17]);
    return raw == 1 ? 65536u : raw;
}

bool is_power_of_two_between(std::uint32_t value, std::uint32_t low, std::uint32_t high)
{
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

// The journal as SQLite would play it back: its page size, original size, and
// every page image up to the first that is cut off or fails its checksum.
struct Journal {
    std::uint32_t page_size = 0;
    std::uint32_t original_pages = 0;
    std::optional<QByteArray> page_one;
    std::vector<std::pair<std::uint32_t, qint64>> images;  // page number, offset of its data
};

std::optional<Journal> read_journal(QFile& file, std::string& why)
{
    const qint64 size = file.size();
    Journal journal;
    std::uint32_t sector = 0;
    qint64 header_at = 0;
    for (bool first = true;; first = false) {
        if (!file.seek(header_at)) break;
        const QByteArray header = file.read(28);
        if (header.size() < 28 || std::memcmp(header.constData(), kJournalMagic, 8) != 0) {
            if (first) {
                why = "its header is missing or cleared, so it is no journal that can be played back";
                return std::nullopt;
            }
            break;
        }
        std::uint32_t records = big_endian(header, 8);
        const std::uint32_t nonce = big_endian(header, 12);
        if (first) {
            journal.original_pages = big_endian(header, 16);
            sector = big_endian(header, 20);
            journal.page_size = big_endian(header, 24);
            if (!is_power_of_two_between(sector, 32, 65536) ||
                !is_power_of_two_between(journal.page_size, 512, 65536)) {
                why = "its header records a page or sector size that no journal has";
                return std::nullopt;
            }
        }
        const qint64 record_size = 8 + qint64(journal.page_size);
        qint64 at = header_at + sector;
        if (records == 0xffffffffu) records = std::uint32_t(std::max<qint64>(0, (size - at) / record_size));
        bool ended = false;
        for (std::uint32_t r = 0; r < records; ++r, at += record_size) {
            if (at + record_size > size || !file.seek(at)) {
                ended = true;
                break;
            }
            const QByteArray record = file.read(record_size);
            if (record.size() != record_size) {
                ended = true;
                break;
            }
            const std::uint32_t page = big_endian(record, 0);
            // SQLite's checksum: the nonce plus every 200th byte from the end of the page.
            std::uint32_t sum = nonce;
            for (qint64 i = qint64(journal.page_size) - 200; i > 0; i -= 200)
                sum += static_cast<unsigned char>(record[4 + i]);
            if (page == 0 || sum != big_endian(record, 4 + qint64(journal.page_size))) {
                ended = true;
                break;
            }
            journal.images.emplace_back(page, at + 4);
            if (page == 1 && !journal.page_one) journal.page_one = record.mid(4, journal.page_size);
        }
        if (ended || records == 0) break;
        header_at = ((at + sector - 1) / sector) * sector;
        if (header_at >= size) break;
    }
    return journal;
}

bool same_bytes(const QByteArray& a, const QByteArray& b, int from, int to)
{
    return a.size() >= to && b.size() >= to && a.mid(from, to - from) == b.mid(from, to - from);
}

// Why a journal or log whose copy of page 1 names project `named` is not this one's.
std::string another_project(std::uint32_t named, std::uint32_t identity)
{
    return "its copy of the project's first page names another project (identity " + std::to_string(named) +
           ", and this project's is " + std::to_string(identity) + ")";
}

}  // namespace

std::uint32_t project_identity(const QString& database)
{
    QFile file(database);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray header = file.read(kDatabaseHeader);
    return header.size() < kDatabaseHeader ? 0 : big_endian(header, kProjectIdentityOffset);
}

bool in_wal_mode(const QString& database)
{
    QFile file(database);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = file.read(kDatabaseHeader);
    return header.size() >= kDatabaseHeader && header.startsWith(QByteArrayLiteral("SQLite format 3")) &&
           header[18] == 2 && header[19] == 2;
}

bool journal_is_hot(const QString& journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly)) return QFileInfo(journal).size() > 0;  // unreadable: not to be ignored
    const QByteArray first = file.read(1);
    return !first.isEmpty() && first[0] != '\0';
}

JournalTie tie_journal(const QString& database, const QString& journal_path)
{
    JournalTie tie;
    QFile db(database), journal_file(journal_path);
    if (!db.open(QIODevice::ReadOnly) || !journal_file.open(QIODevice::ReadOnly)) {
        tie.why = "it cannot be read";
        return tie;
    }
    const QByteArray header = db.read(kDatabaseHeader);
    if (header.size() < kDatabaseHeader) {
        tie.why = "the project's own header cannot be read";
        return tie;
    }
    const std::optional<Journal> journal = read_journal(journal_file, tie.why);
    if (!journal) return tie;
    const std::uint32_t page_size = header_page_size(header);
    if (journal->page_size != page_size) {
        tie.why = "its pages are of " + std::to_string(journal->page_size) + " bytes and the project's of " +
                  std::to_string(page_size);
        return tie;
    }
    db.seek(0);
    const QByteArray page_one = db.read(page_size);
    const qint64 database_pages = db.size() / page_size;
    const bool not_grown = database_pages == qint64(journal->original_pages);

    if (!journal->page_one) {
        // No page images: the save never wrote into the file, and playing the
        // journal back only cuts the file to its original size. Images without
        // page 1 are of no commit: a commit copies page 1 (its change counter)
        // before anything is written back.
        if (journal->images.empty() && not_grown) {
            tie.fit = JournalFit::Own;
            return tie;
        }
        // A program that spills its page cache writes pages into the file
        // before its commit copies page 1: such a journal records the size the
        // file's untouched page 1 records, but nothing in it names the file.
        const bool size_valid = big_endian(header, 92) == big_endian(header, 24);
        if (!journal->images.empty() && size_valid && big_endian(header, 28) == journal->original_pages &&
            database_pages >= qint64(journal->original_pages)) {
            tie.fit = JournalFit::Untied;
            tie.why = "it holds no copy of the project's first page (the program that wrote it had written pages "
                      "into the file before its commit), so nothing in it ties it to this project";
            return tie;
        }
        tie.why = journal->images.empty()
                      ? "it records the file as " + std::to_string(journal->original_pages) +
                            " pages long before the save, and the project is " + std::to_string(database_pages)
                      : "it holds no copy of the project's first page, so it cannot be tied to the project";
        return tie;
    }

    const QByteArray& before = *journal->page_one;
    tie.identity_before = big_endian(before, kProjectIdentityOffset);
    tie.identity_now = big_endian(header, kProjectIdentityOffset);
    const std::uint32_t counter_before = big_endian(before, 24), counter_now = big_endian(header, 24);
    // A first page whose recorded size is valid (its valid-for number is its counter)
    // names the size the journal recorded as the file's before the save.
    if (big_endian(before, 92) == counter_before && big_endian(before, 28) != journal->original_pages) {
        tie.why = "its copy of the project's first page does not match the journal's own record of the file's size";
        return tie;
    }
    if (counter_now != counter_before && counter_now != counter_before + 1) {
        tie.why = "it was written when the file's change count was " + std::to_string(counter_before) +
                  ", and the project's is " + std::to_string(counter_now);
        return tie;
    }

    // The bytes of page 1 that differ between the copy and the file, as ranges.
    const auto differs = [&](int from, int to) { return !same_bytes(before, page_one, from, to); };
    if (page_one.size() != before.size()) {
        tie.why = "the project's first page cannot be read whole";
        return tie;
    }
    const bool identity_differs = tie.identity_before != tie.identity_now;
    if (counter_now == counter_before) {
        // The commit had not written page 1 (which carries the new counter), so
        // page 1 is as the copy; pages a writer spilled early may be written.
        if (!differs(0, int(page_size))) {
            const bool unmarked = tie.identity_now == 0;
            bool changes_nothing = not_grown;
            for (const auto& [page, at] : journal->images) {
                if (!changes_nothing) break;
                journal_file.seek(at);
                db.seek(qint64(page - 1) * page_size);
                changes_nothing = journal_file.read(page_size) == db.read(page_size);
            }
            tie.fit = changes_nothing && journal->images.size() == 1 ? JournalFit::HeaderOnly
                      : unmarked                                      ? JournalFit::Unmarked
                                                                      : JournalFit::Own;
            if (tie.fit == JournalFit::Unmarked) tie.why = kUnmarked;
            return tie;
        }
        tie.why = identity_differs ? another_project(tie.identity_before, tie.identity_now)
                                   : "its copy of the project's first page differs from the project's first page, "
                                     "though both record the change count " + std::to_string(counter_now);
        return tie;
    }

    // The commit had begun writing: page 1 holds the new counter. What a commit
    // changes on page 1: the journal-mode bytes, the counter, page count,
    // free list and schema cookie, the version fields, and the schema held on
    // the page itself only where the schema cookie changed.
    const bool schema_changed = differs(40, 44);
    const bool rest_fits = !differs(0, 18) && !differs(20, 24) && !differs(44, kProjectIdentityOffset) &&
                           !differs(kProjectIdentityOffset + 4, 92) &&
                           (schema_changed || !differs(kDatabaseHeader, int(page_size)));
    if (!rest_fits) {
        tie.why = identity_differs ? another_project(tie.identity_before, tie.identity_now)
                                   : "its copy of the project's first page differs from the project's first page";
        return tie;
    }
    // Page 1 alone, the file not grown, only its header's mode, counter,
    // version fields and identity (from none) changed: nothing of the project.
    const bool header_only = journal->images.size() == 1 && not_grown && !differs(28, 44) &&
                             !differs(kDatabaseHeader, int(page_size)) &&
                             (!identity_differs || tie.identity_before == 0);
    if (header_only) tie.fit = JournalFit::HeaderOnly;
    else if (!identity_differs && tie.identity_now != 0) tie.fit = JournalFit::Own;
    else if (!identity_differs) {
        tie.fit = JournalFit::Unmarked;
        tie.why = kUnmarked;
    }
    else {
        // Another program's commit that set SQLite's user version (on a file
        // without an identity too, where it holds more than the save that gave
        // the identity), or another project's journal: it cannot be told which.
        tie.fit = JournalFit::Undecided;
        tie.why = tie.identity_before == 0
                      ? "its copy of the project's first page carries no project identity, and the project file "
                        "carries " + std::to_string(tie.identity_now)
                      : another_project(tie.identity_before, tie.identity_now);
    }
    return tie;
}

JournalTie tie_write_ahead_log(const QString& database, const QString& wal_path)
{
    JournalTie tie;
    QFile db(database), wal(wal_path);
    if (!db.open(QIODevice::ReadOnly) || !wal.open(QIODevice::ReadOnly)) {
        tie.why = "it cannot be read";
        return tie;
    }
    const QByteArray header = db.read(kDatabaseHeader), log_header = wal.read(32);
    if (header.size() < kDatabaseHeader || log_header.size() < 32 ||
        (big_endian(log_header, 0) & 0xfffffffeu) != 0x377f0682u) {
        tie.why = "it is no write-ahead log";
        return tie;
    }
    const std::uint32_t page_size = header_page_size(header), log_page_size = big_endian(log_header, 8);
    if (log_page_size != page_size) {
        tie.why = "its pages are of " + std::to_string(log_page_size) + " bytes and the project's of " +
                  std::to_string(page_size);
        return tie;
    }
    // Frames of the log's present run carry its salts; SQLite ignores the others.
    const std::uint32_t identity = big_endian(header, kProjectIdentityOffset);
    tie.identity_now = identity;
    const qint64 frame_size = 24 + qint64(page_size);
    bool page_one = false;
    for (qint64 at = 32; at + frame_size <= wal.size(); at += frame_size) {
        wal.seek(at);
        const QByteArray frame = wal.read(frame_size);
        if (frame.size() != frame_size || big_endian(frame, 8) != big_endian(log_header, 16) ||
            big_endian(frame, 12) != big_endian(log_header, 20))
            break;
        if (big_endian(frame, 0) != 1) continue;
        page_one = true;
        const std::uint32_t named = big_endian(frame, 24 + kProjectIdentityOffset);
        if (named != 0 && named != identity) {
            tie.identity_before = named;
            tie.why = another_project(named, identity);
            return tie;
        }
    }
    tie.fit = page_one ? JournalFit::Own : JournalFit::Untied;
    if (!page_one)
        tie.why = "it holds no copy of the project's first page, so nothing in it ties it to this project";
    return tie;
}

}  // namespace platform
