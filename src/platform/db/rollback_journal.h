#pragma once

// SQLite pairs a database with the rollback journal beside it by name alone: a
// journal left by another file (another project's, or one left over when a
// backup was copied over the project) would be played back into the database
// as if it were its own. These helpers read what SQLite's own file formats
// record, so that a journal is played back only into the file it was written
// for: the journal header's page size and original size, its page images, and
// among them the image of page 1 with the database's change counter.

#include <QString>

#include <cstdint>
#include <string>

namespace platform {

// What ties a journal (or write-ahead log) to the database beside it.
enum class JournalFit {
    // A commit of this database, cut off: nothing tells it apart from one.
    // Playing it back undoes that commit.
    Own,
    // A commit that changed only the header of page 1 (the journal holds page 1
    // alone, the file is not grown), no more than its journal-mode bytes, its
    // identity (from none) and what every commit changes: the switch out of WAL
    // mode, or the save that gave the file its identity. Playing it back loses
    // nothing of the project.
    HeaderOnly,
    // Neither the journal's copy of page 1 nor the file carries an identity, and
    // all else fits a commit of this file: it cannot be told from another
    // identity-less file's journal.
    Unmarked,
    // All fits a commit of this file but the identity, which differs (another
    // program's commit that changed SQLite's user version, on a file with an
    // identity or without one, or another project's journal): it cannot be
    // told which.
    Undecided,
    // A write-ahead log holding no copy of page 1, or a rollback journal without
    // one that records the size the file's page 1 records (a program that
    // spilled pages into the file before its commit): nothing ties it to the file.
    Untied,
    // Another file's: `why` says, in the program's words, what shows it.
    Foreign,
};

struct JournalTie {
    JournalFit fit = JournalFit::Foreign;
    std::string why;  // Foreign, Undecided, Unmarked, Untied: what was found, as a clause
    std::uint32_t identity_before = 0;  // the identity in the journal's copy of page 1
    std::uint32_t identity_now = 0;     // the file's
};

// Each project carries an identity of its own, a random number in SQLite's
// "user version" field of the file header (offset 60), which nothing else in
// Tessaline uses. A journal whose copy of the first page carries another
// identity was written by a save to another project.
inline constexpr int kProjectIdentityOffset = 60;

// The identity in a project file's header; 0 when it has none or cannot be read.
std::uint32_t project_identity(const QString& database);

// Whether the file's header says it keeps its changes in a write-ahead log
// beside it ("-wal"): SQLite's write and read versions (bytes 18 and 19) are 2.
bool in_wal_mode(const QString& database);

// Whether SQLite would take the journal at `journal` as one to play back when
// the database beside it opens: it exists and its first byte is not zero.
// SQLite writes a journal's header with a cleared start until the save first
// syncs it, so a save cut off before then leaves a journal that is ignored.
bool journal_is_hot(const QString& journal);

// How the non-empty rollback journal at `journal` fits the database at
// `database`. A journal SQLite itself would not play back (an unreadable or
// zeroed header) is Foreign.
//
// The rules, from the formats: the journal's page size is the database's; its
// image of page 1, taken before the commit, holds the change counter the
// database had then. The database now holds that counter, with page 1 exactly
// as the image (the commit had not written page 1; other pages may have been
// written already where the writer spilled its cache), or that counter plus one
// (the commit had begun writing), with page 1 equal to the image but for what a
// commit changes: the counter, the journal-mode bytes 18-19, the page count,
// the free-list fields, the schema cookie (and the schema held on page 1 with
// it), the version fields at 92-99, and the identity (see JournalFit). The
// image's recorded size is the journal's original size. A journal without an
// image of page 1 is the database's only when it holds no page image and
// records the database's present size, so that playing it back changes nothing
// (Own), or when it records the size the file's page 1 records (Untied).
JournalTie tie_journal(const QString& database, const QString& journal);

// How the write-ahead log ("-wal") at `wal` beside a database in WAL mode fits
// that database: Foreign where its pages are of another size or a copy of the
// first page in it (of the log's present run) names another project's
// identity; Untied where it holds no copy of the first page; else Own.
JournalTie tie_write_ahead_log(const QString& database, const QString& wal);

}  // namespace platform
