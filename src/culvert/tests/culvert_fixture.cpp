/*
 * Creates a project file in a temporary directory, opens its connections and runs the caller's
 * SQL, so that a store test starts from known rows. Setup, queries and the closing destructor all
 * go through the one session member. Failures are recorded with EXPECT, which does not stop the
 * test, so a failed setup shows up first and the later checks still run.
 */
#include "culvert_fixture.h"

#include "platform/db/database.h"
#include "project/store/connections.h"
#include "project/store/project_file.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace culvert_testing {

CulvertProject::CulvertProject(const QStringList& sql)
{
    session.ProgramDir = testing_support::runtime_dir().toStdString();
    session.set_program_release();
    path = dir.path("culverts.tlq");
    // Opening the connections gets nothing but the session, so the path has to be in it by then.
    session.ProjectDbPath = path.toStdString();
    const auto created = project::create_project_file(session, path);
    EXPECT_TRUE(created) << created.message();
    const auto opened = project::open_project_connections(session);
    EXPECT_TRUE(opened) << opened.message();
    run(sql);
}

CulvertProject::~CulvertProject() { project::close_project(session); }

void CulvertProject::run(const QStringList& sql)
{
    const QSqlDatabase db = project::database(session, project::Connection::Project);
    for (const QString& statement : sql) {
        const auto r = platform::exec(db, statement);
        EXPECT_TRUE(r) << statement.toStdString() << ": " << r.message();
    }
}

std::string CulvertProject::text(const QString& sql)
{
    QSqlQuery q(project::database(session, project::Connection::Project));
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    QStringList rows;
    while (q.next()) rows << q.value(0).toString();
    return rows.join('|').toStdString();
}

std::string CulvertProject::numbers()
{
    // Joining text with NULL by || gives NULL, so without ifnull a row lacking the second value
    // would lose its number too.
    return "CULVERT " + text("SELECT CULVERT_NUMBER FROM CULVERT ORDER BY 1") + "; RESULTS " +
           text("SELECT CULVERT_NUMBER || ':' || ifnull(DQD, '') FROM CULVERT_RESULTS ORDER BY 1") + "; ENERGY " +
           text("SELECT ECULVERT_NUMBER || ':' || ifnull(BED_MATL, '') FROM ENERGY ORDER BY 1");
}

culvert::CulvertRecord distinct_record(const std::string& number, const std::string& tag)
{
    culvert::CulvertRecord r;
    for (std::size_t i = 0; i < culvert::kCulvertColumnCount; ++i)
        r[static_cast<culvert::CulvertColumn>(i)] = tag + std::to_string(i);
    // Comes after the loop, which has put the tag and an index into this column as well.
    r[culvert::CulvertColumn::CULVERT_NUMBER] = number;
    return r;
}

}  // namespace culvert_testing
