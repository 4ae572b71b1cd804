#include "reports/core/drainage_report_cells.h"

#include "common/number_text.h"
#include "hydrology/core/flow_tab_rules.h"
#include "hydrology/core/storms.h"
#include "reports/core/report_cells.h"

namespace reports {

void write_drainage_header(xlsx::Sheet& sheet, const DrainageReportInput& input)
{
    const ProjectValues& p = input.project;
    sheet.set_text("B1", p.name);
    sheet.set_text("B2", p.state);
    sheet.set_text("B3", input.culvert_number);
    sheet.set_text("D2", p.county);
    sheet.set_text("B5", p.location);
    sheet.set_text("I6", p.unit_system);
    sheet.set_text("F1", p.designer);  // F1:I1, right-aligned
    sheet.set_date("I2", input.today.year, input.today.month, input.today.day);
}

void write_culvert_discharges(xlsx::Sheet& sheet, const culvert::CulvertRecord& r, int first_row)
{
    using C = culvert::CulvertColumn;
    struct Level {
        int index;  // 0 design, 1 maximum, 2 check
        C storm, discharge;
    };
    constexpr Level kRows[] = {
        {0, C::DSTORMFREQ, C::DESIGNDISCHARGE}, {1, C::MSTORMFREQ, C::MAXQ}, {2, C::CSTORMFREQ, C::CHECKQ}};
    // A figure the method computed is named by its method, which the narrow column holds whole.
    const char* method = r[C::DISCHARGEVAL] == "CTR" ? "TR-55" : "Rational";
    for (int i = 0; i < 3; ++i) {
        const Level& level = kRows[i];
        const int row = first_row + i;
        sheet.set_auto(cell('D', row), r[level.storm]);
        sheet.set_auto(cell('E', row), r[level.discharge]);
        // No discharge (an empty box or 0) has no source to name, but for the method's own 0.00
        // of a storm whose rainfall is at or below the initial abstraction.
        const auto discharge = common::parse_number(r[level.discharge]);
        const auto storm = level.index == 2 ? std::optional<int>(0) : hydrology::storm_index(r[level.storm]);
        const std::string* computed = storm ? &r[hydrology::kDischargeColumns[std::size_t(*storm)]] : nullptr;
        const bool method_zero = discharge && *discharge == 0.0 && computed &&
                                 storm_result_computed(r, *storm, *computed) &&
                                 common::parse_number(*computed) == 0.0;
        if (method_zero)
            sheet.set_text(cell('F', row), method);
        else if (!discharge || *discharge <= 0.0)
            sheet.clear(cell('F', row));
        else
            sheet.set_text(cell('F', row), hydrology::typed_discharge(r, level.index) ? "typed" : method);
    }
}

bool method_computed(std::string_view text)
{
    const auto value = common::parse_number(text);
    return value && *value > 0.0;
}

void write_method_figure(xlsx::Sheet& sheet, std::string_view cell, std::string_view text, std::string_view unit_cell)
{
    if (method_computed(text)) {
        sheet.set_auto(cell, text);
        return;
    }
    sheet.set_text(cell, kNotComputed);
    if (!unit_cell.empty()) sheet.clear(unit_cell);
}

namespace {

template <class Computed>
void write_six_storms(xlsx::Sheet& sheet, int row, const culvert::CulvertRecord& record,
                      const std::array<culvert::CulvertColumn, 6>& columns, Computed computed)
{
    bool any = false;
    for (int k = 0; k < 6; ++k) {
        const std::string& text = record[columns[std::size_t(k)]];
        const std::string at = cell(char('D' + k), row);
        if (computed(k, text)) {
            sheet.set_auto(at, text);
            any = true;
        } else {
            sheet.clear(at);
        }
    }
    if (any) return;
    // One cell across the six storms, so the words read whole over the framed columns.
    sheet.set_text(cell('D', row), kNotComputed);
    sheet.merge_cells(cell('D', row) + ":" + cell('I', row));
}

}  // namespace

void write_storm_row(xlsx::Sheet& sheet, int row, const culvert::CulvertRecord& record,
                     const std::array<culvert::CulvertColumn, 6>& columns)
{
    write_six_storms(sheet, row, record, columns, [](int, const std::string& text) { return method_computed(text); });
}

bool storm_result_computed(const culvert::CulvertRecord& record, int k, std::string_view figure)
{
    return k >= 0 && k < hydrology::kStormCount &&
           method_computed(record[hydrology::kRainfallColumns[std::size_t(k)]]) &&
           hydrology::storm_figure_computed(figure);
}

void write_storm_results(xlsx::Sheet& sheet, int row, const culvert::CulvertRecord& record,
                         const std::array<culvert::CulvertColumn, 6>& columns)
{
    write_six_storms(sheet, row, record, columns,
                     [&](int k, const std::string& text) { return storm_result_computed(record, k, text); });
}

TcSegments::TcSegments(const culvert::CulvertRecord& record, std::vector<std::string> fields1,
                       std::vector<std::string> fields2, const std::array<Segment, 2>& on_tc1,
                       const std::array<Segment, 3>& on_tc2)
    : tc1{&record[culvert::CulvertColumn::TCSTR1], std::move(fields1)},
      tc2{&record[culvert::CulvertColumn::TCSTR2], std::move(fields2)},
      all{{{on_tc1[0], tc1}, {on_tc1[1], tc1}, {on_tc2[0], tc2}, {on_tc2[1], tc2}, {on_tc2[2], tc2}}}
{
}

void write_tc_segments(xlsx::Sheet& sheet, const TcSegments& segments)
{
    for (const auto& [segment, fields] : segments.all)
        write_tc_segment(sheet, segment, *fields.packed, fields.fields);
}

bool time_of_concentration_computed(const culvert::CulvertRecord& record, double default_tc,
                                    const TcSegments& segments)
{
    using C = culvert::CulvertColumn;
    for (const auto& [segment, fields] : segments.all)
        if (segment.travel_time_field < int(fields.fields.size()) &&
            method_computed(fields.fields[std::size_t(segment.travel_time_field)]))
            return true;
    const auto tc = common::parse_number(record[C::TC]);
    if (tc && *tc != default_tc) return true;
    for (int k = 0; k < hydrology::kStormCount; ++k)
        if (storm_result_computed(record, k, record[hydrology::kDischargeColumns[std::size_t(k)]])) return true;
    return false;
}

void write_tc_segment(xlsx::Sheet& sheet, const Segment& segment, const std::string& packed,
                      const std::vector<std::string>& fields)
{
    if (packed.empty()) return;
    const auto field = [&](int index) -> const std::string* {
        return index < int(fields.size()) ? &fields[std::size_t(index)] : nullptr;
    };
    if (const std::string* time = field(segment.travel_time_field))
        if (const auto minutes = common::parse_number(*time); minutes && *minutes == 0) return;
    for (const SegmentCell& c : segment.cells) {
        const std::string* text = field(c.field);
        if (!text) continue;
        const auto ratio = c.ratio_in_percent ? common::parse_number(*text) : std::nullopt;
        if (c.text)
            sheet.set_text(cell(c.column, segment.row), *text);
        else if (ratio)
            set_fixed(sheet, cell(c.column, segment.row), 100 * *ratio, kPercentSlopeDecimals);
        else
            sheet.set_auto(cell(c.column, segment.row), *text);
    }
}

}  // namespace reports
