// Creating project files and refusing files that are not projects.
#include "project_fixture.h"

#include "platform/db/rollback_journal.h"
#include "project/store/connections.h"
#include "project/store/project_file.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace project;
using namespace project_testing;

namespace {
// Replaces whatever the file held. The QFile closes as the function returns, so the bytes are on
// disk for the caller. A failed ASSERT leaves only this helper, not the test.
void write_file(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// True if one or more of the session's four connections is open; a refused project must leave none
// of them.
bool any_connection_open(const Session& s)
{
    for (Connection c : {Connection::Project, Connection::RainDepth, Connection::RainIntensity, Connection::UsdaCoeff})
        if (is_connected(s, c)) return true;
    return false;
}
}  // namespace

TEST(CreateProject, MakesAProjectFromTheTemplateAndOverwritesOnlyWhenComplete)
{
    testing_support::TempDir dir;
    const Session session = make_session();
    const QString path = dir.path("new.tlq");
    write_file(path, "an older file the user agreed to overwrite");
    ASSERT_TRUE(create_project_file(session, path));
    // Preparation is allowed to write, and it runs before the bytes are compared. The comparison
    // therefore also shows that a new project needs no upgrade.
    EXPECT_TRUE(prepare_project_file(session, path, /*may_write=*/true).outcome);
    // The template's bytes, but for the identity of its own that the new project carries.
    QByteArray made = file_bytes(path), model = file_bytes(program_file(session, kTemplateFile));
    // SQLite's file header is 100 bytes long. Without this check an empty file would pass the next
    // line, because mid() past the end gives a shorter array, which also differs from four zero
    // bytes.
    ASSERT_GE(made.size(), 100);
    EXPECT_NE(made.mid(platform::kProjectIdentityOffset, 4), QByteArray(4, '\0'));
    // The identity is blanked in both copies, so each remaining byte has to match.
    made.replace(platform::kProjectIdentityOffset, 4, QByteArray(4, '\0'));
    model.replace(platform::kProjectIdentityOffset, 4, QByteArray(4, '\0'));
    EXPECT_EQ(made, model);
}

TEST(CreateProject, AMissingTemplateLeavesAnExistingFileByteIdentical)
{
    // Copying the template straight over the destination destroyed the old
    // file when the copy failed.
    testing_support::TempDir dir;
    Session session = make_session();
    // This folder is never created, so the template cannot be found in it.
    session.ProgramDir = dir.path("empty-program-folder").toStdString();
    const QString path = dir.path("precious.tlq");
    const QByteArray before = "precious project bytes";
    write_file(path, before);
    const auto r = create_project_file(session, path);
    EXPECT_FALSE(r);
    EXPECT_NE(r.message().find("template"), std::string::npos) << r.message();
    EXPECT_EQ(file_bytes(path), before);
}

TEST(CreateProject, RefusesTheTemplateAndTheReferenceDatabasesAsDestination)
{
    const Session session = make_session();
    // The lower-case spelling must be refused as well, since on some file systems it names the
    // same file. The bytes are compared after both attempts.
    for (const char* file : {kTemplateFile, kNoaaIntensityFile, kUsdaCoeffFile}) {
        SCOPED_TRACE(file);
        const QString path = program_file(session, file);
        const QByteArray before = file_bytes(path);
        EXPECT_FALSE(create_project_file(session, path));
        EXPECT_FALSE(create_project_file(session, QString::fromStdString(session.ProgramDir) + "/" + QString(file).toLower()));
        EXPECT_EQ(file_bytes(path), before);
    }
}

TEST(OpenProject, FilesThatAreNotProjectsGetAClearMessageAndNothingStaysOpen)
{
    testing_support::TempDir dir;
    write_file(dir.path("notes.tlq"), "CULVERT_NUMBER,LENGTH\nC1,100\n");
    // The length is given because the text holds zero bytes, and a constructor without it would
    // stop at the first: 4 + 15 for the name + 5 = 24.
    write_file(dir.path("old.tlq"), QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24));
    write_file(dir.path("empty.tlq"), "");
    // A sound SQLite database, so it passes the format check and fails only for want of the
    // PROJECT table.
    run_sql(dir.path("other.db"), {"CREATE TABLE T (A TEXT)"});

    struct Case {
        const char* file;
        const char* message_part;
    };
    const Case cases[] = {
        {"missing.tlq", "does not exist"},
        {"notes.tlq", "is not a Tessaline project file"},
        {"empty.tlq", "is not a Tessaline project file"},
        {"old.tlq", "Tessaline keeps its projects in SQLite and cannot open that format"},
        {"other.db", "has no PROJECT table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Session session = make_session();
        session.ProjectDbPath = dir.path(c.file).toStdString();
        const auto r = open_project_connections(session);
        EXPECT_FALSE(r);
        EXPECT_NE(r.message().find(c.message_part), std::string::npos) << r.message();
        // The message alone is not enough: a connection opened before the refusal must be closed
        // again.
        EXPECT_FALSE(any_connection_open(session));
    }
}
