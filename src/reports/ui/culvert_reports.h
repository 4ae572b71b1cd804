#pragma once

// The culvert report of the results window and the Rational Method and TR-55 reports of the
// culvert catalogue: their checks, then the report frame with the culvert dialog texts,
// starting in LastFolder (which they leave as it was).

#include <map>
#include <string>

#include "engine/core/solve_context.h"
#include "reports/core/report_values.h"

namespace platform {
class UiServices;
}
namespace project {
struct Session;
}

namespace reports {

// The open project's values and today's date, as the writers take them.
ProjectValues project_values(const project::Session& session);
ReportDate today();

// What the culvert report takes from the results window's last solve.
struct SolvedCulvert {
    std::map<std::string, std::string> record;   // the culvert record, with the solve's write-backs
    std::map<std::string, std::string> results;  // the result boxes' texts by key
    double broken_back_length = 0;
    int last_culvert_index = 0;
    std::array<engine::LevelFigures, 3> levels{};  // by level: 0 Design, 1 Max, 2 Check
};

void culvert_report(project::Session& session, platform::UiServices& ui, const SolvedCulvert& culvert);

// The reports of the culvert that the catalogue selected (Session::SelectedCulvertNumber).
void rational_method_report(project::Session& session, platform::UiServices& ui);
void tr55_report(project::Session& session, platform::UiServices& ui);

}  // namespace reports
