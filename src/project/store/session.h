#pragma once

// The shared state of one run of the program: the open project's path,
// identity and details, the unit system and its constants, the connections to
// the project file and the reference databases, and the values that one
// window hands to the next. Created once at start-up and passed to whatever
// needs it. Nothing in it is saved between runs.

#include "common/unit_constants.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace project {

enum class Connection { Project, RainDepth, RainIntensity, UsdaCoeff };

struct Session {
    Session();

    // --- Project values, copied from the PROJECT row -------------------------
    std::string ProjectDbPath;       // the open project file, as chosen in the dialog
    std::string ProjectId;           // PROJECT_ID
    std::string ProjectName;         // PROJECT_NAME; empty means no project is open
    std::string ProjectState;        // STATE
    std::string ProjectLocation;     // LOCATION
    std::string ProjectCounty;       // COUNTY
    std::string ProjectNoaaStation;  // NOAA_STATION (meaningful in the NOAA era only)
    std::string ProjectDesigner;     // DESIGNER
    std::string ProjectProductName;  // PRODUCT_NAME, "TESSALINEVA" for our files
    std::string UnitSystem;          // UNITS: "ENGLISH" or "METRIC"
    std::string DbMajorRelease;      // MAJOR_RELEASE as text
    std::string DbMajorReleaseCopy;  // MAJOR_RELEASE again, for the numeric test
    std::string DbMinorRelease;      // MINOR_RELEASE as the shortest text of its number
    bool ProjectRecordExists = false;
    // The project is opened for viewing only: nothing is written into it.
    bool ProjectReadOnly = false;
    // Why, as a clause for the notice ("it was saved by a newer release of
    // Tessaline (3.0)"); empty when the user may not write the file or its folder.
    std::string ProjectReadOnlyReason;
    // The lock file that marks the project as open in this copy of the program
    // (project/store/project_lock.h); empty while this copy holds none.
    std::string ProjectLockFile;
    std::string ProjectLockText;  // what this copy wrote into it
    // The project file itself, held open with an operating-system lock while
    // this copy has it open for writing, so that a second copy on this computer
    // is told whatever name (a hard link) it opens the file by. Closed when the
    // last holder lets go.
    std::shared_ptr<const int> ProjectFileHold;

    // --- The program's release, set when the main window loads ---------------
    std::string ProgramMajorRelease;
    std::string ProgramMinorRelease;
    std::string ProgramReleaseDate;
    void set_program_release();

    // --- Files and connections ------------------------------------------------
    std::string ProgramDir;       // the folder that holds the template and reference databases
    std::string RainDepthDbPath;
    std::string UsdaCoeffDbPath;
    std::vector<std::string> CountyList;       // county era: depth database's counties
    std::vector<std::string> NoaaCountyList;   // NOAA era: counties
    std::vector<std::string> NoaaStationList;  // NOAA era: stations

    // The name of this session's connection of the given kind (each session
    // has its own, so that tests can hold several at once).
    std::string connection_name(Connection which) const;

    // --- Units ----------------------------------------------------------------
    common::UnitConstants UnitConstants{};

    // --- Hand-over values between windows -------------------------------------
    std::string SelectedCulvertNumber;
    std::string CulvertWindowMode;  // "add", "view" or "edit"
    std::string OldCulvertNumber;
    std::string RenumberResult;     // empty means cancelled
    bool CatalogueClosed = false;
    int CurrentBarrelRow = 0;
    int SubAreaCount = 0;
    std::string NumberFormat;
    std::string LastFolder;         // folder of the project last created or opened; the file dialogs
                                    // start there (project/store/start_folder.h)
    double IntensityTc = 0.0;
    std::string StandardDiameter;
    double CrossingFlowArea = 0.0;

    // --- Rainfall of the 2-, 5-, 10-, 25-, 50- and 100-year storms -------------
    std::array<double, 6> RainfallValues{};

private:
    int serial_;
};

// Writes every unit constant from UnitSystem: English only for exactly
// "ENGLISH", metric for anything else.
void set_unit_constants(Session& session);

// The counties of the open project's rainfall data: the NOAA era's list, or the
// county era's.
const std::vector<std::string>& project_county_list(const Session& session);

}  // namespace project
