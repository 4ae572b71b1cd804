#pragma once

// The steps every report writer shares: ask for the report file through the save dialog, refuse
// an empty name, ask before replacing a file, fill a copy of the template held in memory, save it
// to the chosen file and hand it to the desktop's spreadsheet program.
//
// The template is read from the program's folder before the dialog is shown, so a missing
// template is reported without asking for a file. The workbook is written to a temporary file
// beside the chosen one and renamed over it only when complete: a failure leaves an existing
// file as it was.

#include "platform/xlsx/workbook.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class UiServices;
}
namespace project {
struct Session;
}

namespace reports {

// The save dialog's filter (the dialog's own form) and title.
struct ReportDialogTexts {
    std::string_view filter;
    std::string_view title;
};

// Culvert, Rational Method and TR-55 reports.
inline constexpr ReportDialogTexts kCulvertReportDialog{"Culvert Report files (*.xlsx)",
                                                        "Enter New File Name for Culvert Report"};
// Curve-number summary.
inline constexpr ReportDialogTexts kRcnReportDialog{"RCN Report files (*.xlsx)", "Enter New File Name for RCN Report"};
// Outlet-protection report.
inline constexpr ReportDialogTexts kOutletProtectionDialog{"OUTLET PROTECTION files (*.xlsx)",
                                                           "Enter New File Name for OUTLET PROTECTION"};

inline constexpr std::string_view kNoFileNameMessage = "No File Name selected!";
inline constexpr std::string_view kOverwriteQuestion = "File Already Exists!   Overwrite?";

enum class StartFolder {
    LastFolder,     // LastFolder, else the program's folder
    ProgramFolder,  // always the program's folder; LastFolder is neither read nor changed
};

struct ReportRequest {
    std::string_view template_name;  // "OUTLETPROTECTION.xlsr", in the program's folder
    ReportDialogTexts dialog;
    StartFolder start = StartFolder::LastFolder;
    bool remember_folder = false;       // LastFolder := the chosen file's folder
    bool system_modal_failures = false; // failure messages are modal to the whole system
};

// Fills the cells of the template's first sheet.
using FillCells = std::function<void(xlsx::Sheet&)>;

// Runs the steps; the path of the saved report, or none when the user gave no name, declined to
// replace a file, or the report could not be made (each case has told the user).
std::optional<std::string> write_report(project::Session& session, platform::UiServices& ui,
                                        const ReportRequest& request, const FillCells& fill);

// The folder the save dialog starts in (exposed for the tests): LastFolder or the program's
// folder as the request says; when that folder cannot be written to, the user's documents folder.
std::string report_start_folder(const project::Session& session, StartFolder start);

}  // namespace reports
