// The database helpers tell every failure in the program's words, never in SQLite's.
#include "platform/db/database.h"
#include "support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs failing SQL against a small real database and checks the exact wording of each message,
// then checks that a file scan tells a sound file from a damaged one. Both tests build the same
// fixture, which opens one file under two connection names, one writable and one read-only.
// Statements reach a connection by its name, so the names must not be open elsewhere at the same
// time.
const QString kWriter = QStringLiteral("writer"), kReader = QStringLiteral("reader");

struct Database {
    testing_support::TempDir dir;
    QString path = dir.path("t.db");
    Database()
    {
        // The temporary QFile creates an empty file and closes it at the end of the statement,
        // before SQLite opens the path.
        QFile(path).open(QIODevice::WriteOnly);
        EXPECT_TRUE(platform::open_sqlite(kWriter, path, false));
        for (const char* sql : {"CREATE TABLE CULVERT (CULVERT_NUMBER TEXT PRIMARY KEY, ROADWAY TEXT NOT NULL)",
                                "INSERT INTO CULVERT VALUES ('1', 'Main St')",
                                "CREATE TABLE ENERGY (E TEXT)",
                                "CREATE TRIGGER refuse BEFORE INSERT ON ENERGY BEGIN SELECT RAISE(ABORT, 'no'); END"})
            EXPECT_TRUE(platform::exec(platform::connection(kWriter), sql)) << sql;
        EXPECT_TRUE(platform::open_sqlite(kReader, path, true));
    }
    // Members are destroyed after this body, so both connections are closed before the temporary
    // directory goes.
    ~Database()
    {
        platform::close_connection(kReader);
        platform::close_connection(kWriter);
    }
};

}  // namespace

TEST(DatabaseFailures, AreToldInTheProgramsWords)
{
    Database d;
    struct Case {
        const char* sql;
        QString connection;
        const char* words;
    };
    // Every statement fails, so no case alters the rows a later one relies on. The duplicate case
    // needs the fixture's row '1'; the missing-value case uses the unused number '3', so only
    // ROADWAY can be at fault.
    const Case cases[] = {
        {"SELECT SKEW FROM CULVERT", kWriter, "the file has no column SKEW"},
        {"INSERT INTO CULVERT (CULVERT_NUMBER, SKEW) VALUES ('2', 'x')", kWriter, "the file has no column SKEW"},
        {"SELECT * FROM SURVEY", kWriter, "the file has no table SURVEY"},
        {"INSERT INTO CULVERT VALUES ('1', 'Elm St')", kWriter, "a value that must be unique is already in the file"},
        {"INSERT INTO CULVERT (CULVERT_NUMBER) VALUES ('3')", kWriter, "a value that the file requires is missing"},
        {"INSERT INTO ENERGY VALUES ('x')", kWriter, "the file refused the change"},
        {"UPDATE CULVERT SET ROADWAY = 'Elm St'", kReader, "the file is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto r = platform::exec(platform::connection(c.connection), QString::fromLatin1(c.sql));
        EXPECT_FALSE(r);
        EXPECT_EQ(r.message(), c.words);
    }
}

TEST(QuickCheck, TellsASoundFileFromADamagedOneWithoutWritingEither)
{
    Database d;
    // Numbers run from 10 to 209, clear of the fixture's '1'. The 60,000 characters of text spread
    // the table over many pages.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(platform::exec(platform::connection(kWriter), "INSERT INTO CULVERT VALUES (?, ?)",
                                   {QString::number(i + 10), QString(300, QLatin1Char('r'))}));
    platform::close_connection(kReader);
    platform::close_connection(kWriter);
    EXPECT_EQ(platform::quick_check_file(d.path).result, platform::FileCheck::Sound);

    QFile f(d.path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // With 20 pages, for example, middle is 10 and the zeros start at byte 40960, leaving the file
    // header intact.
    const qint64 page = 4096, middle = f.size() / page / 2;
    f.seek(middle * page);
    f.write(QByteArray(int(page), '\0'));
    f.close();
    // Taken after the damage and before the check, so the last comparison shows any byte the check
    // itself changed.
    const QByteArray damaged = [&] {
        QFile r(d.path);
        r.open(QIODevice::ReadOnly);
        return r.readAll();
    }();
    EXPECT_EQ(platform::quick_check_file(d.path).result, platform::FileCheck::Damaged);
    QFile again(d.path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), damaged);
}
