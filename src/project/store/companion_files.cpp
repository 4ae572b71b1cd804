/*
 * Settles what lies beside a SQLite project file before the project is opened: a journal of an
 * unfinished save, a write-ahead log with its index, or something that is no file. The steps
 * report through a ProjectFileCheck or a returned Outcome and share one CompanionWatch, which
 * holds a picture of the files as they were judged. Before moving, playing back or removing one of
 * them a step calls watch.go(), and afterwards watch.seen() takes in its own change. A step that
 * finds the watch stopped can return without a failure, so its caller has to ask the watch as
 * well.
 */
#include "project/store/companion_files.h"

#include "platform/db/database.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace project {
namespace {

common::Outcome fail(const QString& text) { return common::Outcome::failure(text.toStdString()); }

// What a look at a scratch copy found.
enum class Scratch { Sound, Damaged, CannotCheck };
struct ScratchCheck {
    Scratch result = Scratch::CannotCheck;
    QString why;  // CannotCheck: why, in the program's words
};

// Copies the file (with its journal, when `with_journal`) to a scratch folder,
// rolls the copy back and checks it, so that what the file would become is
// known before anything is written into it.
ScratchCheck check_scratch_copy(const QString& path, bool with_journal)
{
    const QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("check.tlq"));
    if (!scratch.isValid()) return {Scratch::CannotCheck, QStringLiteral("no scratch folder")};
    // The journal's copy is named after the project's copy, since SQLite pairs the two by name;
    // under another name the playback below would not find it. The project comes first, so without
    // a journal the loop ends at its second pass.
    for (const auto& [from, to] : {std::pair{path, copy}, std::pair{journal_path(path), journal_path(copy)}}) {
        if (from != path && !with_journal) break;
        QFile source(from);
        if (source.copy(to)) continue;
        const QStorageInfo disk(scratch.path());
        return {Scratch::CannotCheck,
                disk.isValid() && disk.bytesAvailable() < QFileInfo(from).size()
                    ? QStringLiteral("the disk that holds the scratch folder %1 has no room for a copy of %2")
                          .arg(QDir::tempPath(), from)
                    : QStringLiteral("a scratch copy of %1 could not be written: %2").arg(from, source.errorString())};
    }
    // The playback has to come before the check: the question is what the file would be
    // afterwards. A playback that fails counts as damage, not as a check that could not be made.
    if (with_journal && !platform::roll_back_interrupted_save(copy)) return {Scratch::Damaged, {}};
    return {platform::quick_check_file(copy).result == platform::FileCheck::Sound ? Scratch::Sound : Scratch::Damaged,
            {}};
}

// A name beside `path` that no file has yet: "<path>.<what>", else "<path>.<what>-2", ...
QString free_name(const QString& path, const QString& what)
{
    // The name is free only at this moment, so callers must create it in a way that fails when it
    // exists: set_aside links to it and copy_to_new_name uses QFile::copy, which does not
    // overwrite. For "a.tlq-wal" and "stray" the names tried are "a.tlq-wal.stray", then
    // "a.tlq-wal.stray-2".
    QString name = path + QLatin1Char('.') + what;
    for (int n = 2; taken(name); ++n)
        name = path + QLatin1Char('.') + what + QLatin1Char('-') + QString::number(n);
    return name;
}

// The companions SQLite pairs with a database by name.
const QString kCompanions[] = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

// A name for the copy of a project and its journal kept before the journal is
// played back into the project: "<name>.before-recovery.tlq", else
// "<name>.before-recovery-2.tlq", ...: the first of which neither the copy nor
// a companion of it exists. A copy kept earlier is never replaced: another
// copy of the program may hold it open, and it holds what an earlier open found.
QString free_recovery_copy_path(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1;; ++n) {
        const QString name = info.absoluteDir().filePath(
            info.completeBaseName() + QStringLiteral(".before-recovery") +
            (n == 1 ? QString() : QLatin1Char('-') + QString::number(n)) + suffix);
        // A stray companion at the candidate name would be paired with the copy by SQLite when the
        // copy is opened, and could alter it. So such a name is passed over even when no file has
        // the name itself.
        if (!taken(name) && std::none_of(std::begin(kCompanions), std::end(kCompanions),
                                         [&](const QString& end) { return taken(name + end); }))
            return name;
    }
}

// Copies `from` to the new name `to` whole or not at all, never over a file
// that lies at `to`, even one that appeared meanwhile.
bool copy_to_new_name(const QString& from, const QString& to)
{
    // The slow copying is done under the ".part" name, and the link then gives the finished file
    // its real name in one step. link() fails when `to` exists, whereas a rename would replace it.
    const QString part = free_name(to, QStringLiteral("part"));
    bool copied = QFile::copy(from, part);
    if (copied) copied = ::link(QFile::encodeName(part).constData(), QFile::encodeName(to).constData()) == 0;
    QFile::remove(part);
    return copied;
}

// Keeps the project as it is, with its journal and its "-wal" where they lie
// beside it, under a free name (free_recovery_copy_path). The copy's name, or
// none where it could not be written whole.
std::optional<QString> keep_recovery_copy(const QString& path)
{
    const QString copy = free_recovery_copy_path(path);
    std::vector<QString> written;
    const auto undo = [&] {
        for (const QString& f : written) QFile::remove(f);
        return std::nullopt;
    };
    // The companions first: the copy never lies without them.
    for (const QString& end : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
        // size() is 0 for a missing file too, so this skips both a companion that is not there and
        // an empty one.
        if (QFileInfo(path + end).size() == 0) continue;
        if (!copy_to_new_name(path + end, copy + end)) return undo();
        written.push_back(copy + end);
    }
    if (!copy_to_new_name(path, copy)) return undo();
    return copy;
}

