// Files SQLite pairs with a project by name alone (a journal, "-wal", "-shm"):
// the open and create commands undo only the project's own cut-off save and
// set any other such file aside, naming it.
#include "open_harness.h"
#include "project_fixture.h"

#include "platform/db/database.h"
#include "platform/db/rollback_journal.h"
#include "project/store/connections.h"
#include "project/store/project_file.h"
#include "project/store/project_lock.h"
#include "project/ui/project_commands.h"
#include "support/child_process.h"
#include "support/scripted_ui_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <QtEndian>

#include <algorithm>
#include <csignal>
#include <functional>
#include <iterator>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace project;
using namespace project_testing;

namespace {

QString project_row(const QString& name)
{
    return QStringLiteral("INSERT INTO PROJECT (PROJECT_ID, PROJECT_NAME, COUNTY, STATE, UNITS, MAJOR_RELEASE, "
                          "MINOR_RELEASE, NOAA_STATION) VALUES ('P1', '%1', 'Albemarle', 'VA', 'ENGLISH', '2.1', "
                          "'00', 'Abingdon 3 S')")
        .arg(name);
}

// A save that rewrites every result row with `mark`.
QStringList save(const QString& mark)
{
    return {QStringLiteral("UPDATE CULVERT_RESULTS SET DQD = printf('%s%%0190d', rowid) ").replace("%s", mark)};
}

QString marks(const QString& path)
{
    return query_text(path, QStringLiteral("SELECT count(*) || ' ' || min(substr(DQD, 1, 1)) || max(substr(DQD, 1, "
                                           "1)) FROM CULVERT_RESULTS"));
}

// The marks of a project file read from a copy of it alone, so that no file
// beside it is paired with it.
QString marks_alone(const QString& path)
{
    const QString copy = path + QStringLiteral(".alone");
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) return QStringLiteral("(no copy)");
    const QString found = marks(copy);
    QFile::remove(copy);
    return found;
}

// A save that adds 40 rows as well, so that it writes past the file's end.
QStringList growing_save(const QString& mark)
{
    return save(mark) + QStringList{QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
        "INSERT INTO CULVERT_RESULTS (CULVERT_NUMBER, DQD) SELECT 'G' || i, printf('%0400d', i) FROM n")};
}

// A save to `path` cut off part-way through its commit, as a kill leaves it: a
// child process runs `sql` in one transaction, writing nothing back before the
// commit as Tessaline saves, and commits under a file-size limit of the file's
// present size. The system ends it (SIGXFSZ) at the commit's first write past
// the file's end: page 1 and the changed pages within the file are written
// back, and the whole journal is left beside the file. `sql` must grow the file.
//
// With `spill`, the save is another program's that spills its page cache (of
// two pages) into the file before its commit: the limit then ends it before
// the commit, with pages other than page 1 already written.
void cut_off_save(const QString& path, const QStringList& sql, bool spill = false)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const QString name = QStringLiteral("cut-off-save");
        if (!platform::open_sqlite(name, path, /*read_only=*/false)) ::_exit(2);
        const QSqlDatabase db = platform::connection(name);
        if (!platform::exec(db, spill ? QStringLiteral("PRAGMA cache_size = 2")
                                      : QStringLiteral("PRAGMA cache_spill = OFF")))
            ::_exit(2);
        std::signal(SIGXFSZ, SIG_DFL);
        const auto limit_size = [&] {
            const rlim_t limit = rlim_t(QFileInfo(path).size());
            const rlimit size{limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &size) != 0) ::_exit(4);
        };
        platform::Transaction transaction(db);
        if (spill) limit_size();
        for (const QString& statement : sql)
            if (!platform::exec(db, statement)) ::_exit(3);
        limit_size();
        transaction.commit();
        ::_exit(5);  // the commit ended without writing past the limit
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save ended with status " << status;
    ASSERT_GT(QFileInfo(journal_path(path)).size(), 0);
}

// A copy of `path` at `into` whose save was cut off part-way (see cut_off_save).
void cut_off_copy(const QString& path, const QString& into, const QStringList& sql, bool spill = false)
{
    QFile::remove(into);
    QFile::remove(journal_path(into));
    ASSERT_TRUE(QFile::copy(path, into));
    cut_off_save(into, sql, spill);
}

// Where each page image of a journal starts (after its page number), by page
// number, as SQLite reads the journal: segment by segment.
std::map<quint32, qint64> page_images(const QByteArray& journal)
{
    std::map<quint32, qint64> images;
    const qint64 sector = qFromBigEndian<quint32>(journal.constData() + 20);
    const qint64 page = qFromBigEndian<quint32>(journal.constData() + 24);
    for (qint64 header = 0; header + 28 <= journal.size() && journal.mid(header, 4) == journal.left(4);) {
        const quint32 records = qFromBigEndian<quint32>(journal.constData() + header + 8);
        qint64 at = header + sector;
        for (quint32 r = 0; r < records && at + 8 + page <= journal.size(); ++r, at += 8 + page)
            images.emplace(qFromBigEndian<quint32>(journal.constData() + at), at + 4);
        if (records == 0) break;
        header = (at + sector - 1) / sector * sector;
    }
    return images;
}

// The project at `path` itself with a save cut off part-way, its journal beside it.
void cut_off_in_place(Harness& h, const QString& path, const QStringList& sql)
{
    const QString cut = h.dir.path("cut.tlq");
    cut_off_copy(path, cut, sql);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(cut, path));
    ASSERT_TRUE(QFile::rename(journal_path(cut), journal_path(path)));
}

