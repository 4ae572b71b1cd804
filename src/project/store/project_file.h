#pragma once

#include "common/outcome.h"
#include "project/store/session.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace project {

// The engineer's answer where the open cannot tell by itself whether a journal
// or write-ahead log beside the project is the project's own.
enum class FileDecision {
    Leave,     // change nothing and do not open the project (the safe answer)
    Use,       // play the journal back (take the log in), the project kept as it was first
    SetAside,  // set the journal or log aside, unused, and open the project as the file stands
};

// Asks the question (the text says what was found and what each answer does).
// An empty function answers Leave.
using AskFileDecision = std::function<FileDecision(const std::string& question)>;

// What the open command learns of a project file before it opens it.
struct ProjectFileCheck {
    common::Outcome outcome = common::Outcome::success();  // a refusal, in the program's words
    bool recovered = false;                     // a save that was cut off has been undone
    std::string recovery_copy;                  // the project and journal as they were, kept here before an undoing
    std::string recovery_notice;                // recovered: what was done, where it is not the project's own save
    std::string set_aside_journal;              // a journal not the project's own, moved to this name
    std::vector<std::string> notices;           // sentences naming each stray file set aside
    std::string opened_as;                      // how the project opens without what was set aside: told
                                                // with the notices once it has opened, never before a failure
    std::vector<std::string> view_only_reasons;  // the file may only be viewed, for these reasons
};

// Makes a project file ready to open, in an order that never writes into a
// damaged file:
// 1. It must be a SQLite database.
//    Where another program is changing it now (SQLite's locks on the file,
//    looked at and never taken), the files beside it are that program's and
//    nothing below is done to them: the project opens for viewing only where
//    SQLite lets a reader see its last commit, and is refused otherwise
//    (left_to_a_running_program, companion_files.h).
// 2. Anything at the journal's, "-wal"'s or "-shm"'s name that is not a file
//    (a named pipe, a socket, a folder, a link to nothing) is never opened: it
//    is set aside and named, or, where the folder may not be written, the open
//    is refused naming it (a link to nothing is only named). A "-wal" or "-shm"
//    file beside it is set aside (Tessaline never writes them; SQLite would
//    merge a "-wal" into the project), or, where the folder may not be written,
//    the open is refused naming it.
// 3. A save that was cut off (the program killed, the power lost, the disk
//    full) leaves SQLite's journal beside the file, and the file is readable
//    only after the journal is rolled back. A journal is rolled back only when
//    it is tied to this file (platform::tie_journal): one left by another file
//    is set aside under a name of its own and named in `notices`. The roll-back
//    is tried first on a scratch copy of both files, which must then pass
//    SQLite's quick check; a journal whose roll-back would damage a file that is
//    sound without it is set aside. Before the file itself is rolled back (only
//    when `may_write`), the file and journal are copied as they are beside it
//    ("work.before-recovery.tlq", else "work.before-recovery-2.tlq" and on: a
//    copy kept earlier is never replaced). Where the file
//    may not be written the user is told that its last save was interrupted.
// 4. SQLite's quick check on a read-only connection: a damaged file is refused
//    and left exactly as it is, journal included.
// 5. Its tables: without PROJECT it is not a project; without CULVERT,
//    CULVERT_RESULTS or ENERGY it is incomplete and refused. A missing column
//    (other than those the release upgrades add), a release newer than the
//    program's, or tables and columns the template does not have, open it for
//    viewing only, with the reasons named.
//
// Each step of 2. and 3. that renames, moves, plays back, copies or deletes a
// file first looks again (CompanionWatch, companion_files.h): a program that
// began on the project meanwhile is left alone as in 1., and files that changed
// are judged again from the start.
//
// What the open cannot settle by itself it asks through `ask`, leaving the file
// and the journal or log untouched until the answer: a journal that fits a
// commit of this file in all but its identity (one of them carrying none
// included), one that fits where neither carries an identity, one that holds no
// copy of the first page, and a write-ahead log that holds no copy of the first
// page. Where the file may not be written nothing is asked and the open is
// refused, naming the journal. A journal of the open's own that changed only the
// header (the switch out of WAL mode, the save that gave the identity) is
// played back without a word; a cleared journal (SQLite passes it by) is removed.
ProjectFileCheck prepare_project_file(const Session& session, const QString& path, bool may_write,
                                      const AskFileDecision& ask = {});

// The journal SQLite keeps beside a project file during a save.
QString journal_path(const QString& project_path);

// Whether the disk that holds the file at `path` has no room left for a page of it.
bool disk_is_full(const QString& path);

// A new random project identity (platform::project_identity), never 0: given
// to each new project, and to an older file at its first open for writing.
std::uint32_t new_project_identity();

// Makes a new project file at `destination` from the template beside the
// program. The copy is written to a temporary file in the destination folder
// and renamed over the destination only when it is complete, so a failed
// create never harms an existing file. The template and the reference
// databases are refused as a destination. A journal, "-wal" or "-shm" file
// left at the destination would pair with the new file: each is set aside
// first, and a sentence naming it is added to `notices`. The new file carries
// an identity of its own (new_project_identity).
common::Outcome create_project_file(const Session& session, const QString& destination,
                                    std::vector<std::string>* notices = nullptr);

}  // namespace project
