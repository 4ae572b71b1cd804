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

struct JournalTie {
    // The journal was written by a save to this database: playing it back
    // undoes that save. Otherwise `why` says, in the program's words, what
    // shows that it belongs to another file.
    bool belongs = false;
    std::string why;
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

// Whether the non-empty rollback journal at `journal` was written for the
// database at `database`. A journal SQLite itself would not play back (an
// unreadable or zeroed header) is not the database's.
//
// The rules, from the formats: the journal's page size is the database's; its
// image of page 1, taken before the save, holds the change counter the
// database had then, so the database now holds that counter (nothing written
// back yet: every page image equals the database's page, as the connection
// that saved never spills pages before its commit), or that counter plus one
// (the commit had begun writing, page 1 first), with the fields a save never
// changes equal; the image's recorded size is the journal's original size. A journal
// without an image of page 1 is the database's only when it holds no page
// image and records the database's present size, so that playing it back
// changes nothing.
JournalTie tie_journal(const QString& database, const QString& journal);

// Whether the write-ahead log ("-wal") at `wal` beside a database in WAL mode
// was written for that database: its pages are of the database's size, and no
// copy of the first page in it (of the log's present run) names another
// project's identity.
JournalTie tie_write_ahead_log(const QString& database, const QString& wal);

}  // namespace platform
