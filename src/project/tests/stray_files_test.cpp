// Files SQLite pairs with a project by name alone (a journal, "-wal", "-shm"):
// the open and create commands undo only the project's own cut-off save and
// set any other such file aside, naming it.
#include "project_fixture.h"

#include "platform/db/database.h"
#include "project/store/connections.h"
#include "project/store/project_file.h"
#include "project/store/project_lock.h"
#include "project/ui/project_commands.h"
#include "support/scripted_ui_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <QtEndian>

#include <csignal>
#include <functional>
#include <iterator>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace project;
using namespace project_testing;

namespace {

struct Harness {
    testing_support::TempDir dir;
    Session session = make_session();
    testing_support::ScriptedUiServices ui;
    ProjectCommands commands{session, ui, [](int, const QString&) {}};

    ~Harness() { close_project(session); }

    std::string messages() const
    {
        std::string all;
        for (const auto& m : ui.messages) all += "[" + m.text + "] ";
        return all;
    }
    bool told(const std::string& part) const { return messages().find(part) != std::string::npos; }
    bool open(const QString& path)
    {
        ui.messages.clear();
        ui.files = {path.toStdString()};
        return commands.open_project();
    }
};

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
void cut_off_save(const QString& path, const QStringList& sql)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const QString name = QStringLiteral("cut-off-save");
        if (!platform::open_sqlite(name, path, /*read_only=*/false)) ::_exit(2);
        const QSqlDatabase db = platform::connection(name);
        if (!platform::exec(db, QStringLiteral("PRAGMA cache_spill = OFF"))) ::_exit(2);
        platform::Transaction transaction(db);
        for (const QString& statement : sql)
            if (!platform::exec(db, statement)) ::_exit(3);
        std::signal(SIGXFSZ, SIG_DFL);
        const rlim_t limit = rlim_t(QFileInfo(path).size());
        const rlimit size{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) ::_exit(4);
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
void cut_off_copy(const QString& path, const QString& into, const QStringList& sql)
{
    QFile::remove(into);
    QFile::remove(journal_path(into));
    ASSERT_TRUE(QFile::copy(path, into));
    cut_off_save(into, sql);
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

TEST(StrayFiles, TheProjectsOwnCutOffSaveIsUndoneAndTheFileAsItWasKeptBesideIt)
{
    Harness h;
    const QString path = make_work(h);
    for (const char* mark : {"p", "q"}) {
        SCOPED_TRACE(mark);
        const QString cut = h.dir.path("cut.tlq");
        cut_off_copy(path, cut, growing_save(mark));
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(cut, path));
        ASSERT_TRUE(QFile::rename(journal_path(cut), journal_path(path)));
        const QByteArray file_before = file_bytes(path), journal_before = file_bytes(journal_path(path));

        ASSERT_TRUE(h.open(path)) << h.messages();
        const std::string copy = h.dir.path("work.before-recovery.tlq").toStdString();
        EXPECT_TRUE(h.told("has undone that unfinished save")) << h.messages();
        EXPECT_TRUE(h.told("before the undoing are kept as " + copy + ".")) << h.messages();
        EXPECT_FALSE(h.told("Beside the project lay")) << h.messages();
        close_project(h.session);
        EXPECT_EQ(marks(path), "60 cc");
        // The copy is the one of this recovery, replacing the one before.
        EXPECT_EQ(file_bytes(QString::fromStdString(copy)), file_before);
        EXPECT_EQ(file_bytes(QString::fromStdString(copy) + "-journal"), journal_before);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(copy) + ".stray"));
    }
}

TEST(StrayFiles, CreateOverAProjectWhoseSaveWasCutOffSetsItsJournalAsideAndTheNewProjectOpens)
{
    // Fault: the old journal stayed beside the new file; the create said "not
    // a Tessaline project" and the next open "damaged".
    Harness h;
    const QString path = make_work(h);
    const QString cut = h.dir.path("cut.tlq");
    cut_off_copy(path, cut, growing_save("z"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(cut, path));
    ASSERT_TRUE(QFile::rename(journal_path(cut), journal_path(path)));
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