// Removes a copy keep_recovery_copy made, where nothing was done that it keeps,
// unless a program has already opened it.
void drop_recovery_copy(const QString& copy)
{
    // Another program may have opened the copy since it was made; deleting it and its journal
    // under that program could cost it its changes.
    if (const platform::SqliteLocks locks = platform::sqlite_locks(copy); locks.any || locks.log_open) return;
    // The project copy goes first, so that at no moment does it lie there without the journal or
    // log it needs.
    for (const QString& end : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal")})
        QFile::remove(copy + end);
}

// "rw-------": a file's permissions as a listing of the folder shows them.
QString permission_text(const QFileInfo& info)
{
    const std::pair<QFileDevice::Permission, char> bits[] = {
        {QFileDevice::ReadUser, 'r'},  {QFileDevice::WriteUser, 'w'},  {QFileDevice::ExeUser, 'x'},
        {QFileDevice::ReadGroup, 'r'}, {QFileDevice::WriteGroup, 'w'}, {QFileDevice::ExeGroup, 'x'},
        {QFileDevice::ReadOther, 'r'}, {QFileDevice::WriteOther, 'w'}, {QFileDevice::ExeOther, 'x'},
    };
    QString text;
    for (const auto& [bit, letter] : bits)
        text += info.permissions().testFlag(bit) ? QLatin1Char(letter) : QLatin1Char('-');
    return text;
}

// What lies at `name` when it is not a regular file (or a link to one), in
// words: "a named pipe (FIFO)", "a symbolic link to /x, which does not exist";
// empty for a regular file or nothing at all.
QString not_a_regular_file(const QString& name)
{
    struct stat own {}, target {};
    const QByteArray encoded = QFile::encodeName(name);
    // lstat() looks at the name itself and stat() below at what a link leads to. A failed lstat()
    // is taken as nothing there.
    if (::lstat(encoded.constData(), &own) != 0 || S_ISREG(own.st_mode)) return {};
    const bool link = S_ISLNK(own.st_mode);
    const QString to = link ? QFileInfo(name).symLinkTarget() : QString();
    // set_aside_what_is_no_file recognises a link to nothing by the ending "which does not exist"
    // of this text, so the wording is part of the contract between the two.
    if (link && ::stat(encoded.constData(), &target) != 0)
        return errno == ELOOP ? QStringLiteral("a symbolic link to %1, which leads round a loop of links to itself")
                                    .arg(to)
                              : QStringLiteral("a symbolic link to %1, which does not exist").arg(to);
    const mode_t mode = link ? target.st_mode : own.st_mode;
    // A link to a regular file counts as a file here; for a journal, journal_out_of_reach refuses
    // such a link.
    if (S_ISREG(mode)) return {};
    const QString kind = S_ISFIFO(mode)  ? QStringLiteral("a named pipe (FIFO)")
                         : S_ISSOCK(mode) ? QStringLiteral("a socket")
                         : S_ISDIR(mode)  ? QStringLiteral("a folder")
                                          : QStringLiteral("a device");
    return link ? QStringLiteral("a symbolic link to %1, which is %2").arg(to, kind) : kind;
}

// The refusal where the engineer chose to change nothing, or (`asked` false)
// where no question could be asked.
common::Outcome left_as_found(const QString& path, const QString& companion, bool asked, CompanionWatch& watch)
{
    // What happened while the question was open is said as it is.
    if (asked && !watch.still())
        return fail(QStringLiteral("The project %1 has not been opened, as you chose. While the question was open, %2; "
                                   "Tessaline has changed nothing of it. Open the project again when that program "
                                   "has finished with it.")
                        .arg(path, watch.verdict() == CompanionWatch::Verdict::ProgramRunning
                                       ? QStringLiteral("another program began changing the project")
                                       : QStringLiteral("another program changed the project or the files beside it")));
    if (!asked)
        return fail(QStringLiteral("The project %1 has not been opened: whether %2 beside it is the project's own "
                                   "cannot be told without asking you, and here Tessaline cannot ask. The project "
                                   "file and %2 are exactly as they were; open the project with Open Project.")
                        .arg(path, companion));
    return fail(QStringLiteral("The project %1 has not been opened, as you chose: the project file and %2 are "
                               "exactly as they were. To decide later, open the project again; to look into them, "
                               "copy both files to another folder first.")
                    .arg(path, companion));
}

// The question asked where a journal fits a commit of this file in all but its
// identity (or neither carries one), or holds nothing that ties it to the file.
std::string undecided_journal_question(const QString& path, const QString& journal, const platform::JournalTie& tie)
{
    // The sentence shared by the four cases below: %1 takes what else the other program would have
    // had to do to the project, %2 whose journal it would otherwise be.
    const QString either = QStringLiteral("Either a program that saved into this project %1 was stopped before it "
                                          "finished, and the file now holds part of its save; or the journal is "
                                          "another %2.");
    QString found;
    // An identity of 0 stands for none: with identity_before 0 the journal's first page carries no
    // identity, and the next case words that.
    if (tie.fit == platform::JournalFit::Undecided && tie.identity_before != 0)
        found = QStringLiteral("It fits a save to this project cut off part-way, except that its copy of the "
                               "project's first page names another project identity (%1; the project file's is %2). ")
                    .arg(QString::number(tie.identity_before), QString::number(tie.identity_now)) +
                either.arg(QStringLiteral("changed that number and"), QStringLiteral("project's"));
    else if (tie.fit == platform::JournalFit::Undecided)
        found = QStringLiteral("It fits a save to this project cut off part-way, except that its copy of the "
                               "project's first page carries no project identity and the project file carries one "
                               "(%1), which no save of Tessaline gives together with other changes. ")
                    .arg(QString::number(tie.identity_now)) +
                either.arg(QStringLiteral("set that number (SQLite's user version) and"),
                           QStringLiteral("project's, of a release that gave projects no identity"));
    else if (tie.fit == platform::JournalFit::Unmarked)
        found = QStringLiteral("It fits a save to this project cut off part-way, but neither the project file nor "
                               "the journal carries a project identity (both come from a release that gave none), so "
                               "nothing tells this project's journal from another project's. ") +
                either.arg(QString(), QStringLiteral("project's"));
    else
        found = QStringLiteral("But %1. ").arg(QString::fromStdString(tie.why)) +
                either.arg(QString(), QStringLiteral("file's"));
    // An empty %1 leaves "project  was" with two blanks; this closes the gap.
    found.replace(QStringLiteral("project  was"), QStringLiteral("project was"));
    // arg() with several texts fills the places in one pass, so a "%1" within a file name or
    // within found is not filled in turn.
    return QStringLiteral(
               "Beside the project file %1 lies %2, the journal of a save that was not finished. %3 Tessaline "
               "cannot tell which, and has changed nothing yet.\n\n"
               "Yes: play the journal back, undoing that unfinished save (right if it is this project's). The "
               "project and the journal as they are now are first kept as copies beside it.\n"
               "No: set the journal aside, unused, and open the project as the file stands (right if the journal is "
               "another project's).\n"
               "Cancel: change nothing and do not open the project.")
        .arg(path, journal, found)
        .toStdString();
}

// The function is empty until set_companion_step_seam gives one. CompanionWatch::go calls it
// before looking at the locks and the files, so a change made by it is noticed by that same go().
std::function<void(CompanionStep)>& step_seam()
{
    static std::function<void(CompanionStep)> seam;
    return seam;
}

// What a watch compares: which file lies at each name SQLite uses for the
// project (the project's own, its journal, "-wal" and "-shm"), the size and
// times of change of all but the "-shm" (whose index SQLite rewrites in place),
// the project's header (its journal mode and change count) and the headers of
// the journal and "-wal" (a new transaction writes a new one).
QByteArray picture_of(const QString& path)
{
    QByteArray picture;
    // `follow`: the file a link at the name leads to; `head`: how many of its first bytes.
    const auto add = [&picture](const QString& name, bool follow, bool whole, int head) {
        struct stat st {};
        const QByteArray encoded = QFile::encodeName(name);
        // A missing file leaves a mark of its own, so a file that appears or vanishes changes the
        // picture as surely as one rewritten.
        if ((follow ? ::stat(encoded.constData(), &st) : ::lstat(encoded.constData(), &st)) != 0) {
            picture += "none|";
            return;
        }
        // Device and inode tell a file put in another's place under the same name, even with equal
        // size and times.
        picture += QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':' +
                   QByteArray::number(uint(st.st_mode));
        // The time of status change is compared along with that of content, as a program can set
        // the latter back but not, by ordinary means, the former.
        if (whole)
            for (const qint64 n : {qint64(st.st_size), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec),
                                   qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec)})
                picture += ':' + QByteArray::number(n);
        QFile file(name);
        // Only a regular file is opened: opening a named pipe for reading would wait for a writer.
        if (head > 0 && S_ISREG(st.st_mode) && file.open(QIODevice::ReadOnly)) picture += ':' + file.read(head).toHex();
        picture += '|';
    };
    // The project is looked at through a link, as SQLite opens the file behind it; the companions
    // are looked at as names, so a link put in a companion's place shows. 100, 28 and 32 bytes are
    // the lengths of SQLite's headers of a database, a rollback journal and a write-ahead log.
    add(path, true, true, 100);
    add(journal_path(path), false, true, 28);
    add(path + QStringLiteral("-wal"), false, true, 32);
    add(path + QStringLiteral("-shm"), false, false, 0);
    return picture;
}

}  // namespace

