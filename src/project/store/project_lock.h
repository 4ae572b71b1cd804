#pragma once

// The lock file that marks a project as open in one copy of the program, so
// that a second copy (a second window of the same engineer, or a colleague on
// a shared folder) does not save over the first one's work. It lies beside the
// project ("work.tlq" -> "work.tlq.lock") and names the computer (its machine
// id and host name), the user and the process that holds the project. A lock
// left behind by a copy that ended without closing (killed, or the computer
// lost power) is taken over when the process it names no longer runs on this
// computer; a lock from another computer cannot be checked from here and is
// reported with its holder, and one that cannot be read is held by someone
// unknown.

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
    // The computer's identity (/etc/machine-id, or its host name where that is
    // missing): host names repeat (cloned virtual machines, "localhost").
    std::string machine;
};

// The lock file of a project file.
QString lock_file_path(const QString& project_path);

enum class LockState {
    Taken,          // this copy now holds the lock (a stale one was taken over)
    HeldHere,       // another running copy on this computer holds it
    HeldElsewhere,  // a copy on another computer holds it; whether it still runs is unknown
    HeldUnknown,    // a lock this copy cannot read, or one being written: its holder is unknown
    Failed,         // the lock file could not be written or a stale one removed (see `failure`)
};

struct LockAttempt {
    LockState state = LockState::Failed;
    std::optional<LockHolder> holder;  // for HeldHere and HeldElsewhere
    std::string unknown_why;           // HeldUnknown: why the holder is unknown, naming the lock file
    bool took_over_stale = false;      // Taken, after removing a lock whose process no longer runs
    std::string failure;               // Failed: what went wrong, in the program's words
};

// Marks the project at `project_path` as open in this copy. On success the
// session records the lock, and close_project (or release_project_lock)
// removes it. An existing project file is also held with an operating-system
// lock (hold_project_file); a file held so by another copy is HeldHere, even
// when that copy opened it under another name.
LockAttempt take_project_lock(Session& session, const QString& project_path);

// Holds the project file open with an operating-system lock of its own (an
// open-file-description lock on a byte SQLite never locks), kept in
// ProjectFileHold until release_project_lock. Whether it was held: false when
// another copy holds the same file, by any of its names. A file that does not
// exist or cannot be opened for writing is not held, and that is no refusal:
// the lock file still serves.
bool hold_project_file(Session& session, const QString& project_path);

// Who holds the project's lock, for a copy that takes none (it opens the
// project for viewing only because the file cannot be written): HeldHere,
// HeldElsewhere or HeldUnknown; none when there is no lock or only a stale one.
// Nothing is written or removed.
std::optional<LockAttempt> read_project_lock(const QString& project_path);

// Removes this copy's lock, if it holds one and the file still is the one it
// wrote, and lets go of the project file's hold. Nothing else is touched. It
// is called with the project's connections closed: closing a descriptor of a
// file drops every lock SQLite holds on it in this process.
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

// How long a lock that holds no holder (empty, or cut off) is taken to be one
// still being written by a copy on a file system without hard links.
inline constexpr int kLockWriteSeconds = 10;

// Takes a lock judged stale out of the way in one step: it is renamed to a name
// of this copy's own, and what was moved is compared with `judged` (the text
// judged stale). Exposed for tests.
enum class StaleRemoval {
    Removed,      // it still was the stale lock: removed
    Gone,         // no lock any more (another copy removed it first)
    Replaced,     // another copy had written its own lock meanwhile: put back, and held
    CannotRemove  // the lock cannot be moved (a folder that keeps other users' files, read-only)
};
struct StaleTakeOver {
    StaleRemoval removal = StaleRemoval::Removed;
    std::string moved;  // Replaced: the text of the lock put back
    int error = 0;      // CannotRemove: errno of the rename
};
StaleTakeOver remove_stale_lock(const QString& lock_path, const std::string& judged);

}  // namespace project
