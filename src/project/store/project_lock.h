#pragma once

// The lock file that marks a project as open in one copy of the program, so
// that a second copy (a second window of the same engineer, or a colleague on
// a shared folder) does not save over the first one's work. It lies beside the
// project ("work.tlq" -> "work.tlq.lock") and names the computer, the user and
// the process that holds the project. A lock left behind by a copy that ended
// without closing (killed, or the computer lost power) is taken over when the
// process it names no longer runs on this computer; a lock from another
// computer cannot be checked from here and is reported with its holder.

#include "common/outcome.h"
#include "project/store/session.h"

#include <QString>

#include <optional>
#include <string>

namespace project {

// Who holds a lock, as written in the lock file.
struct LockHolder {
    std::string host;
    std::string user;
    long long pid = 0;
    std::string since;    // local time the project was opened, "2024-05-02 14:03"
    std::string boot_id;  // the computer's boot, so a pid from before a restart is told apart
    std::string started;  // the process's start time, so a reused pid is told apart
};

// The lock file of a project file.
QString lock_file_path(const QString& project_path);

enum class LockState {
    Taken,          // this copy now holds the lock (a stale one was taken over)
    HeldHere,       // another running copy on this computer holds it
    HeldElsewhere,  // a copy on another computer holds it; whether it still runs is unknown
    Failed,         // the lock file could not be written (see `failure`)
};

struct LockAttempt {
    LockState state = LockState::Failed;
    std::optional<LockHolder> holder;  // for HeldHere and HeldElsewhere
    bool took_over_stale = false;      // Taken, after removing a lock whose process no longer runs
    std::string failure;               // Failed: what went wrong, in the program's words
};

// Marks the project at `project_path` as open in this copy. On success the
// session records the lock, and close_project (or release_project_lock)
// removes it.
LockAttempt take_project_lock(Session& session, const QString& project_path);

// Removes this copy's lock, if it holds one and the file still is the one it
// wrote. Nothing else is touched.
void release_project_lock(Session& session);

// The holder in a sentence: "jane on drafting-7 (process 4242, since 2024-05-02 14:03)".
std::string lock_holder_text(const LockHolder& holder);

// The question asked when another copy holds the project: it names the holder
// and offers viewing only (Yes) or nothing (No).
std::string locked_project_question(const QString& project_path, const LockAttempt& attempt);

// The reason, for the viewing-only notice, of a project held by another copy.
std::string locked_project_reason(const LockAttempt& attempt);

// The lock file's text and its reading back; exposed for tests.
std::string lock_text(const LockHolder& holder);
std::optional<LockHolder> parse_lock_text(const std::string& text);
LockHolder this_process_holder();

// Whether the process a lock names still runs (meaningful on the lock's own computer only).
bool holder_is_running(const LockHolder& holder);

}  // namespace project