void set_companion_step_seam(std::function<void(CompanionStep)> seam) { step_seam() = std::move(seam); }

// The picture is taken here, so the watch has to be made before the files are judged: a change
// between the judging and a later watch would go unnoticed.
CompanionWatch::CompanionWatch(const QString& path) : path_(path), picture_(picture_of(path)) {}

CompanionWatch::~CompanionWatch() { let_go(); }

// hold_ below 0 means nothing is held, so this may be called repeatedly. The hold has to go before
// a question is asked: while it lasts, other programs cannot begin a save.
void CompanionWatch::let_go()
{
    if (hold_ >= 0) ::close(hold_);
    hold_ = -1;
}

// Clears a step to be taken: true means that no other program was seen writing and that the files
// still match the picture, false that the step must not be taken. Once the watch has stopped it
// refuses every later step. The hold taken here lasts past the return, until the next go(),
// still(), seen() or let_go().
bool CompanionWatch::go(CompanionStep step)
{
    let_go();
    if (stopped()) return false;
    if (const auto& seam = step_seam()) seam(step);
    // In these two steps SQLite writes the project itself and takes its own locks, so no hold is
    // taken on the lock bytes.
    if (step != CompanionStep::PlayBack && step != CompanionStep::TakeInLog) {
        // A write lock of another program's there (its save under way) refuses the hold.
        const platform::SqliteHold hold = platform::hold_sqlite_lock_bytes(path_);
        hold_ = hold.fd;
        if (hold.refused) {
            qInfo().noquote() << "another program has begun changing" << path_
                              << "while the open settled the files beside it";
            verdict_ = Verdict::ProgramRunning;
            return false;
        }
        // Otherwise (a file system without such locks) the look alone stands.
    }
    // The look at the locks after the hold: what it finds free stays free of a save until the step is done.
    if (program_running()) return false;
    // The picture is compared last, under the hold, so a save that ended just before the hold is
    // still noticed by its traces in the files.
    return same_files();
}

// The look after a step that only read or copied, or after a question. It gives the hold up, and
// false means that what was copied or answered concerns files that have since changed or are being
// changed.
bool CompanionWatch::still()
{
    let_go();
    if (stopped() || program_running()) return false;
    return same_files();
}

// A program that only reads does not count; one that is writing or has the write-ahead log open
// does. This sets the verdict, so a caller that asks it directly also stops the watch.
bool CompanionWatch::program_running()
{
    const platform::SqliteLocks locks = platform::sqlite_locks(path_);
    if (!locks.writing && !locks.log_open) return false;
    qInfo().noquote() << "another program has begun changing" << path_ << "while the open settled the files beside it";
    verdict_ = Verdict::ProgramRunning;
    return true;
}

