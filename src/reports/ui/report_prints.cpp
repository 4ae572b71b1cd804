#include "reports/ui/report_prints.h"

#include "project/store/session.h"
#include "reports/core/template_layout.h"
#include "reports/ui/report_frame.h"

namespace reports {

std::optional<std::string> print_outlet_protection_report(project::Session& session, platform::UiServices& ui,
                                                          const BoxTexts& needs, const BoxTexts& dissipator,
                                                          const energy::ReportSelectionFlags& flags)
{
    OutletProtectionInput input;
    input.flags = flags;
    input.project = project_values(session);
    input.SizeUnitsPerLength = session.UnitConstants.SizeUnitsPerLength;
    input.needs = needs;
    input.dissipator = dissipator;
    const ReportRequest request{outlet_protection_template(flags), kOutletProtectionDialog, StartFolder::LastFolder,
                                true, false};
    return write_report(session, ui, request,
                        [&input](xlsx::Sheet& sheet) { write_outlet_protection_report(sheet, input); });
}

std::optional<std::string> print_rcn_summary_report(project::Session& session, platform::UiServices& ui,
                                                    const std::string& culvert_number,
                                                    const hydrology::RcnSummary& summary)
{
    RcnSummaryInput input;
    input.project = project_values(session);
    input.Culvert_Number = culvert_number;
    input.lines = summary.lines;
    input.wt_RCN = summary.weighted_rcn;
    input.TotalAREA = summary.total_area;
    input.today = today();
    const ReportRequest request{rcn_summary_layout().file_name, kRcnReportDialog, StartFolder::ProgramFolder, false,
                                true};
    return write_report(session, ui, request, [&input](xlsx::Sheet& sheet) { write_rcn_summary_report(sheet, input); });
}

}  // namespace reports
