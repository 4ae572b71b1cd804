#include "reports/core/outlet_protection_report.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/text_map.h"
#include "common/unit_constants.h"
#include "energy/core/outlet_flow.h"
#include "reports/core/report_cells.h"
#include "reports/core/layouts/outlet_protection_layout.h"
#include "reports/core/template_layout.h"

#include <algorithm>

namespace reports {

namespace op = outlet_protection;

std::string_view outlet_protection_template(const energy::ReportSelectionFlags& flags)
{
    return flags.PrintAllMethods ? outlet_protection_all_layout().file_name : outlet_protection_layout().file_name;
}

namespace {

bool is_text_cell(std::string_view cell)
{
    return std::find(op::kTextCells.begin(), op::kTextCells.end(), cell) != op::kTextCells.end();
}

// A box text into its cell: identifiers and verdicts always as text, quantities as numbers when
// they read as one.
// The unit cell beside a value cell: column F beside E, J beside I.
std::string unit_cell_of(std::string_view cell)
{
    std::string unit(cell);
    if (!unit.empty()) unit[0] = unit[0] == 'E' ? 'F' : unit[0] == 'I' ? 'J' : unit[0];
    return unit;
}

void write_box(xlsx::Sheet& sheet, const op::BoxCell& c, const energy::BoxTexts& boxes)
{
    const std::string& text = common::text_or_empty(boxes, c.box);
    if (is_text_cell(c.cell)) {
        sheet.set_text(c.cell, text);
        return;
    }
    if (!text.empty()) {
        sheet.set_auto(c.cell, text);
        return;
    }
    // A figure that was not computed stands without its unit: the needs block's figures say
    // "not computed"; a method's empty box is explained by the method's note.
    sheet.clear(unit_cell_of(c.cell));
    if (std::find(op::kComputedNeedsCells.begin(), op::kComputedNeedsCells.end(), c.cell) !=
        op::kComputedNeedsCells.end())
        sheet.set_text(c.cell, op::kNotComputed);
    else
        sheet.set_auto(c.cell, text);
}

bool flag_of(const energy::ReportSelectionFlags& f, op::Method m)
{
    switch (m) {
    case op::Method::Duvi: return f.PrintDuvi;
    case op::Method::Usda: return f.PrintUsda;
    case op::Method::RiprapBasin: return f.PrintRiprapBasin;
    case op::Method::UsbrTypeVI: return f.PrintUsbrTypeVI;
    case op::Method::ContraCosta: return f.PrintContraCosta;
    }
    return false;
}

// The USDA method gave no design: its four result boxes are empty.
bool no_usda_design(const energy::BoxTexts& dissipator)
{
    return std::all_of(op::kUsdaCells.begin(), op::kUsdaCells.end(),
                       [&](const op::BoxCell& c) { return common::text_or_empty(dissipator, c.box).empty(); });
}

// In place of the captions and units of the empty boxes, the words that say why.
void write_usda_note(xlsx::Sheet& sheet, const energy::BoxTexts& dissipator)
{
    const std::string& why = common::text_or_empty(dissipator, energy::kUsdaNote);
    sheet.set_text(op::kUsdaNoteCell,
                   "No design by this method. " +
                       (why.empty() ? std::string("The designs had not been computed when the report was printed.") : why));
    for (const auto cell : op::kUsdaDesignCaptions) sheet.clear(cell);
}

// The discharge is named by its level. Where part of the level's discharge goes over the road,
// the discharge shown is the barrels' share: it is named so, and the level's own discharge
// stands below it.
void write_level_discharge(xlsx::Sheet& sheet, const OutletProtectionInput& input)
{
    const std::string& level = common::text_or_empty(input.needs, op::kLevelBox);
    if (level.empty()) return;
    sheet.set_text(op::kDischargeCaptionCell, level + std::string(op::kDischargeCaption));
    const std::string& level_text = common::text_or_empty(input.needs, op::kLevelDischargeBox);
    if (!energy::barrels_carry_part(level_text, common::text_or_empty(input.needs, "E_Discharge"))) return;
    sheet.set_text(op::kDischargeCaptionCell, level + std::string(op::kBarrelsDischargeCaption));
    sheet.set_text(op::kLevelDischargeCaptionCell, level + " Level Discharge");
    sheet.set_auto(op::kLevelDischargeCell, level_text);
    sheet.set_text(op::kLevelDischargeUnitCell, unit_label(UnitKind::Discharge, input.project.unit_system));
}

// A method's note (a range warning, or that it waits for Analyze) with its figures, since a
// reviewer sees only the paper.
void write_note(xlsx::Sheet& sheet, std::string_view cell, const energy::BoxTexts& dissipator, const char* note)
{
    const std::string& text = common::text_or_empty(dissipator, note);
    if (!text.empty()) sheet.set_text(cell, text);
}

void delete_band(xlsx::Sheet& sheet, int from, int to)
{
    if (from > 0 && to >= from) sheet.delete_rows(from, to - from + 1);
}

}  // namespace

void write_outlet_protection_report(xlsx::Sheet& sheet, const OutletProtectionInput& input)
{
    // Unit labels first, so that they move with their rows when a one-method print deletes rows.
    write_unit_labels(sheet, outlet_protection_layout(), input.project.unit_system);

    sheet.set_text(op::kProjectNameCell, input.project.name);
    sheet.set_text(op::kDesignerCell, input.project.designer);
    sheet.set_text(op::kLocationCell, input.project.location);
    sheet.set_text(op::kUnitSystemCell, input.project.unit_system);
    // A crossing's outlet protection is designed for one outlet: every page names it.
    const std::string& outlet = common::text_or_empty(input.needs, op::kOutletBox);
    sheet.set_text(op::kHeaderCulvertCell, common::text_or_empty(input.needs, "eCulvert_Number") +
                                               (outlet.empty() ? std::string() : ", " + outlet));

    // Needs block. The barrel size is entered in in or mm; the report gives it in ft to the
    // hundredth or in m to the millimetre.
    sheet.set_text(op::kNeedsCells[0].cell, common::text_or_empty(input.needs, op::kNeedsCells[0].box));
    if (const auto size = common::parse_number(common::text_or_empty(input.needs, "eDiaRise"))) {
        if (const auto feet = common::divide(*size, input.SizeUnitsPerLength))
            set_fixed(sheet, op::kDiameterCell, *feet, common::is_english(input.project.unit_system) ? 2 : 3);
    }
    for (std::size_t i = 1; i < op::kNeedsCells.size(); ++i) write_box(sheet, op::kNeedsCells[i], input.needs);
    write_box(sheet, op::kScourLocationCell, input.needs);
    write_level_discharge(sheet, input);
    // A crossing's 2-year velocity may be another culvert's than the figures beside it: the paper
    // says whose, as the needs window does.
    if (const std::string& outlet = common::text_or_empty(input.needs, op::kVelocity2OutletBox); !outlet.empty())
        sheet.set_text(op::kVelocity2OutletCell, "2-Yr velocity: " + outlet);

    for (const auto& block : op::kMethodBlocks) {
        if (!flag_of(input.flags, block.method)) continue;
        if (block.method == op::Method::Usda)
            sheet.set_auto(op::kUsdaDischargeCell,
                           common::format_fixed_text(common::text_or_empty(input.dissipator, "C_Discharge"), 2));
        for (const auto& c : block.cells) write_box(sheet, c, input.dissipator);
        if (block.method == op::Method::Usda && no_usda_design(input.dissipator)) write_usda_note(sheet, input.dissipator);
        if (block.method == op::Method::RiprapBasin)
            write_note(sheet, op::kRiprapBasinNoteCell, input.dissipator, energy::kRiprapBasinNote);
        if (block.method == op::Method::ContraCosta)
            write_note(sheet, op::kContraCostaNoteCell, input.dissipator, energy::kContraCostaNote);
        if (block.method == op::Method::UsbrTypeVI)
            write_note(sheet, op::kUsbrNoteCell, input.dissipator, energy::kUsbrNote);
        if (!input.flags.PrintAllMethods) {
            delete_band(sheet, block.first_delete_from, block.first_delete_to);
            delete_band(sheet, block.second_delete_from, block.second_delete_to);
        }
    }
    sheet.set_active_cell("C1");
}

}  // namespace reports