bool CompanionWatch::same_files()
{
    if (picture_of(path_) != picture_) {
        qInfo().noquote() << "the files beside" << path_ << "changed while the open settled them";
        verdict_ = Verdict::FilesChanged;
        let_go();
    }
    return !stopped();
}

// Must follow a change the program itself has made; without it the next go() would take that
// change for another program's and stop. Called at other times it would hide a change of another
// program's.
void CompanionWatch::seen()
{
    let_go();
    picture_ = picture_of(path_);
}

common::Outcome damaged_project_refusal(const QString& path)
{
    return fail(QStringLiteral("The project file %1 is damaged: Tessaline's check of the file found parts of it "
                               "unreadable, so it cannot be opened. The file has been left exactly as it is. Please "
                               "restore a copy of the project from a backup.")
                    .arg(path));
}

// exists() follows links and says no for a link to nothing, yet such a link occupies the name;
// hence the second test.
bool taken(const QString& name) { return QFileInfo::exists(name) || QFileInfo(name).isSymLink(); }

std::optional<QString> set_aside(const QString& stray)
{
    const QString target = free_name(stray, QStringLiteral("stray"));
    const QByteArray from = QFile::encodeName(stray), to = QFile::encodeName(target);
    // A link then an unlink: the move never replaces a file that appeared meanwhile.
    if (::link(from.constData(), to.constData()) == 0) {
        // If the old name cannot be removed, the new one is taken back, so the file is not left
        // under two names.
        if (::unlink(from.constData()) == 0) return target;
        ::unlink(to.constData());
        return std::nullopt;
    }
    // A folder cannot be linked: it is renamed to the name just found free.
    if (errno == EEXIST || ::rename(from.constData(), to.constData()) != 0) return std::nullopt;
    return target;
}

QString stray_notice(const QString& stray, const QString& moved, const QString& why)
{
    return QStringLiteral("Beside the project lay %1, %2. Tessaline has set it aside as %3 and left it unused.")
        .arg(stray, why, moved);
}

// Success means only that there is nothing to refuse. It is returned also when the watch stopped
// the work, with a file possibly still in place, so callers have to look at the watch too.
common::Outcome set_aside_wal_files(const QString& path, bool may_write, std::vector<std::string>& notices,
                                    CompanionWatch& watch)
{
    for (const char* ending : {"-wal", "-shm"}) {
        const QString stray = path + QLatin1String(ending);
        if (!QFileInfo::exists(stray)) continue;  // nothing, or a link to nothing (set_aside_what_is_no_file)
        if (!may_write) {
            // The "-wal" has had its turn by now and, had it been there, would have ended in the
            // refusal below; a "-shm" reached here lies alone.
            if (QLatin1String(ending) == QLatin1String("-shm")) continue;  // read only with a "-wal"
            return fail(QStringLiteral("Beside the project file %1 lies %2, a file of changes Tessaline never writes "
                                       "(it may come from another project). Opening the project would merge it in, "
                                       "and here Tessaline cannot set it aside. Move %2 to another folder, then open "
                                       "the project again.")
                            .arg(path, stray));
        }
        if (!watch.go(CompanionStep::SetAsideLogFiles)) return common::Outcome::success();
        const std::optional<QString> moved = set_aside(stray);
        if (!moved && !taken(stray)) watch.changed();  // gone from under the step: judged again
        if (watch.stopped()) return common::Outcome::success();
        watch.seen();
        if (!moved)
            return fail(QStringLiteral("Beside the project file %1 lies %2, a file of changes Tessaline never writes, "
                                       "and it could not be set aside. Move it to another folder, then open the "
                                       "project again. The project has not been changed.")
                            .arg(path, stray));
        qInfo().noquote() << "set aside" << stray << "as" << *moved;
        const bool changes = QLatin1String(ending) == QLatin1String("-wal");
        notices.push_back(stray_notice(stray, *moved,
                                       changes ? QStringLiteral("a file of changes in a form Tessaline never writes, "
                                                                "which opening the project would have merged into it")
                                               : QStringLiteral("the index of a file of changes in a form Tessaline "
                                                                "never writes"))
                              .toStdString());
    }
    return common::Outcome::success();
}

// Handles folders, pipes, sockets, devices and broken links at the three companion names, which
// SQLite would otherwise try to open. With write access each is set aside with a notice; without
// it a link to nothing is left with a notice and the rest refuse the open.
common::Outcome set_aside_what_is_no_file(const QString& path, bool may_write, std::vector<std::string>& notices,
                                          CompanionWatch& watch)
{
    for (const QString& end : kCompanions) {
        const QString name = path + end;
        const QString what = not_a_regular_file(name);
        if (what.isEmpty()) continue;
        const QString clause = QStringLiteral("%1, not a file, at the name where SQLite keeps a file of the project's")
                                   .arg(what);
        const bool dangling = what.endsWith(QStringLiteral("which does not exist"));
        if (may_write && !watch.go(CompanionStep::SetAsideNoFile)) return common::Outcome::success();
        const std::optional<QString> moved = may_write ? set_aside(name) : std::nullopt;
        if (may_write && !moved && !taken(name)) watch.changed();
        if (watch.stopped()) return common::Outcome::success();
        if (may_write) watch.seen();
        if (moved) {
            qInfo().noquote() << "set aside" << name << "as" << *moved << ":" << what;
            notices.push_back(stray_notice(name, *moved, clause).toStdString());
        } else if (!may_write && dangling) {
            notices.push_back(QStringLiteral("Beside the project lies %1, %2. Tessaline has left it as it is: it "
                                             "plays no part in the project.")
                                  .arg(name, clause)
                                  .toStdString());
        } else {
            // Reached in two ways: the move was tried and failed, or writing is not allowed and
            // the thing is more than a link to nothing.
            return fail(QStringLiteral("Beside the project file %1 lies %2, %3. Opening the project would make SQLite "
                                       "open it, and Tessaline cannot set it aside%4. Move %2 to another folder, then "
                                       "open the project again. Nothing has been changed.")
                            .arg(path, name, clause,
                                 may_write ? QString() : QStringLiteral(" here, where it may not write to the folder")));
        }
    }
    return common::Outcome::success();
}

