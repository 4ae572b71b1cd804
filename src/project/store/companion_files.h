#pragma once

// The files SQLite pairs with a project by name alone (its journal, "-wal" and
// "-shm"), and what the open and create commands do with them: play a journal
// back, take a write-ahead log in, set aside what is not the project's own
// under a name of its own, and keep the project as it was beside it first.
// prepare_project_file and create_project_file (project_file.h) run them in order.

#include "common/outcome.h"
#include "platform/db/rollback_journal.h"
#include "project/store/project_file.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace project {

// The steps of the open that rename, move, play back, copy or delete a file
// beside the project.
enum class CompanionStep {
    SetAsideNoFile,        // what is not a file, at a journal's, "-wal"'s or "-shm"'s name
    SetAsideLogFiles,      // a "-wal" or "-shm" beside a project in rollback-journal mode
    SetAsideLog,           // a "-wal" not the project's own, beside a project in WAL mode
    SetAsideJournal,       // a journal not (or, as the engineer chose, not to be) played back
    CopyToCheck,           // the project and its journal copied to a scratch folder and rolled back there
    KeepCopy,              // the project and its journal or "-wal" kept beside it before either is taken in
    PlayBack,              // the journal played back into the project
    TakeInLog,             // the "-wal" taken into the project, set back to rollback-journal mode
    RemoveClearedJournal,  // a journal SQLite passes by, removed
};

// A test's seam: called before each step above, just before the open looks
// again at SQLite's locks and at the files beside the project (another program
// started there must be found). Empty: nothing is called.
void set_companion_step_seam(std::function<void(CompanionStep)> seam);

// What the open judged the files beside the project by, watched until it has
// settled them. Another program may start on the project at any moment: its
// locks are looked at again just before each step, and the files must be as
// they were when judged. A step that finds either stops, and nothing of that
// program's is renamed, moved, played back, copied or deleted.
//
// From that look until the step is done, the watch holds a read lock on
// SQLite's lock bytes of the project file (as an open-file-description lock,
// which the open's own closes of the file leave alone), as a reader of SQLite
// would, and on the reserved byte too: a program of SQLite may read, but may
// not begin a save, play a journal back or switch the file to WAL meanwhile.
// A step of SQLite's own (a playback, taking a "-wal" in) takes its own locks
// instead. Nothing is held while a question is on screen, so that no program
// waits on one. A program that opens the project in WAL mode needs no lock
// that the open holds (a connection to the log waits, retrying, on one held in
// the "-shm", and then fails): for it the look alone stands, up to the step's
// first instant.
class CompanionWatch {
public:
    enum class Verdict {
        Go,              // nothing has moved since the files were judged
        ProgramRunning,  // another program is changing the project now (see left_to_a_running_program)
        FilesChanged,    // the project or a file beside it changed since they were judged: judge them again
    };

    // Looks at the project and the files beside it as they are now.
    explicit CompanionWatch(const QString& path);
    ~CompanionWatch();
    CompanionWatch(const CompanionWatch&) = delete;
    CompanionWatch& operator=(const CompanionWatch&) = delete;

    // Before a step: the seam, then the hold (but for SQLite's own steps), SQLite's
    // locks and the files as judged. False where the step must not be taken
    // (see verdict()); true: the step is held until the next call.
    bool go(CompanionStep step);
    // The hold let go, the same look without the seam: after a copy (the copy
    // holds what was judged only where nothing moved while it was made), or
    // after an answer that takes no step.
    bool still();
    // Lets go of the hold (before a question).
    void let_go();
    // Whether another program holds the project now (its locks alone; the
    // watch's own read lock is none of them).
    bool program_running();
    // After the open's own step: what lies beside the project now is its own doing.
    void seen();
    // A file the step was to act on has gone from under it.
    void changed() { verdict_ = Verdict::FilesChanged; }

    bool stopped() const { return verdict_ != Verdict::Go; }
    Verdict verdict() const { return verdict_; }

private:
    bool same_files();

