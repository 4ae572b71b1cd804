#pragma once

// The two reports printed from other subsystems' windows, run through the report frame: the
// outlet-protection report of the energy-dissipator window and the curve-number summary of the
// summary window. The windows hand over their box texts; the project values come from the session
// (project_values and today of culvert_reports.h).

#include "reports/core/outlet_protection_report.h"
#include "reports/core/rcn_summary_report.h"
#include "reports/ui/culvert_reports.h"

#include <optional>
#include <string>

namespace platform {
class UiServices;
}
namespace project {
struct Session;
}

namespace reports {

// Template by the flags, dialog from LastFolder (which it then moves to the chosen file's
// folder), the cells, C1 active, saved and opened. The saved path, or none.
std::optional<std::string> print_outlet_protection_report(project::Session& session, platform::UiServices& ui,
                                                          const BoxTexts& needs, const BoxTexts& dissipator,
                                                          const energy::ReportSelectionFlags& flags);

// The summary's lines and totals as the window shows them; the dialog always starts in the
// program's folder and its failures are told system-modal. The saved path, or none.
std::optional<std::string> print_rcn_summary_report(project::Session& session, platform::UiServices& ui,
                                                    const std::string& culvert_number,
                                                    const hydrology::RcnSummary& summary);

}  // namespace reports
