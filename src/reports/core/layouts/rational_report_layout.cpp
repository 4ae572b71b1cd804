#include "reports/core/template_layout.h"

// RATIONAL_REPORT.xlsr: the header labels and the date cell. The report's own blocks are laid
// out with its writer.

namespace reports {

namespace {

using S = LabelStyle;

constexpr Label kLabels[] = {
    {"A1", "Project:", S::Bold},
    {"H2", "Date:", S::Bold},
    {"A4", "NOAA Station:", S::Bold},  // the writer empties it outside the NOAA era
    {"A9", "RATIONAL METHOD REPORT", S::Title},
};

constexpr std::string_view kValueCells[] = {"B1", "I2"};
constexpr std::string_view kDateCells[] = {"I2"};

}  // namespace

const TemplateLayout& rational_report_layout()
{
    static const TemplateLayout layout{.file_name = "RATIONAL_REPORT.xlsr",
                                       .sheet_name = "Rational Method",
                                       .title = "Rational Method Report",
                                       .labels = kLabels,
                                       .value_cells = kValueCells,
                                       .date_cells = kDateCells,
                                       .print_area = "A1:I46",
                                       .landscape = false};
    return layout;
}

}  // namespace reports
