/*
 * Turns the layout tables into unit texts, cell references and the list of templates. To label a
 * sheet, write_unit_labels passes each entry to unit_label_text, which gets the unit from
 * unit_label and sets it into the caption.
 */
#include "reports/core/template_layout.h"

#include "common/unit_constants.h"
#include "platform/xlsx/workbook.h"

#include <array>

namespace reports {

std::string_view unit_label(UnitKind kind, std::string_view unit_system)
{
    const bool english = common::is_english(unit_system);
    switch (kind) {
    case UnitKind::Length: return english ? "ft" : "m";
    case UnitKind::Discharge: return english ? "cfs" : "cms";
    case UnitKind::Velocity: return english ? "fps" : "m/s";
    case UnitKind::Shear: return english ? "psf" : "Pa";
    case UnitKind::BarrelSize: return english ? "in" : "mm";
    case UnitKind::Area: return english ? "Ac" : "Ha";
    case UnitKind::DrainageArea: return english ? "sq mi" : "sq km";
    case UnitKind::Depth: return english ? "in" : "mm";
    case UnitKind::Intensity: return english ? "in/hr" : "mm/hr";
    case UnitKind::GrainSize: return english ? "ft" : "mm";
    case UnitKind::Slope: return english ? "ft/ft" : "m/m";
    }
    // Reached only by a value that is none of the enumerators; a new kind needs its own case above
    // or its label comes out empty.
    return {};
}

std::string unit_label_text(const UnitLabel& label, std::string_view unit_system)
{
    const std::string_view unit = unit_label(label.kind, unit_system);
    // An empty caption becomes "{}", so the same replacement yields the bare unit. "Road Length
    // ({}):" gives "Road Length (m):" for METRIC; only the first "{}" is replaced.
    std::string text(label.caption.empty() ? std::string_view("{}") : label.caption);
    if (const auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, unit);
    return text;
}

std::span<const TemplateLayout* const> all_template_layouts()
{
    // Static because the returned span only points into this array. The size must match the
    // entries: a larger one would leave null pointers at the end.
    static const std::array<const TemplateLayout*, 7> layouts = {
        &culvert_report_layout(), &culvert_report_mcc_layout(), &rational_report_layout(),
        &tr55_report_layout(),    &rcn_summary_layout(),        &outlet_protection_layout(),
        &outlet_protection_all_layout(),
    };
    return layouts;
}

std::vector<xlsx::CellRef> cells_of(std::span<const std::string_view> cells_and_ranges)
{
    std::vector<xlsx::CellRef> out;
    for (const auto name : cells_and_ranges) {
        const auto colon = name.find(':');
        // Without a colon the whole name is parsed, and the cell then serves as both corners of a
        // one-cell range.
        const auto first = xlsx::parse_cell(name.substr(0, colon));
        const auto last = colon == std::string_view::npos ? first : xlsx::parse_cell(name.substr(colon + 1));
        // A name that does not parse is skipped silently, and the rest of the list still counts.
        if (!first || !last) continue;
        // "B11:C12" gives B11, C11, B12, C12. Corners must run from top left to bottom right; a
        // reversed range yields no cells.
        for (int r = first->row; r <= last->row; ++r)
            for (int c = first->column; c <= last->column; ++c) out.push_back({r, c});
    }
    return out;
}

void write_unit_labels(xlsx::Sheet& sheet, const TemplateLayout& layout, std::string_view unit_system)
{
    for (const auto& u : layout.unit_labels) sheet.set_text(u.cell, unit_label_text(u, unit_system));
}

}  // namespace reports
