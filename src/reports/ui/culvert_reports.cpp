#include "reports/ui/culvert_reports.h"

#include <QDate>

#include "culvert/core/culvert_record.h"
#include "culvert/store/culvert_store.h"
#include "platform/ui/ui_services.h"
#include "project/store/session.h"
#include "reports/core/culvert_report.h"
#include "reports/core/rational_report.h"
#include "reports/core/tr55_report.h"
#include "reports/ui/report_frame.h"

namespace reports {
namespace {

using C = culvert::CulvertColumn;
using DrainageWriter = void (*)(xlsx::Sheet&, const DrainageReportInput&);

// The selected culvert's row, once it exists and its discharge was computed by the report's
// method; every refusal has been shown.
std::optional<culvert::CulvertRecord> drainage_culvert(const project::Session& session, platform::UiServices& ui,
                                                       std::string_view method)
{
    const culvert::LoadedCulvert loaded = culvert::load_culvert(session, session.SelectedCulvertNumber);
    if (!loaded.outcome) {
        ui.tell(loaded.outcome.message(), platform::Icon::Warning);
        return std::nullopt;
    }
    if (!loaded.record) {
        ui.tell(std::string(culvert::kNoCulvertInformation), platform::Icon::Information);
        return std::nullopt;
    }
    if (const auto refusal = discharge_method_refusal((*loaded.record)[C::DISCHARGEVAL], method)) {
        ui.tell(*refusal, platform::Icon::Warning);
        return std::nullopt;
    }
    return loaded.record;
}

void drainage_report(project::Session& session, platform::UiServices& ui, std::string_view method,
                     const TemplateLayout& layout, DrainageWriter writer)
{
    auto record = drainage_culvert(session, ui, method);
    if (!record) return;
    const DrainageReportInput input{project_values(session), session.SelectedCulvertNumber, std::move(*record), today()};
    const ReportRequest request{.template_name = layout.file_name, .dialog = kCulvertReportDialog};
    write_report(session, ui, request, [&](xlsx::Sheet& sheet) { writer(sheet, input); });
}

}  // namespace

ProjectValues project_values(const project::Session& session)
{
    return {session.ProjectName,     session.ProjectState,       session.ProjectCounty,
            session.ProjectLocation, session.ProjectNoaaStation, session.ProjectDesigner,
            session.UnitSystem,      session.DbMajorRelease};
}

ReportDate today()
{
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

void culvert_report(project::Session& session, platform::UiServices& ui, const SolvedCulvert& culvert)
{
    CulvertReportInput input;
    input.project = project_values(session);
    input.record = culvert_record_from_columns(culvert.record);
    input.results = culvert.results;
    input.broken_back_length = culvert.broken_back_length;
    input.last_culvert_index = culvert.last_culvert_index;
    input.levels = culvert.levels;
    input.today = today();
    const ReportRequest request{.template_name = culvert_report_template(input.record[C::CULVERT_TYPE]),
                                .dialog = kCulvertReportDialog};
    write_report(session, ui, request, [&](xlsx::Sheet& sheet) { write_culvert_report(sheet, input); });
}

void rational_method_report(project::Session& session, platform::UiServices& ui)
{
    session.SubAreaCount = kSubAreaCount;
    drainage_report(session, ui, "CRM", rational_report_layout(), write_rational_report);
}

void tr55_report(project::Session& session, platform::UiServices& ui)
{
    drainage_report(session, ui, "CTR", tr55_report_layout(), write_tr55_report);
}

}  // namespace reports