void write_file(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void patch(const QString& path, qint64 at, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(at);
    f.write(bytes);
}

// A project "work.tlq" with 60 results marked "a" and saved twice more.
QString make_work(Harness& h)
{
    const QString path = h.dir.path("work.tlq");
    make_project(h.session, path, QStringList{project_row("Route 29")} + results_rows(60) + save("a"));
    run_sql(path, save("b"));
    run_sql(path, save("c"));
    return path;
}

}  // namespace

TEST(StrayFiles, AFileSQLiteWouldPairWithTheProjectButNotItsOwnIsSetAsideNamedAndTheProjectLeftAsItWas)
{
    // Faults: another project's journal, or a journal left when a backup was
    // copied over a project whose save was cut off, was played back into the
    // project and announced as an undone save; a journal that did not fit made
    // a sound project "damaged"; a "-wal" of another project was merged in
    // without a word.
    struct Case {
        const char* name;
        const char* stray;  // the stray file's ending
        // Makes the stray file beside `path` (the project as it stands, sound).
        std::function<void(Harness&, const QString& path)> make;
    };
    const Case cases[] = {
        {"the journal of another project made the same way, with as many changes", "-journal",
         [](Harness& h, const QString& path) {
             // Both files record the same change count and the same first page.
             const QString other = h.dir.path("other.tlq");
             make_project(h.session, other, QStringList{project_row("Route 29")} + results_rows(60) + save("x"));
             run_sql(other, save("y"));
             run_sql(other, save("w"));
             cut_off_copy(other, h.dir.path("other-cut.tlq"), growing_save("v"));
             ASSERT_TRUE(QFile::copy(journal_path(h.dir.path("other-cut.tlq")), journal_path(path)));
         }},
        {"the journal of another project with more changes", "-journal",
         [](Harness& h, const QString& path) {
             const QString other = h.dir.path("other.tlq");
             make_project(h.session, other, QStringList{project_row("Route 64")} + results_rows(90) + save("x"));
             for (const char* mark : {"y", "w", "u"}) run_sql(other, save(mark));
             cut_off_copy(other, h.dir.path("other-cut.tlq"), growing_save("v"));
             ASSERT_TRUE(QFile::copy(journal_path(h.dir.path("other-cut.tlq")), journal_path(path)));
         }},
        {"a backup restored over the project after a save was cut off", "-journal",
         [](Harness& h, const QString& path) {
             const QString backup = h.dir.path("backup.tlq");
             ASSERT_TRUE(QFile::copy(path, backup));
             run_sql(path, save("d"));
             run_sql(path, save("e"));
             cut_off_copy(path, path + ".cut", growing_save("f"));
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(path + ".cut", path));
             ASSERT_TRUE(QFile::rename(journal_path(path + ".cut"), journal_path(path)));
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::copy(backup, path));  // the journal of the cut-off save stays
         }},
        {"a journal of random bytes", "-journal",
         [](Harness&, const QString& path) { write_file(path + "-journal", QByteArray(5000, '\x5a')); }},
        {"the project's own journal recording another page size", "-journal",
         [](Harness& h, const QString& path) {
             cut_off_copy(path, h.dir.path("cut.tlq"), growing_save("z"));
             ASSERT_TRUE(QFile::copy(journal_path(h.dir.path("cut.tlq")), journal_path(path)));
             patch(journal_path(path), 24, QByteArray("\0\0\x04\0", 4));  // 1024-byte pages
         }},
        {"a journal whose playing back would damage the sound project", "-journal",
         [](Harness& h, const QString& path) {
             // The journal of a save cut off before the project's last save,
             // with the type byte of a page image other than page 1 cleared
             // (its checksum samples no such byte): it ties to the project.
             cut_off_copy(path, h.dir.path("cut.tlq"), growing_save("z"));
             run_sql(path, save("d"));
             const QString journal = journal_path(path);
             ASSERT_TRUE(QFile::copy(journal_path(h.dir.path("cut.tlq")), journal));
             const std::map<quint32, qint64> images = page_images(file_bytes(journal));
             ASSERT_TRUE(images.count(1));
             ASSERT_GT(images.size(), 1u);
             patch(journal, std::prev(images.end())->second, QByteArray(1, '\0'));
         }},
        {"another project's -wal", "-wal",
         [](Harness& h, const QString& path) {
             const QString other = h.dir.path("other.tlq");
             make_project(h.session, other, QStringList{project_row("Route 64")} + results_rows(5));
             const QString name = QStringLiteral("wal-writer");
             ASSERT_TRUE(platform::open_sqlite(name, other, false));
             {
                 const QSqlDatabase db = platform::connection(name);
                 ASSERT_TRUE(platform::exec(db, QStringLiteral("PRAGMA journal_mode = WAL")));
                 ASSERT_TRUE(platform::exec(db, QStringLiteral("DELETE FROM CULVERT_RESULTS")));
                 ASSERT_TRUE(QFile::copy(other + "-wal", path + "-wal"));
             }
             platform::close_connection(name);
         }},
        {"an -shm", "-shm", [](Harness&, const QString& path) { write_file(path + "-shm", QByteArray(32768, '\0')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString path = make_work(h);
        c.make(h, path);
        const QByteArray project_before = file_bytes(path);
        const QString marks_before = marks_alone(path);
        const QString stray = path + QLatin1String(c.stray);
        const QByteArray stray_before = file_bytes(stray);
        ASSERT_FALSE(stray_before.isEmpty());

        ASSERT_TRUE(h.open(path)) << h.messages();
        EXPECT_TRUE(h.told("Beside the project lay " + stray.toStdString())) << h.messages();
        EXPECT_TRUE(h.told("set it aside as " + stray.toStdString() + ".stray and left it unused")) << h.messages();
        EXPECT_FALSE(h.told("has undone that unfinished save")) << h.messages();
        EXPECT_FALSE(h.told("is damaged")) << h.messages();
        EXPECT_FALSE(h.session.ProjectReadOnly) << h.messages();
        close_project(h.session);
        EXPECT_EQ(file_bytes(path), project_before);
        EXPECT_EQ(marks(path), marks_before);
        EXPECT_FALSE(QFileInfo::exists(stray));
        EXPECT_EQ(file_bytes(stray + ".stray"), stray_before);
        EXPECT_FALSE(QFileInfo::exists(h.dir.path("work.before-recovery.tlq")));

        // A second stray file of the same name is set aside beside the first, never over it.
        write_file(stray, QByteArray(4096, '\x11'));
        ASSERT_TRUE(h.open(path)) << h.messages();
        EXPECT_TRUE(h.told("set it aside as " + stray.toStdString() + ".stray-2")) << h.messages();
        EXPECT_EQ(file_bytes(stray + ".stray"), stray_before);
    }
}

TEST(StrayFiles, AJournalThatFitsButForItsIdentityIsLeftAsItIsUntilTheEngineerDecides)
{
    // Faults: a tool's cut-off commit that also changed SQLite's user version
    // was set aside as another project's, and the file opened "as it was last
    // saved whole" with part of that commit in it; another project's journal
    // one change below was played back as this project's own save.
    struct Case {
        const char* name;
        bool own;  // the journal is this project's own (a tool's commit that changed the identity)
    };
    for (const Case c : {Case{"another project's journal, one change below", false},
                         Case{"a tool's cut-off commit that set the user version", true}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString path = make_work(h);
        const quint32 identity = platform::project_identity(path);
        if (c.own) {
            cut_off_in_place(h, path, QStringList{QStringLiteral("PRAGMA user_version = 7")} + growing_save("t"));
        } else {
            // What the project's own save cut off at its commit looks like, but
            // for the project identity in the journal's copy of the first page.
            const QString other = h.dir.path("other.tlq");
            make_project(h.session, other, QStringList{project_row("Route 29")} + results_rows(60) + save("x"));
            run_sql(other, save("y"));
            cut_off_copy(other, h.dir.path("other-cut.tlq"), growing_save("v"));
            ASSERT_TRUE(QFile::copy(journal_path(h.dir.path("other-cut.tlq")), journal_path(path)));
        }
        const QString journal = journal_path(path);
        const QByteArray file_before = file_bytes(path), journal_before = file_bytes(journal);

        // Cancel, the default: nothing changed, nothing opened, nothing said to be "saved whole".
        h.ui.enters = 1;
        EXPECT_FALSE(h.open(path));
        ASSERT_FALSE(h.ui.messages.empty());
        EXPECT_EQ(h.ui.messages.front().buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(h.ui.messages.front().default_answer, platform::Answer::Cancel);
        EXPECT_TRUE(h.told("names another project identity")) << h.messages();
        EXPECT_TRUE(h.told("has not been opened, as you chose")) << h.messages();
        EXPECT_FALSE(h.told("last saved whole")) << h.messages();
        EXPECT_EQ(file_bytes(path), file_before);
        EXPECT_EQ(file_bytes(journal), journal_before);
        EXPECT_FALSE(QFileInfo::exists(h.dir.path("work.before-recovery.tlq")));
        EXPECT_FALSE(QFileInfo::exists(journal + ".stray"));

        // Where the file may not be written, nothing is asked: the open is refused naming the journal.
        h.commands.set_writability_check([](const std::string&) { return false; });
        EXPECT_FALSE(h.open(path));
        EXPECT_TRUE(h.told("may be this project's own or another project's")) << h.messages();
        // Moving the journal away would open the torn file where it is the project's own.
        EXPECT_TRUE(h.told("open the project where you may change the file and its folder")) << h.messages();
        EXPECT_FALSE(h.told("Move ")) << h.messages();
        EXPECT_EQ(file_bytes(journal), journal_before);
        h.commands.set_writability_check({});

        if (c.own) {
            // Yes: played back, the project and journal kept first.
            h.ui.answers = {platform::Answer::Yes};
            ASSERT_TRUE(h.open(path)) << h.messages();
            const QString kept = h.dir.path("work.before-recovery.tlq");
            EXPECT_TRUE(h.told("As you chose, Tessaline has played the journal " + journal.toStdString()))
                << h.messages();
            EXPECT_TRUE(h.told("kept as " + kept.toStdString())) << h.messages();
            close_project(h.session);
            EXPECT_EQ(file_bytes(kept), file_before);
            EXPECT_EQ(file_bytes(journal_path(kept)), journal_before);
            EXPECT_EQ(marks(path), "60 cc");
            EXPECT_EQ(platform::project_identity(path), identity);
        } else {
            // No: set aside, and the project opens as the file stands.
            h.ui.answers = {platform::Answer::No};
            ASSERT_TRUE(h.open(path)) << h.messages();
            EXPECT_TRUE(h.told("set it aside as " + journal.toStdString() + ".stray")) << h.messages();
            EXPECT_TRUE(h.told("opened as the file stands")) << h.messages();
            close_project(h.session);
            EXPECT_EQ(file_bytes(journal + ".stray"), journal_before);
            EXPECT_EQ(marks(path), "60 cc");
        }
    }
}

TEST(StrayFiles, WhatTheOpenDidBesideTheProjectIsToldBeforeTheConversionQuestionAndWhenTheOpenFails)
{
    // Faults: the notice of an undone save came after the question about
    // converting the project; an open that failed said nothing of the file it
    // had set aside.
    Harness h;
    const QString path = make_work(h);
    run_sql(path, {QStringLiteral("UPDATE PROJECT SET MAJOR_RELEASE = '2'")});  // of the county era
    cut_off_in_place(h, path, growing_save("z"));
    h.ui.answers = {platform::Answer::No, platform::Answer::No};  // no conversion; no release-2.00 upgrade
    ASSERT_TRUE(h.open(path)) << h.messages();
    const std::vector<std::string> texts = h.ui.message_texts();
    const auto first = [&](const std::string& part) {
        return std::find_if(texts.begin(), texts.end(),
                            [&](const std::string& t) { return t.find(part) != std::string::npos; }) -
               texts.begin();
    };
    EXPECT_LT(first("has undone that unfinished save"), first("NOAA Stations?")) << h.messages();
    EXPECT_LT(first("NOAA Stations?"), std::ptrdiff_t(texts.size())) << h.messages();
    close_project(h.session);

    // A file damaged past its first page, with a "-shm" beside it: set aside, told, then refused.
    zero_page(path, 3);
    write_file(path + "-shm", QByteArray(32768, '\0'));
    EXPECT_FALSE(h.open(path));
    EXPECT_TRUE(h.told("set it aside as " + path.toStdString() + "-shm.stray")) << h.messages();
    EXPECT_TRUE(h.told("is damaged")) << h.messages();
}

TEST(StrayFiles, WhereTheFolderCannotBeWrittenAStrayFileIsNamedAndNothingChanged)
{
    for (const char* stray_end : {"-journal", "-wal"}) {
        SCOPED_TRACE(stray_end);
        Harness h;
        const QString path = make_work(h);
        const QString stray = path + QLatin1String(stray_end);
        write_file(stray, QByteArray(5000, '\x5a'));
        const QByteArray before = file_bytes(path);
        h.commands.set_writability_check([](const std::string&) { return false; });
        EXPECT_FALSE(h.open(path));
        EXPECT_TRUE(h.told("lies the journal " + stray.toStdString()) || h.told("lies " + stray.toStdString() + ","))
            << h.messages();
        EXPECT_TRUE(h.told("Move " + stray.toStdString() + " to another folder")) << h.messages();
        EXPECT_EQ(file_bytes(path), before);
        EXPECT_EQ(file_bytes(stray), QByteArray(5000, '\x5a'));
    }
}

TEST(StrayFiles, TheProjectsOwnCutOffSaveIsUndoneAndTheFileAsItWasKeptBesideItUnderAFreeName)
{
    // Fault: a second recovery replaced the copy the first had kept, even one
    // that another program held open and had saved into: that save ended in no file.
    Harness h;
    const QString path = make_work(h);
    const QString first_copy = h.dir.path("work.before-recovery.tlq");
    const QString holder = QStringLiteral("holds-the-first-copy");
    for (const char* mark : {"p", "q", "r"}) {
        SCOPED_TRACE(mark);
        cut_off_in_place(h, path, growing_save(mark));
        const QByteArray file_before = file_bytes(path), journal_before = file_bytes(journal_path(path));

        ASSERT_TRUE(h.open(path)) << h.messages();
        const QString copy = *mark == 'p' ? first_copy
                             : *mark == 'q' ? h.dir.path("work.before-recovery-2.tlq")
                                            : h.dir.path("work.before-recovery-4.tlq");
        EXPECT_TRUE(h.told("has undone that unfinished save")) << h.messages();
        EXPECT_TRUE(h.told("before the undoing are kept as " + copy.toStdString() + ".")) << h.messages();
        EXPECT_FALSE(h.told("Beside the project lay")) << h.messages();
        close_project(h.session);
        EXPECT_EQ(marks(path), "60 cc");
        EXPECT_EQ(file_bytes(copy), file_before);
        EXPECT_EQ(file_bytes(journal_path(copy)), journal_before);
        if (*mark == 'p') {
            // Another program opens the first copy (its journal played back) and saves into it.
            ASSERT_TRUE(platform::open_sqlite(holder, first_copy, /*read_only=*/false));
            ASSERT_TRUE(platform::exec(platform::connection(holder), save("k").front()));
        }
        if (*mark == 'q')  // a name of which only a "-wal" lies is not free either
            write_file(h.dir.path("work.before-recovery-3.tlq-wal"), QByteArray(600, '\x33'));
    }
    EXPECT_EQ(marks(first_copy), "60 kk");
    EXPECT_TRUE(platform::exec(platform::connection(holder), save("m").front()));
    platform::close_connection(holder);
    EXPECT_EQ(marks(first_copy), "60 mm");
}

TEST(StrayFiles, AnotherProgramsCutOffSaveThatSpilledPagesEarlyIsUndoneAsTheProjectsOwn)
{
    // Faults: a tool's transaction that wrote pages into the file before its
    // commit (its page cache spilled), cut off, was called "not this project's
    // own" and the project "damaged", or, where its journal held no copy of
    // page 1, set aside and the half-written file opened as "last saved whole".
    struct Case {
        const char* name;
        QStringList sql;
        bool asked;  // the journal holds no copy of page 1: the engineer decides
    };
    const Case cases[] = {
        {"a save that copied page 1 early (it grew the file first)",
         QStringList{growing_save("s").back(), growing_save("s").front()}, false},
        {"a save whose journal holds no copy of page 1", growing_save("s"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString path = make_work(h);
        const QByteArray before = file_bytes(path);
        const QString cut = h.dir.path("cut.tlq");
        cut_off_copy(path, cut, c.sql, /*spill=*/true);
        ASSERT_NE(file_bytes(cut), before);                      // pages were written before the commit
        EXPECT_EQ(file_bytes(cut).left(100), before.left(100));  // but not page 1
        const QByteArray cut_bytes = file_bytes(cut), journal_bytes = file_bytes(journal_path(cut));
        if (c.asked) {
            h.ui.enters = 1;  // Cancel: nothing changes
            EXPECT_FALSE(h.open(cut));
            EXPECT_TRUE(h.told("holds no copy of the project's first page")) << h.messages();
            EXPECT_EQ(file_bytes(cut), cut_bytes);
            EXPECT_EQ(file_bytes(journal_path(cut)), journal_bytes);
            h.ui.answers = {platform::Answer::Yes};
        }
        ASSERT_TRUE(h.open(cut)) << h.messages();
        EXPECT_TRUE(h.told(c.asked ? "As you chose, Tessaline has played the journal"
                                   : "has undone that unfinished save"))
            << h.messages();
        EXPECT_FALSE(h.told("Beside the project lay")) << h.messages();
        close_project(h.session);
        EXPECT_EQ(marks(cut), "60 cc");
        EXPECT_EQ(file_bytes(h.dir.path("cut.before-recovery.tlq")), cut_bytes);
    }
}

TEST(StrayFiles, CreateOverAProjectWhoseSaveWasCutOffSetsItsJournalAsideAndTheNewProjectOpens)
{
    // Fault: the old journal stayed beside the new file; the create said "not
    // a Tessaline project" and the next open "damaged".
    Harness h;
    const QString path = make_work(h);
    cut_off_in_place(h, path, growing_save("z"));
    write_file(path + "-wal", QByteArray(100, '\x22'));
    const QByteArray journal = file_bytes(journal_path(path));

    h.ui.files = {path.toStdString()};
    h.ui.answers = {platform::Answer::Yes, platform::Answer::Yes};  // replace the file; leave the details empty
    ASSERT_TRUE(h.commands.create_project()) << h.messages();
    for (const char* end : {"-journal", "-wal"})
        EXPECT_TRUE(h.told("set it aside as " + path.toStdString() + end + ".stray")) << h.messages();
    EXPECT_FALSE(h.told("not a Tessaline project")) << h.messages();
    EXPECT_EQ(file_bytes(journal_path(path) + ".stray"), journal);
    close_project(h.session);

    h.ui.answers = {platform::Answer::Yes};  // leave the details empty again
    ASSERT_TRUE(h.open(path)) << h.messages();
    EXPECT_FALSE(h.told("is damaged")) << h.messages();
    EXPECT_FALSE(h.told("Beside the project lay")) << h.messages();
}

TEST(StrayFiles, ConnectionsOpenedWithoutTheOpenCommandUndoTheCutOffSaveAndNeverSpillPages)
{
    // Fault: opening the connections alone probed the file read-only and
    // called a project whose save was cut off "not a Tessaline project".
    Harness h;
    const QString path = make_work(h);
    const QString cut = h.dir.path("cut.tlq");
    cut_off_copy(path, cut, growing_save("z"));
    h.session.ProjectDbPath = cut.toStdString();
    ProjectFileCheck check;
    ASSERT_TRUE(open_project_connections(h.session, &check));
    EXPECT_TRUE(check.recovered);
    // Its saves write nothing back before their commit, which is what ties a journal to the file.
    std::vector<std::string> spill;
    ASSERT_TRUE(platform::select_column(database(h.session, Connection::Project), "PRAGMA cache_spill", spill).outcome);
    EXPECT_EQ(spill, std::vector<std::string>{"0"});
    close_project(h.session);
    EXPECT_EQ(marks(cut), "60 cc");
}

TEST(StrayFiles, EachProjectCarriesAnIdentityOfItsOwnFromCreateOrItsFirstOpenForWriting)
{
    // Fault: two projects made the same way could not be told apart, so the
    // journal of one, one change below the other, was played into the other.
    Harness h;
    const QString a = h.dir.path("a.tlq"), b = h.dir.path("b.tlq");
    make_project(h.session, a, {project_row("Route 29")});
    make_project(h.session, b, {project_row("Route 29")});
    EXPECT_NE(platform::project_identity(a), 0u);
    EXPECT_NE(platform::project_identity(b), 0u);
    EXPECT_NE(platform::project_identity(a), platform::project_identity(b));

    // A file from before identities gets one at its first open for writing, and keeps it.
    run_sql(a, {QStringLiteral("PRAGMA user_version = 0")});
    ASSERT_EQ(platform::project_identity(a), 0u);
    ASSERT_TRUE(h.open(a)) << h.messages();
    close_project(h.session);
    const quint32 given = platform::project_identity(a);
    EXPECT_NE(given, 0u);
    ASSERT_TRUE(h.open(a)) << h.messages();
    close_project(h.session);
    EXPECT_EQ(platform::project_identity(a), given);

    // A journal no save of Tessaline could have written, fitting the project in
    // all but an identity that one of them lacks, is asked about; Cancel (the
    // default) changes nothing. Faults: the first was set aside as "written
    // before the project had an identity" and the file opened with part of a
    // tool's save in it; the others were played back unasked.
    const QString old = h.dir.path("old.tlq"), other = h.dir.path("other-old.tlq");
    ASSERT_TRUE(QFile::copy(b, old));
    run_sql(old, {QStringLiteral("PRAGMA user_version = 0")});
    ASSERT_TRUE(QFile::copy(old, other));  // another project of that release, made the same way
    const QString identity = QString::number(platform::project_identity(b));
    run_sql(b, {QStringLiteral("PRAGMA user_version = ") + identity});
    run_sql(b, {QStringLiteral("PRAGMA user_version = ") + identity});
    const QString older = h.dir.path("older.tlq");
    cut_off_copy(old, older, growing_save("o"));
    const auto journal_of_a_cut_off_copy = [&](const QString& from, const QString& beside) {
        const QString cut = h.dir.path("cut.tlq");
        cut_off_copy(from, cut, growing_save("z"));
        ASSERT_TRUE(QFile::copy(journal_path(cut), journal_path(beside)));
    };
    journal_of_a_cut_off_copy(old, b);      // one change below b, without an identity
    journal_of_a_cut_off_copy(other, old);  // another project's, both without one
    struct Case {
        const char* name;
        QString path;
        platform::Answer answer;
        const char* told;
    };
    const Case cases[] = {
        {"a journal without an identity beside a project with one", b, platform::Answer::No,
         "carries no project identity and the project file carries one"},
        {"another project's journal beside a file of a release that gave none", old, platform::Answer::No,
         "neither the project file nor the journal carries a project identity"},
        {"the file's own cut-off save, neither carrying an identity", older, platform::Answer::Yes,
         "neither the project file nor the journal carries a project identity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString journal = journal_path(c.path);
        const QByteArray file_before = file_bytes(c.path), journal_before = file_bytes(journal);
        const QString marks_before = c.answer == platform::Answer::No ? marks_alone(c.path) : QString();
        h.ui.enters = 1;
        EXPECT_FALSE(h.open(c.path));
        ASSERT_FALSE(h.ui.messages.empty());
        EXPECT_EQ(h.ui.messages.front().buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(h.ui.messages.front().default_answer, platform::Answer::Cancel);
        EXPECT_TRUE(h.told(c.told)) << h.messages();
        EXPECT_EQ(file_bytes(c.path), file_before);
        EXPECT_EQ(file_bytes(journal), journal_before);

        h.ui.answers = {c.answer};
        ASSERT_TRUE(h.open(c.path)) << h.messages();
        close_project(h.session);
        if (c.answer == platform::Answer::No) {
            // Set aside; the project as it was.
            EXPECT_TRUE(h.told("Beside the project lay " + journal.toStdString())) << h.messages();
            EXPECT_EQ(file_bytes(journal + ".stray"), journal_before);
            EXPECT_EQ(marks(c.path), marks_before);
        } else {
            const QString kept = h.dir.path("older.before-recovery.tlq");
            EXPECT_TRUE(h.told("As you chose, Tessaline has played the journal " + journal.toStdString()))
                << h.messages();
            EXPECT_EQ(file_bytes(kept), file_before);
            EXPECT_EQ(marks(c.path), marks(old));
        }
    }
}

namespace {

// Makes the journal SQLite kept of the last commit to `path` (journal_mode
// PERSIST clears only the journal's header) the journal of that commit cut off
// after it wrote the file: its header written again, the nonce taken from the
// checksum of its one page image. The commit must not have grown the file.
void make_persisted_journal_hot(const QString& path)
{
    const QString journal = journal_path(path);
    QByteArray bytes = file_bytes(journal);
    const QByteArray head = file_bytes(path).left(100);
    const quint32 page = head[16] == 0 && head[17] == 1 ? 65536u : (quint32(quint8(head[16])) << 8) | quint8(head[17]);
    quint32 sector = 512;
    while (sector <= 65536 && !(bytes.size() >= qsizetype(sector + 8 + page) &&
                                 qFromBigEndian<quint32>(bytes.constData() + sector) == 1u))
        sector *= 2;
    ASSERT_LE(sector, 65536u) << "no image of page 1 in " << journal.toStdString();
    quint32 sum = 0;
    for (qint64 i = qint64(page) - 200; i > 0; i -= 200) sum += quint8(bytes[sector + 4 + i]);
    const quint32 nonce = qFromBigEndian<quint32>(bytes.constData() + sector + 4 + page) - sum;
    const unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    QByteArray header(reinterpret_cast<const char*>(magic), 8);
    for (quint32 v : {1u, nonce, quint32(QFileInfo(path).size() / page), sector, page}) {
        char be[4];
        qToBigEndian(v, be);
        header.append(be, 4);
    }
    bytes.replace(0, header.size(), header);
    write_file(journal, bytes);
    ASSERT_TRUE(platform::journal_is_hot(journal));
}

// Runs `sql` on `path` with the journal kept (PERSIST), then makes it hot.
void commit_cut_off_after_its_write(const QString& path, const QStringList& sql)
{
    run_sql(path, QStringList{QStringLiteral("PRAGMA journal_mode = PERSIST")} + sql);
    make_persisted_journal_hot(path);
}

}  // namespace

TEST(StrayFiles, TheOpensOwnChangesToTheHeaderCutOffAreFinishedWithoutAWordAndAClearedJournalIsRemoved)
{
    // Faults: the save that gave the identity, cut off, was told as "The last
    // save ... was interrupted" though the engineer saved nothing; the open's
    // own switch out of WAL mode, cut off, was called another project's
    // journal; a cleared journal stayed beside the project for ever.
    struct Case {
        const char* name;
        std::function<void(Harness&, const QString& path)> make;
    };
    const Case cases[] = {
        {"the save that gave the identity",
         [](Harness&, const QString& path) {
             run_sql(path, {QStringLiteral("PRAGMA user_version = 0")});
             commit_cut_off_after_its_write(path, {QStringLiteral("PRAGMA user_version = 77")});
         }},
        {"the switch out of WAL mode",
         [](Harness&, const QString& path) {
             run_sql(path, {QStringLiteral("PRAGMA journal_mode = WAL")});
             ASSERT_TRUE(platform::in_wal_mode(path));
             commit_cut_off_after_its_write(path, {});  // the switch goes through a journal of page 1
             ASSERT_FALSE(platform::in_wal_mode(path));
         }},
        {"a cleared journal",
         [](Harness&, const QString& path) { write_file(journal_path(path), QByteArray(4096 + 512, '\0')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString path = make_work(h);
        c.make(h, path);
        ASSERT_TRUE(QFileInfo::exists(journal_path(path)));
        ASSERT_TRUE(h.open(path)) << h.messages();
        EXPECT_FALSE(h.told("interrupted")) << h.messages();
        EXPECT_FALSE(h.told("Beside the project")) << h.messages();
        EXPECT_FALSE(h.told("another project")) << h.messages();
        close_project(h.session);
        EXPECT_FALSE(QFileInfo::exists(journal_path(path)));
        EXPECT_FALSE(QFileInfo::exists(h.dir.path("work.before-recovery.tlq")));
        EXPECT_FALSE(platform::in_wal_mode(path));
        EXPECT_NE(platform::project_identity(path), 0u);
        EXPECT_EQ(marks(path), "60 cc");
    }
}

namespace {

// The outcome of preparing `path` for writing in a child process that may not
// read `unreadable`: run as root, the child gives up root for the user nobody
// (root reads every file whatever its permissions); otherwise the file's
// permissions are taken away. The child's first line is "ok" or the refusal.
std::string prepare_without_reading(const Harness& h, const QString& path, const QString& unreadable)
{
    const bool root = ::geteuid() == 0;
    using testing_support::kNobody;
    if (root) {
        // The folder and project are nobody's to write; the journal stays root's alone.
        for (const QString& p : {h.dir.path(""), path})
            if (::chown(QFile::encodeName(p).constData(), kNobody, kNobody) != 0) return "skip: no user nobody here";
    }
    QFile::setPermissions(unreadable,
                          root ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::Permissions{});
    const std::string said = testing_support::run_in_child([&]() -> std::string {
        if (root)
            if (std::string skip = testing_support::become_nobody({testing_support::runtime_dir(), h.dir.root()});
                !skip.empty())
                return skip;
        const ProjectFileCheck check = prepare_project_file(h.session, path, /*may_write=*/true);
        return check.outcome ? std::string("ok") : check.outcome.message();
    });
    QFile::setPermissions(unreadable, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return said;
}

}  // namespace

TEST(StrayFiles, AJournalThatCannotBeReadOrIsALinkIsNamedAndNothingChanged)
{
    // Faults: the project's own journal that this user could not read was set
    // aside as "not this project's own" and the sound project called damaged; a
    // journal that is a symbolic link gave "could not undo it: the file cannot
    // be opened" with no reason.
    struct Case {
        const char* name;
        bool link;                // the journal is a link to the cut-off save's journal
        const char* told;         // part of the refusal
    };
    const Case cases[] = {
        {"a symbolic link to the project's own journal", true, "it is a symbolic link (to "},
        // Last: where no user nobody can be had, it is skipped.
        {"the project's own journal, unreadable", false, "your permissions do not allow you to read it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString path = make_work(h);
        cut_off_in_place(h, path, growing_save("z"));
        const QString journal = journal_path(path);
        const QString kept = h.dir.path("kept-journal");
        if (c.link) {
            ASSERT_TRUE(QFile::rename(journal, kept));
            ASSERT_TRUE(QFile::link(kept, journal));
        }
        const QByteArray project_before = file_bytes(path), journal_before = file_bytes(journal);

        const std::string said = c.link ? [&] {
            const ProjectFileCheck check = prepare_project_file(h.session, path, /*may_write=*/true);
            return check.outcome ? std::string("ok") : check.outcome.message();
        }()
                                        : prepare_without_reading(h, path, journal);
        if (said.rfind("skip:", 0) == 0) GTEST_SKIP() << said;
        EXPECT_NE(said.find("Beside the project file " + path.toStdString() + " lies " + journal.toStdString()),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(c.told), std::string::npos) << said;
        EXPECT_NE(said.find("changed"), std::string::npos) << said;
        EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
        EXPECT_EQ(said.find("not this project's own"), std::string::npos) << said;
        EXPECT_EQ(file_bytes(path), project_before);
        EXPECT_EQ(QFileInfo(journal).isSymLink(), c.link);
        EXPECT_EQ(file_bytes(journal), journal_before);
        EXPECT_FALSE(QFileInfo::exists(journal + ".stray"));
        EXPECT_FALSE(QFileInfo::exists(h.dir.path("work.before-recovery.tlq")));

        // The user who may read it (here: the journal made a file again) opens the project, its save undone.
        if (c.link) {
            ASSERT_TRUE(QFile::remove(journal));
            ASSERT_TRUE(QFile::rename(kept, journal));
        }
        ASSERT_TRUE(h.open(path)) << h.messages();
        EXPECT_TRUE(h.told("has undone that unfinished save")) << h.messages();
        close_project(h.session);
        EXPECT_EQ(marks(path), "60 cc");
    }
}

TEST(StrayFiles, AProjectInWalModeTakesItsOwnLogInAndSetsAsideAnotherProjectsLog)
{
    // Fault: a project left in WAL mode by a database tool kept every save in
    // its "-wal", which the next open after a kill set aside, losing the saves.
    struct Case {
        const char* name;
        bool own_log;  // the "-wal" holds the project's own change; else another project's
    };
    for (const Case c : {Case{"its own log", true}, Case{"another project's log", false}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString path = make_work(h);
        const QString writer = c.own_log ? path : h.dir.path("other.tlq");
        if (!c.own_log) {
            ASSERT_TRUE(QFile::copy(path, writer));
        }
        if (c.own_log) run_sql(path, {QStringLiteral("PRAGMA user_version = 4242")});
        // A change left in the log, with a copy of the first page naming the
        // writer's identity: the writer ends without closing the file.
        change_left_in_write_ahead_log(writer, {QStringLiteral("PRAGMA user_version = 4242"), save("w").front()});
        ASSERT_FALSE(HasFatalFailure());
        if (!c.own_log) {
            run_sql(path, {QStringLiteral("PRAGMA journal_mode = WAL")});  // closed: no log left
            ASSERT_TRUE(QFile::copy(writer + "-wal", path + "-wal"));
        }
        ASSERT_TRUE(platform::in_wal_mode(path));
        const QByteArray wal_before = file_bytes(path + "-wal");
        ASSERT_FALSE(wal_before.isEmpty());

        ASSERT_TRUE(h.open(path)) << h.messages();
        close_project(h.session);
        EXPECT_FALSE(platform::in_wal_mode(path));
        EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
        EXPECT_FALSE(QFileInfo::exists(path + "-shm"));
        EXPECT_FALSE(h.told("is damaged")) << h.messages();
        if (c.own_log) {
            EXPECT_EQ(marks(path), "60 ww");
            EXPECT_TRUE(h.told("Tessaline has taken the changes it held into the project")) << h.messages();
            EXPECT_EQ(file_bytes(h.dir.path("work.before-recovery.tlq-wal")), wal_before);
        } else {
            EXPECT_EQ(marks(path), "60 cc");
            EXPECT_TRUE(h.told("set it aside as " + path.toStdString() + "-wal.stray")) << h.messages();
            EXPECT_TRUE(h.told("names another project (identity 4242")) << h.messages();
            EXPECT_EQ(file_bytes(path + "-wal.stray"), wal_before);
        }
    }
}

TEST(StrayFiles, WhatIsNoFileAtTheNameOfAJournalIsNamedAndNeverOpened)
{
    // Faults: a named pipe at the journal's name made the open wait for ever;
    // a link there that leads nowhere refused the open of a sound project,
    // naming a file that does not exist.
    ::alarm(120);  // a wait for ever ends the test as a failure
    struct Kind {
        const char* name;
        const char* told;
        std::function<bool(const QString& at, Harness& h)> make;
    };
    const Kind kinds[] = {
        {"a named pipe", "a named pipe (FIFO), not a file",
         [](const QString& at, Harness&) { return ::mkfifo(QFile::encodeName(at).constData(), 0644) == 0; }},
        {"a folder", "a folder, not a file", [](const QString& at, Harness&) { return QDir().mkdir(at); }},
        {"a link that leads nowhere", "which does not exist, not a file",
         [](const QString& at, Harness& h) { return QFile::link(h.dir.path("gone"), at); }},
        {"a link to a named pipe", "which is a named pipe (FIFO), not a file",
         [](const QString& at, Harness& h) {
             return ::mkfifo(QFile::encodeName(h.dir.path("pipe")).constData(), 0644) == 0 &&
                    QFile::link(h.dir.path("pipe"), at);
         }},
    };
    for (const Kind& kind : kinds) {
        for (const char* end : {"-journal", "-wal", "-shm"}) {
            SCOPED_TRACE(std::string(kind.name) + " at " + end);
            Harness h;
            const QString path = make_work(h);
            const QString at = path + QLatin1String(end);
            ASSERT_TRUE(kind.make(at, h));
            const QByteArray before = file_bytes(path);

            // Where the folder may not be written: refused naming it, but for a link to nothing.
            h.commands.set_writability_check([](const std::string&) { return false; });
            const bool dangling = std::string(kind.name) == "a link that leads nowhere";
            EXPECT_EQ(h.open(path), dangling) << h.messages();
            EXPECT_TRUE(h.told(at.toStdString() + ", " + std::string(kind.name).substr(0, 1))) << h.messages();
            EXPECT_TRUE(h.told(kind.told)) << h.messages();
            EXPECT_TRUE(QFileInfo(at).isSymLink() || QFileInfo::exists(at));
            close_project(h.session);
            h.commands.set_writability_check({});

            // Where it may: set aside, named, and the project opens as it is.
            ASSERT_TRUE(h.open(path)) << h.messages();
            EXPECT_TRUE(h.told("Beside the project lay " + at.toStdString())) << h.messages();
            EXPECT_TRUE(h.told("set it aside as " + at.toStdString() + ".stray")) << h.messages();
            EXPECT_FALSE(h.told("damaged")) << h.messages();
            close_project(h.session);
            EXPECT_FALSE(QFileInfo(at).isSymLink() || QFileInfo::exists(at));
            EXPECT_TRUE(QFileInfo(at + ".stray").isSymLink() || QFileInfo::exists(at + ".stray"));
            EXPECT_EQ(file_bytes(path), before);
            EXPECT_EQ(marks(path), "60 cc");
        }
    }
    ::alarm(0);
}
