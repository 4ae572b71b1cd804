#pragma once

// A culvert-window project of the NOAA era whose rainfall databases are the
// fixture ones (hydrology/tests/rainfall_fixture.h), at the given station.

#include "culvert_window_fixture.h"
#include "project/store/connections.h"
#include "rainfall_fixture.h"

namespace input_testing {

struct RationalProject : WindowProject {
    explicit RationalProject(const char* station = hydrology_testing::kFullStation, const char* units = "ENGLISH")
        : WindowProject({}, units)
    {
        hydrology_testing::make_rainfall_databases(program.root());
        session.ProgramDir = program.root().toStdString();
        session.DbMajorRelease = "2.1";
        session.ProjectNoaaStation = station;
        const auto opened = project::open_noaa_rainfall_databases(session);
        EXPECT_TRUE(opened) << opened.message();
    }
    testing_support::TempDir program;
};

}  // namespace input_testing