// Works in four stages: tie the log to the project and ask where it cannot be tied; set aside a
// log that is not the project's; keep a copy of project and log; let SQLite merge the log and
// leave write-ahead mode. With an empty or missing log the first three fall away and just the mode
// is set back. A return without a failure can also mean that the watch has stopped.
void take_in_write_ahead_log(const QString& path, bool may_write, ProjectFileCheck& check,
                             const AskFileDecision& ask, CompanionWatch& watch)
{
    const QString wal = path + QStringLiteral("-wal");
    bool chosen = false, left_unused = false;
    if (QFileInfo(wal).size() > 0) {
        platform::JournalTie tie = platform::tie_write_ahead_log(path, wal);
        // Without write access no question is put: an untied log passes by the setting aside below
        // too and ends in the refusal under !may_write.
        if (tie.fit == platform::JournalFit::Untied && may_write) {
            const std::string question =
                QStringLiteral(
                    "Another program has set the project file %1 to keep its latest changes in %2 (a write-ahead "
                    "log) beside it, and %3. It may hold changes made to this project, or be another file's log "
                    "left beside it. Tessaline cannot tell which, and has changed nothing yet.\n\n"
                    "Yes: take its changes into the project. The project and %2 as they are now are first kept "
                    "as copies beside it.\n"
                    "No: set %2 aside, unused, and open the project as the file stands.\n"
                    "Cancel: change nothing and do not open the project.")
                    .arg(path, wal, QString::fromStdString(tie.why))
                    .toStdString();
            // A question can stay open for long, and the hold would keep other programs from
            // saving all the while. What changed meanwhile is caught by the next go() or still().
            watch.let_go();
            // Without a way to ask, the answer is Leave, and bool(ask) lets left_as_found tell
            // that from a real choice to cancel.
            switch (ask ? ask(question) : FileDecision::Leave) {
            case FileDecision::Leave: check.outcome = left_as_found(path, wal, bool(ask), watch); return;
            case FileDecision::SetAside:
                // The answer is written into tie.fit, so the code below treats the log as it
                // treats one that was judged foreign; left_unused only changes the words.
                tie.fit = platform::JournalFit::Foreign;
                left_unused = true;
                break;
            case FileDecision::Use: chosen = true; tie.fit = platform::JournalFit::Own; break;
            }
        }
        if (tie.fit != platform::JournalFit::Own && tie.fit != platform::JournalFit::Untied) {
            const QString what = QStringLiteral("a file of changes that %1 (%2)")
                                     .arg(left_unused ? QStringLiteral("you chose to leave unused")
                                                      : QStringLiteral("is not this project's own"),
                                          QString::fromStdString(tie.why));
            if (may_write && !watch.go(CompanionStep::SetAsideLog)) return;
            const std::optional<QString> moved = may_write ? set_aside(wal) : std::nullopt;
            if (may_write && !moved && !taken(wal)) watch.changed();
            if (watch.stopped()) return;
            if (may_write) watch.seen();
            if (!moved) {
                check.outcome = fail(QStringLiteral("Beside the project file %1 lies %2, %3, which opening the "
                                                    "project would merge into it, and Tessaline cannot set it "
                                                    "aside. Move %2 to another folder, then open the project again.")
                                         .arg(path, wal, what));
                return;
            }
            qInfo().noquote() << "set aside" << wal << "as" << *moved << ":" << what;
            check.notices.push_back(stray_notice(wal, *moved, what).toStdString());
        }
    }
    // Measured anew, because the log may just have been set aside; then `changes` is false and the
    // rest only resets the mode.
    const bool changes = QFileInfo(wal).size() > 0;
    if (!may_write) {
        if (changes)
            check.outcome = fail(QStringLiteral("Another program has set the project file %1 to keep its latest "
                                                "changes in %2 (a write-ahead log). Tessaline takes them into the "
                                                "project when it opens it, but here it cannot write to the file. "
                                                "Open the project where you may change the file and its folder.")
                                     .arg(path, wal));
        return;
    }
    if (changes && !watch.go(CompanionStep::KeepCopy)) return;
    // kept is empty both when there was nothing to copy and when copying failed; `changes` tells
    // the two apart in the tests that follow.
    const std::optional<QString> kept = changes ? keep_recovery_copy(path) : std::nullopt;
    // A copy made while another program moved the files holds nothing judged.
    if (changes && !watch.still()) {
        if (kept) drop_recovery_copy(*kept);
        return;
    }
    if (changes && !kept) {
        check.outcome = fail(QStringLiteral("Another program has set the project file %1 to keep its latest changes "
                                            "in %2 (a write-ahead log), and Tessaline could not keep a copy of both "
                                            "before taking them in: %3. Nothing has been changed.")
                                 .arg(path, wal, disk_is_full(path) ? QStringLiteral("the disk is full")
                                                                 : QStringLiteral("the copy could not be written")));
        return;
    }
    // Nothing has been done yet that the copy would preserve, so on a refusal it is dropped;
    // otherwise each attempt would leave one more beside the project.
    if (!watch.go(CompanionStep::TakeInLog)) {
        if (kept) drop_recovery_copy(*kept);
        return;
    }
    // A fresh name for every call keeps this connection from replacing one already open under a
    // fixed name.
    const QString name = QStringLiteral("wal-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    common::Outcome done = platform::open_sqlite(name, path, /*read_only=*/false);
    std::vector<std::string> mode;
    // On leaving write-ahead mode SQLite first merges the log into the database and then deletes
    // it, so this single statement does the whole taking in. It needs the file to itself for that.
    if (done) done = platform::select_column(platform::connection(name), QStringLiteral("PRAGMA journal_mode = DELETE"),
                                             mode).outcome;
    platform::close_connection(name);
    if (done && (platform::in_wal_mode(path) || QFileInfo(wal).size() > 0))
        done = common::Outcome::failure("the file stayed in write-ahead mode");
    // Another program that came in meanwhile keeps its log: SQLite left it to it.
    if (!done && watch.program_running()) {
        if (kept) drop_recovery_copy(*kept);
        return;
    }
    // Also after a failure: opening the file may have altered it, and that is this program's
    // doing.
    watch.seen();
    if (!done) {
        check.outcome = fail(QStringLiteral("Another program has set the project file %1 to keep its latest changes "
                                            "in %2 (a write-ahead log), and Tessaline could not take them into the "
                                            "project: %3.%4")
                                 .arg(path, wal, QString::fromStdString(done.message()),
                                      changes ? QStringLiteral(" The project and %1 as they were are kept as %2.")
                                                    .arg(wal, *kept)
                                              : QString()));
        return;
    }
    qInfo().noquote() << "took the write-ahead log of" << path << "in and set it back to rollback-journal mode";
    QString notice = QStringLiteral("Another program had set the project file %1 to keep its changes in a separate "
                                    "file beside it (%2, a write-ahead log). ")
                         .arg(path, wal);
    if (changes) {
        check.recovery_copy = kept->toStdString();
        notice += QStringLiteral("%3Tessaline has taken the changes it held into the project and set the project "
                                 "back to keeping every save in the project file itself. The project and %1 as they "
                                 "were are kept as %2 and %2-wal.")
                      .arg(wal, *kept, chosen ? QStringLiteral("As you chose, ") : QString());
    } else {
        notice += QStringLiteral("It held no changes; Tessaline has set the project back to keeping every save in "
                                 "the project file itself.");
    }
    check.notices.push_back(notice.toStdString());
}

// Gives the clause that follows a journal's name in the messages, with the reason in brackets.
// Meant for Foreign, Untied, Undecided and Unmarked: Own or HeaderOnly would fall to the last
// text, "is not this project's own".
QString not_its_own(const platform::JournalTie& tie)
{
    return QStringLiteral("a journal of an unfinished save that %1 (%2)")
        .arg(tie.fit == platform::JournalFit::Undecided
                 ? QStringLiteral("may be this project's own or another project's: it fits this project in all but "
                                  "its identity")
             : tie.fit == platform::JournalFit::Unmarked
                 ? QStringLiteral("may be this project's own or another project's: it fits this project in all "
                                  "else")
             : tie.fit == platform::JournalFit::Untied
                 ? QStringLiteral("may be this project's own or another file's")
                 : QStringLiteral("is not this project's own"),
             QString::fromStdString(tie.why));
}

// Refuses the open where the journal cannot be read for want of permission or is a link to
// something, so that an unread journal is not taken for none. Success means it is missing, empty
// or readable, or that opening it fails for another reason, which is not judged here.
common::Outcome journal_out_of_reach(const QString& path, const QString& journal)
{
    const QFileInfo info(journal);
    // A link to nothing fails exists() and passes on: set_aside_what_is_no_file deals with it.
    if (info.isSymLink() && info.exists())
        return fail(QStringLiteral("Beside the project file %1 lies %2, the name of a journal of unfinished saves, "
                                   "but it is a symbolic link (to %3), not a file. A journal is never played back "
                                   "through a link, so Tessaline cannot tell whether the project needs it. Nothing "
                                   "has been changed. If %3 is this project's journal, put that file itself in the "
                                   "link's place; otherwise move the link to another folder. Then open the project "
                                   "again.")
                        .arg(path, journal, info.symLinkTarget()));
    if (!info.exists() || info.size() == 0) return common::Outcome::success();
    QFile file(journal);
    if (file.open(QIODevice::ReadOnly)) return common::Outcome::success();
    if (file.error() != QFileDevice::OpenError || info.isReadable()) return common::Outcome::success();
    return fail(QStringLiteral("Beside the project file %1 lies %2, the journal of a save to it that was "
                               "interrupted, and your permissions do not allow you to read it (it belongs to %3, "
                               "with the permissions %4). Tessaline cannot tell without reading it whether the "
                               "project must be restored from it, so it has changed nothing: the project and the "
                               "journal are as they were. Please open the project as %3, who may read the journal.")
                    .arg(path, journal,
                         info.owner().isEmpty() ? QStringLiteral("user %1").arg(info.ownerId()) : info.owner(),
                         permission_text(info)));
}

// Decides the fate of a journal in this order: tie it to the project, ask where the tie leaves
// doubt, replay it on a scratch copy, keep a copy of project and journal, and only then play it
// back in place. The order matters, for the playback overwrites pages of the project and uses up
// the journal.
void settle_journal(const QString& path, ProjectFileCheck& check, const AskFileDecision& ask, CompanionWatch& watch)
{
    const QString journal = journal_path(path);
    const auto cannot_check = [&path](const QString& why) {
        return fail(QStringLiteral("The last save to the project file %1 was interrupted, and Tessaline could not "
                                   "check the file before undoing that save (%2). The file has not been changed.")
                        .arg(path, why));
    };
    // `what`: what the journal is, as a clause ("a journal ... (why)"); `then`: how the project opens.
    const auto put_aside = [&](const QString& what, const QString& then) {
        if (!watch.go(CompanionStep::SetAsideJournal)) return;
        const std::optional<QString> moved = set_aside(journal);
        if (!moved && !taken(journal)) watch.changed();
        if (watch.stopped()) return;
        watch.seen();
        if (!moved) {
            check.outcome = fail(QStringLiteral("Beside the project file %1 lies the journal %2, %3, and it could "
                                                "not be set aside. Move it to another folder, then open the project "
                                                "again. The project has not been changed.")
                                     .arg(path, journal, what));
            return;
        }
        qInfo().noquote() << "set aside the journal" << journal << "as" << *moved << ":" << what;
        check.set_aside_journal = moved->toStdString();
        check.notices.push_back(stray_notice(journal, *moved, what).toStdString());
        check.opened_as = then.toStdString();
    };
    const QString whole = QStringLiteral("The project is opened as it was last saved whole.");

    const platform::JournalTie tie = platform::tie_journal(path, journal);
    bool chosen = false;
    // Foreign needs no question and goes aside at once. The three doubtful fits ask, and Own and
    // HeaderOnly go on to the scratch copy, as does a doubtful one answered with yes; even then a
    // playback that would damage the project is not done.
    switch (tie.fit) {
    case platform::JournalFit::Foreign: put_aside(not_its_own(tie), whole); return;
    case platform::JournalFit::Untied:
    case platform::JournalFit::Undecided:
    case platform::JournalFit::Unmarked:
        watch.let_go();
        switch (ask ? ask(undecided_journal_question(path, journal, tie)) : FileDecision::Leave) {
        case FileDecision::Leave: check.outcome = left_as_found(path, journal, bool(ask), watch); return;
        case FileDecision::SetAside:
            // The words differ from those for a foreign journal: if the choice was mistaken, the
            // file may hold half a save, so it is not said to be saved whole.
            put_aside(QStringLiteral("a journal of an unfinished save that you chose to leave unused (%1)")
                          .arg(QString::fromStdString(tie.why)),
                      QStringLiteral("The project is opened as the file stands: if the journal was this project's, "
                                     "the file may hold part of that unfinished save."));
            return;
        case FileDecision::Use: chosen = true; break;
        }
        break;
    case platform::JournalFit::Own:
    case platform::JournalFit::HeaderOnly: break;
    }
    // Copies that another program's changes may have crossed are worth nothing: the files are judged again.
    if (!watch.go(CompanionStep::CopyToCheck)) return;
    const ScratchCheck replayed = check_scratch_copy(path, /*with_journal=*/true);
    if (!watch.still()) return;
    if (replayed.result == Scratch::CannotCheck) {
        check.outcome = cannot_check(replayed.why);
        return;
    }
    if (replayed.result == Scratch::Damaged) {
        // Played back it would leave the project damaged: the project is judged without it.
        if (!watch.go(CompanionStep::CopyToCheck)) return;
        // The second look, without the journal, tells a damaged project from a journal that does
        // not fit: sound alone means the journal goes aside; damaged both ways means the open is
        // refused.
        const ScratchCheck alone = check_scratch_copy(path, /*with_journal=*/false);
        if (!watch.still()) return;
        if (alone.result == Scratch::CannotCheck) check.outcome = cannot_check(alone.why);
        else if (alone.result == Scratch::Damaged) check.outcome = damaged_project_refusal(path);
        else put_aside(QStringLiteral("a journal of an unfinished save that does not fit this project: playing it back "
                                      "would leave the project damaged, and the project is sound without it"),
                       whole);
        return;
    }
    // A commit that changed only the header's mode or identity loses nothing
    // when played back: no copy is kept and nothing is said.
    const bool header_only = tie.fit == platform::JournalFit::HeaderOnly;
    if (!header_only && !watch.go(CompanionStep::KeepCopy)) return;
    // For a header-only journal kept holds an empty name, just to pass the !kept test below. It
    // names no file, so every use of *kept has to be guarded by header_only.
    const std::optional<QString> kept = header_only ? std::optional<QString>(QString()) : keep_recovery_copy(path);
    const auto drop_kept = [&] {
        if (kept && !header_only) drop_recovery_copy(*kept);
    };
    if (!watch.still()) {
        drop_kept();
        return;
    }
    if (!kept) {
        check.outcome = cannot_check(disk_is_full(path)
                                         ? QStringLiteral("the disk is full: a copy of the project as it is, kept "
                                                          "beside it first, found no room")
                                         : QStringLiteral("a copy of the project as it is could not be kept "
                                                          "beside it"));
        return;
    }
    // The last point at which the copy is dropped: past it the project may have been written, and
    // the copy is the record of how it was.
    if (!watch.go(CompanionStep::PlayBack)) {
        drop_kept();
        return;
    }
    // Whatever comes of the undoing, the engineer is told where the copy lies.
    if (!header_only) check.recovery_copy = kept->toStdString();
    const auto not_undone = [&](const QString& why) {
        check.outcome = fail(QStringLiteral("The last save to the project file %1 was interrupted, and Tessaline "
                                            "could not undo it: %2. The file has not been changed.%3")
                                 .arg(path, why,
                                      header_only ? QString()
                                                  : QStringLiteral(" The project and its journal as they were are "
                                                                   "kept as %1 and %1-journal.")
                                                        .arg(*kept)));
    };
    const common::Outcome rolled_back = platform::roll_back_interrupted_save(path);
    // A playback can report success and yet leave the journal unplayed, so one that is still hot
    // afterwards counts as a failure.
    const bool left = rolled_back && QFileInfo(journal).size() > 0 && platform::journal_is_hot(journal);
    // A program that came in between the last look and the playback: SQLite
    // played the journal back for whichever of the two came first, and the
    // project is that program's now. The copy was kept before either.
    if ((!rolled_back || left) && watch.program_running()) {
        // The copy is kept here and named in a notice; no failure is set, as the watch's verdict
        // carries the result.
        if (!header_only)
            check.notices.push_back(QStringLiteral("The last save to the project file %1 was interrupted. As Tessaline "
                                                   "undid it, another program began changing the project, and SQLite "
                                                   "played the journal back for whichever of the two came first. The "
                                                   "project and its journal as they were are kept as %2 and "
                                                   "%2-journal.")
                                        .arg(path, *kept)
                                        .toStdString());
        return;
    }
    // Placed after the look for a running program, so that its changes are not taken into the
    // picture as this program's own.
    watch.seen();
    if (!rolled_back) {
        not_undone(QString::fromStdString(rolled_back.message()));
        return;
    }
    if (left) {
        not_undone(QStringLiteral("SQLite left the journal beside it"));
        return;
    }
    if (header_only) {
        qInfo().noquote() << "played back the journal of a change to the header of" << path;
        return;
    }
    check.recovered = true;
    qInfo().noquote() << "rolled back the interrupted save of" << path << "; kept it as it was in" << *kept;
    // The extra text is for a journal the engineer decided on; for one tied as Own, recovered and
    // recovery_copy carry the news.
    if (chosen)
        check.recovery_notice =
            QStringLiteral("As you chose, Tessaline has played the journal %1 back into the project %2, undoing the "
                           "unfinished save it held. The project and the journal as they were are kept as %3 and "
                           "%3-journal.")
                .arg(journal, path, *kept)
                .toStdString();
}

// Judges a journal where nothing may be written: it moves nothing and asks nothing. Success means
// there is no journal to play back or it is the project's own; a foreign or doubtful one refuses
// the open, since opening would play it back.
common::Outcome journal_for_viewing_only(const QString& path)
{
    const QString journal = journal_path(path);
    if (!platform::journal_is_hot(journal)) return common::Outcome::success();
    const platform::JournalTie tie = platform::tie_journal(path, journal);
    switch (tie.fit) {
    case platform::JournalFit::Own:
    case platform::JournalFit::HeaderOnly: return common::Outcome::success();  // the quick check says why
    case platform::JournalFit::Foreign:
        return fail(QStringLiteral("Beside the project file %1 lies the journal %2, %3. Opening the project would play "
                                   "it back into it, and here Tessaline cannot set it aside. Move %2 to another "
                                   "folder, then open the project again.")
                        .arg(path, journal, not_its_own(tie)));
    case platform::JournalFit::Untied:
    case platform::JournalFit::Undecided:
    case platform::JournalFit::Unmarked: break;
    }
    return fail(QStringLiteral("Beside the project file %1 lies the journal %2, %3. Whether it is played back into the "
                               "project is yours to decide, and Tessaline asks so only where it may write the "
                               "project: please open the project where you may change the file and its folder. "
                               "Nothing has been changed.")
                    .arg(path, journal, not_its_own(tie)));
}

// True means that another program is writing the project or has its log open, and the files beside
// it must be left alone; false that neither was found. On true the check holds either a reason for
// viewing only or a failure.
bool left_to_a_running_program(const QString& path, ProjectFileCheck& check)
{
    const platform::SqliteLocks locks = platform::sqlite_locks(path);
    const bool log = locks.log_open;  // a live "-wal", whatever the header says this moment
    if (!locks.writing && !log) return false;
    const QString journal = journal_path(path), wal = path + QStringLiteral("-wal");
    QString how;
    // The log is tested first, as it alone settles the wording. A locked file with a journal has
    // two readings: a cleared journal while readers are shut out means the last save is done;
    // otherwise the journal belongs to a save under way.
    if (log)
        how = QStringLiteral("it has the project open and keeps its changes in %1 beside it (a write-ahead log), "
                             "which only it moves into the project file")
                  .arg(wal);
    else if (taken(journal) && locks.blocks_readers && !platform::journal_is_hot(journal))
        // A program that keeps the file to itself (SQLite's exclusive locking mode) keeps its journal, cleared,
        // after each commit; a save under way has synced its journal before it writes into the file.
        how = QStringLiteral("it holds the file locked for writing; its last save is finished, and %1 beside it "
                             "is that save's journal, cleared and kept by that program")
                  .arg(journal);
    else if (taken(journal))
        how = QStringLiteral("it holds the file locked for writing, and %1 beside it is the journal of its save, "
                             "which is not finished yet")
                  .arg(journal);
    else
        how = QStringLiteral("it holds the file locked for writing");
    qInfo().noquote() << "another program is changing" << path << "now: its files beside it are left as they are";
    // A writer in write-ahead mode, or one that has not yet shut readers out, still lets the last
    // committed state be read. Only a lock that blocks readers makes the open fail.
    if (log || !locks.blocks_readers) {
        // SQLite shows a reader the project as that program last committed it.
        check.view_only_reasons.push_back(
            QStringLiteral("another program is changing it now (%1), so Tessaline has changed nothing beside it and "
                           "shows the project as that program last saved it; it can be opened for changes when that "
                           "program has finished with it")
                .arg(how)
                .toStdString());
        return true;
    }
    check.outcome = fail(QStringLiteral("The project %1 has not been opened: another program is changing it now (%2). "
                                        "While it holds the file so, no other program may read it. Tessaline has "
                                        "changed nothing: the project and the files beside it are as that program "
                                        "left them. The project can be opened when that program has finished with it.")
                             .arg(path, how));
    return true;
}

// Removes a journal that holds nothing to undo. A hot one stays, as it is needed to undo an
// unfinished save, and a link or folder is not touched.
void remove_cleared_journal(const QString& path, CompanionWatch& watch)
{
    const QString journal = journal_path(path);
    const QFileInfo info(journal);
    if (!info.exists() || !info.isFile() || info.isSymLink() || platform::journal_is_hot(journal)) return;
    if (platform::held_by_another_connection(path)) return;  // a reader's connection may begin a save with it
    if (!watch.go(CompanionStep::RemoveClearedJournal)) return;
    if (QFile::remove(journal)) qInfo().noquote() << "removed the cleared journal" << journal;
    watch.seen();
}

// The suffix is fixed by SQLite, which looks for the journal under this name; another would leave
// it unread.
QString journal_path(const QString& project_path) { return project_path + QStringLiteral("-journal"); }

bool disk_is_full(const QString& path)
{
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    // bytesAvailable() can be negative when the figure is unknown, which does not count as full.
    // The bound is 64 * 1024 = 65536 bytes: 65535 free is full, 65536 is not.
    return disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < 64 * 1024;
}

}  // namespace project
