#include "reports/core/template_layout.h"

// CULVERT_REPORTMCC.xlsr: the header labels and the date cell. The report's own blocks are laid out with
// its writer.

namespace reports {

namespace {

using S = LabelStyle;

constexpr Label kLabels[] = {
    {"A1", "Project:", S::Bold},
    {"U2", "Date:", S::Bold},
    {"A4", "NOAA Station:", S::Bold},  // the writer empties it outside the NOAA era
    {"A9", "CULVERT REPORT: MULTIPLE CULVERTS", S::Title},
};

constexpr std::string_view kValueCells[] = {"B1", "V2"};
constexpr std::string_view kDateCells[] = {"V2"};

}  // namespace

const TemplateLayout& culvert_report_mcc_layout()
{
    static const TemplateLayout layout{.file_name = "CULVERT_REPORTMCC.xlsr",
                                       .sheet_name = "Culvert Report",
                                       .title = "Culvert Report, Multiple Culverts",
                                       .labels = kLabels,
                                       .value_cells = kValueCells,
                                       .date_cells = kDateCells,
                                       .print_area = "A1:W100",
                                       .landscape = true};
    return layout;
}

}  // namespace reports
