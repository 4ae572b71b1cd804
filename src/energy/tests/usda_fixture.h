#pragma once

// A project whose program folder holds a USDACOEFF.rdb made by the test, with
// stated fixture coefficients (not published values) for the 36-in diameter.

#include "project/store/connections.h"
#include "project_fixture.h"

#include <gtest/gtest.h>

namespace usda_testing {

inline const QStringList kUsdaTable{
    "CREATE TABLE USDACOEFF (DIA TEXT PRIMARY KEY, A1 TEXT, B1 TEXT, C1 TEXT, D1 TEXT, E1 TEXT, "
    "A2 TEXT, B2 TEXT, C2 TEXT, D2 TEXT, E2 TEXT)",
    "INSERT INTO USDACOEFF VALUES ('36', '-0.00002', '0.01', '0.21', '8', '-10', '0', '0.012', '0.26', '6', '-5')"};

// An open project; `program_dir` holds the reference databases (empty: the shipped ones).
struct UsdaProject {
    testing_support::TempDir dir;
    project::Session session = project_testing::make_session();

    explicit UsdaProject(const QString& program_dir = {}, const char* units = "ENGLISH")
    {
        session.ProjectDbPath = dir.path("p.tlq").toStdString();
        session.UnitSystem = units;
        project_testing::make_project(session, dir.path("p.tlq"));
        if (!program_dir.isEmpty()) session.ProgramDir = program_dir.toStdString();
        EXPECT_TRUE(project::open_project_connections(session));
    }
    ~UsdaProject() { project::close_project(session); }
};

}  // namespace usda_testing
