#include "reports/core/template_layout.h"

// TR55_REPORT.xlsr: the header labels and the date cell. The report's own blocks are laid out with
// its writer.

namespace reports {

namespace {

using S = LabelStyle;

constexpr Label kLabels[] = {
    {"A1", "Project:", S::Bold},
    {"H2", "Date:", S::Bold},
    {"A9", "TR-55 REPORT", S::Title},
};

constexpr std::string_view kValueCells[] = {"B1", "I2"};
constexpr std::string_view kDateCells[] = {"I2"};

}  // namespace

const TemplateLayout& tr55_report_layout()
{
    static const TemplateLayout layout{.file_name = "TR55_REPORT.xlsr",
                                       .sheet_name = "TR-55",
                                       .title = "TR-55 Report",
                                       .labels = kLabels,
                                       .value_cells = kValueCells,
                                       .date_cells = kDateCells,
                                       .print_area = "A1:I46",
                                       .landscape = false};
    return layout;
}

}  // namespace reports
