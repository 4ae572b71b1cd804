/*
 * Builds project files for the tests, changes or damages them, and reads them back. Most database
 * work goes through one connection name, which each helper opens and closes itself, so nothing
 * stays open between calls. A project starts as a copy of the template, then run_sql applies the
 * caller's statements; the damage helpers work on the raw file instead. Problems are reported as
 * gtest failures, and a failed ASSERT leaves only the helper, so the calling test goes on.
 */
#include "project_fixture.h"

#include "platform/db/database.h"
#include "project/core/release.h"
#include "project/store/project_file.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace project_testing {
namespace {
const QString kFixtureConnection = QStringLiteral("fixture");
}

// Leaves committed changes in the -wal file beside the database. SQLite folds that file in and
// deletes it when the last connection closes, so a child process makes the changes and ends with
// _exit, which runs no destructors and closes nothing properly.
void change_left_in_write_ahead_log(const QString& path, const QStringList& sql)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const QString name = QStringLiteral("other-program");
        // Exit code 2 means the database did not open, 3 that a statement failed. The parent
        // prints the raw status, in which Linux shows code 3 as 768.
        if (!platform::open_sqlite(name, path, /*read_only=*/false)) ::_exit(2);
        const QSqlDatabase db = platform::connection(name);
        if (!platform::exec(db, QStringLiteral("PRAGMA journal_mode = WAL"))) ::_exit(3);
        for (const QString& statement : sql)
            if (!platform::exec(db, statement)) ::_exit(3);
        ::_exit(0);
    }
    // fork gives -1 on failure. The child never gets this far.
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // An empty log would make the caller's test pass without testing anything.
    ASSERT_GT(QFileInfo(path + "-wal").size(), 0);
}

project::Session make_session()
{
    project::Session s;
    s.ProgramDir = testing_support::runtime_dir().toStdString();
    s.set_program_release();
    return s;
}

void run_sql(const QString& path, const QStringList& sql)
{
    // SQLite accepts a file of no bytes as an empty database.
    if (!QFile::exists(path)) {  // a new, empty database
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(platform::open_sqlite(kFixtureConnection, path, false));
    {
        // The handle lives in this inner block because Qt wants every copy gone before a
        // connection is removed.
        QSqlDatabase db = platform::connection(kFixtureConnection);
        for (const QString& statement : sql) {
            const auto r = platform::exec(db, statement);
            ASSERT_TRUE(r) << statement.toStdString() << ": " << r.message();
        }
    }
    platform::close_connection(kFixtureConnection);
}

void make_project(const project::Session& session, const QString& path, const QStringList& sql)
{
    const auto created = project::create_project_file(session, path);
    // Stops here on failure; otherwise run_sql would make an empty database at path and hide the
    // real cause behind missing tables.
    ASSERT_TRUE(created) << created.message();
    run_sql(path, sql);
}

// Works backwards from the current template: it drops the columns that came later, then adds a
// project and a culvert marked as release 1.
void make_release1_project(const project::Session& session, const QString& path)
{
    QStringList sql{QStringLiteral("ALTER TABLE PROJECT DROP COLUMN NOAA_STATION")};
    for (const auto& c : project::release_200_columns())
        sql << QStringLiteral("ALTER TABLE CULVERT DROP COLUMN %1").arg(QString::fromLatin1(c.name));
    sql << QStringLiteral(
               "INSERT INTO PROJECT (PROJECT_ID, PROJECT_NAME, COUNTY, STATE, UNITS, PRODUCT_NAME, MAJOR_RELEASE, "
               "MINOR_RELEASE, RELEASE_DATE) VALUES ('P-OLD', 'Route 60 crossing', 'Henrico', 'VA', 'ENGLISH', "
               "'TESSALINEVA', '1', '00', 'MAR 2003')")
        << QStringLiteral("INSERT INTO CULVERT (CULVERT_NUMBER, PROJECT_ID, C_LENGTH, C_SHAPE) "
                          "VALUES ('C1', 'P-OLD', '100.00', 'Circular')");
    make_project(session, path, sql);
}

// Gives the first column of each row, joined by line breaks: rows A and B give "A\nB". No rows and
// a single NULL both give an empty text.
QString query_text(const QString& path, const QString& sql)
{
    EXPECT_TRUE(platform::open_sqlite(kFixtureConnection, path, true));
    QStringList rows;
    {
        QSqlQuery q(platform::connection(kFixtureConnection));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) rows << q.value(0).toString();
    }
    platform::close_connection(kFixtureConnection);
    return rows.join('\n');
}

QStringList table_columns(const QString& path, const QString& table)
{
    EXPECT_TRUE(platform::open_sqlite(kFixtureConnection, path, true));
    const QStringList columns = platform::column_names(platform::connection(kFixtureConnection), table);
    platform::close_connection(kFixtureConnection);
    return columns;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The recursion starts at 1 and goes on while i is below the count, so 3 gives R1, R2 and R3. The
// count must be at least 1, because the first row comes before the test.
QStringList results_rows(int rows)
{
    return {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO CULVERT_RESULTS (CULVERT_NUMBER, DQD, DHWIC) "
                           "SELECT 'R' || i, printf('%%0200d', i), printf('%%0200d', i * 7) FROM n")
                .arg(rows)};
}

int page_count(const QString& path) { return query_text(path, QStringLiteral("PRAGMA page_count")).toInt(); }
int page_size(const QString& path) { return query_text(path, QStringLiteral("PRAGMA page_size")).toInt(); }

// SQLite numbers pages from 1, so with pages of 4096 bytes page 3 starts at byte 8192. ReadWrite
// keeps the rest of the file, where WriteOnly alone would empty it.
void zero_page(const QString& path, int page)
{
    const int size = page_size(path);
    ASSERT_GT(size, 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(qint64(page - 1) * size));
    ASSERT_EQ(f.write(QByteArray(size, '\0')), size);
}

void truncate_file(const QString& path, qint64 size) { ASSERT_TRUE(QFile::resize(path, size)); }

// Gives the id of a process that has run and ended. It is read before waitForFinished(), since
// QProcess reports 0 afterwards.
long long ended_process_id()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    EXPECT_TRUE(p.waitForStarted());
    const long long pid = p.processId();
    EXPECT_TRUE(p.waitForFinished());
    return pid;
}

}  // namespace project_testing
