#pragma once

// What every report writer takes besides its own data: the open project's
// identity and units, and the day the report is written.

#include "project/core/release.h"

#include <optional>
#include <string>
#include <string_view>

namespace reports {

struct ProjectValues {
    std::string name;          // PROJECT_NAME
    std::string state;         // STATE
    std::string county;        // COUNTY
    std::string location;      // LOCATION
    std::string noaa_station;  // NOAA_STATION, meaningful in the NOAA era only
    std::string designer;      // DESIGNER
    std::string unit_system;   // UNITS: "ENGLISH" or "METRIC", written as it stands
    std::string major_release; // MAJOR_RELEASE: "2.1" marks the NOAA-station era
};

struct ReportDate {
    int year = 1900;
    int month = 1;
    int day = 1;
};

// Whether the project names a NOAA precipitation-frequency station (by its release).
inline bool is_noaa_era(const ProjectValues& values) { return project::is_noaa_era(values.major_release); }

// The culvert reports' refusal when there is nothing to report.
inline constexpr std::string_view kNoCulvertInformation = "No Culvert Information to display on the Report!";

// The name of a discharge method in the drainage reports' refusal: "INPUT METHOD" for "INP",
// "RATIONAL METHOD" for "CRM", "TR55 METHOD" for anything else.
std::string_view discharge_method_name(std::string_view discharge_method);

// The drainage reports' refusal of a culvert whose discharge another method computed:
// none when DISCHARGEVAL is `wanted` ("CRM" for the Rational Method report, "CTR" for TR-55).
std::optional<std::string> discharge_method_refusal(std::string_view discharge_method, std::string_view wanted);

}  // namespace reports