    QString path_;
    QByteArray picture_;
    Verdict verdict_ = Verdict::Go;
    int hold_ = -1;  // the descriptor that holds the read lock on the project file
};

// The refusal of a damaged project file, naming it.
common::Outcome damaged_project_refusal(const QString& path);

// Whether anything, a link that leads nowhere included, lies at `name`.
bool taken(const QString& name);

// Renames a stray file out of SQLite's way under a name that says what it is,
// never over another file. The new name, or none when it cannot be moved.
std::optional<QString> set_aside(const QString& stray);

// "Beside the project lay <stray>, <why>. Tessaline has set it aside as <moved> ..."
QString stray_notice(const QString& stray, const QString& moved, const QString& why);

// A "-wal" or "-shm" file beside a project: SQLite would take a "-wal" as the
// project's latest changes and merge it in, whatever file wrote it. Tessaline
// never keeps a project in that form, so such files are set aside before any
// connection opens the project.
common::Outcome set_aside_wal_files(const QString& path, bool may_write, std::vector<std::string>& notices,
                                    CompanionWatch& watch);

// Anything at the name of the project's journal, "-wal" or "-shm" that is not
// a file: SQLite would open it as one (and wait on a named pipe for ever). It
// is never opened. Where the folder may be written it is set aside and named;
// where it may not, a link that leads nowhere is named and left (SQLite passes
// it by), and anything else refuses the open, naming it.
common::Outcome set_aside_what_is_no_file(const QString& path, bool may_write, std::vector<std::string>& notices,
                                          CompanionWatch& watch);

// A project another program set to keep its changes in a write-ahead log beside
// it ("-wal", which then holds its latest saves): those changes are taken into
// the file, after the file and its "-wal" are kept as they were, and the file is
// set back to rollback-journal mode, so that every save of Tessaline goes into
// the project file itself and a save cut off is undone from its journal.
void take_in_write_ahead_log(const QString& path, bool may_write, ProjectFileCheck& check,
                             const AskFileDecision& ask, CompanionWatch& watch);

// What a journal that is not (or may not be) the project's own is, as a clause.
QString not_its_own(const platform::JournalTie& tie);

// A journal beside the project that Tessaline cannot read (its permissions) or
// that is a symbolic link: SQLite would refuse to play it back, and whether it
// is the project's own cannot be told. The user is told which, and nothing changes.
common::Outcome journal_out_of_reach(const QString& path, const QString& journal);

// A non-empty journal beside a project that may be written: played back when it
// is the project's own cut-off save (or the engineer says so) and the result
// proves sound; otherwise set aside, and the project opens as it stands when
// it is sound without it. Each of these steps waits for `watch` to let it go.
void settle_journal(const QString& path, ProjectFileCheck& check, const AskFileDecision& ask,
                    CompanionWatch& watch);

// Where the project may only be viewed, a journal beside it is never played
// back or set aside: one that is not the project's own is named with the advice
// to move it away, one that may be the project's own (the engineer would be
// asked) with the advice to open the project where it may be written.
common::Outcome journal_for_viewing_only(const QString& path);

// Another program's transaction running on the project now (SQLite's write
// locks on the file, or a connection that has the index of its write-ahead log
// open): the journal, "-wal" and "-shm" beside the project are that program's,
// and the open sets nothing aside, plays nothing back, keeps no copy and asks
// nothing. Where SQLite lets a reader see the project as last committed (a
// write-ahead log, or a save that has not yet begun writing into the file), the
// project opens for viewing only, the reason in `check.view_only_reasons`;
// otherwise the open is refused. A reader's lock alone is no such transaction.
// False where no other program is changing the project.
bool left_to_a_running_program(const QString& path, ProjectFileCheck& check);

// A journal SQLite passes by (its start cleared, or empty), beside a project no
// other program holds open: it is removed, so that it lies about no longer.
void remove_cleared_journal(const QString& path, CompanionWatch& watch);

}  // namespace project
