/*
 * Edits and checks the culvert tab's fields directly as texts in the culvert record, parsing a
 * number only where two values must be compared. The functions keep no state of their own: a
 * caller passes the record, the rule rewrites or reads its columns, and the outcome comes back as
 * a warning, an effect for the boxes or a new text. Culvert 1 and the flanking culverts share one
 * set of row columns, while the broken-back segments sit in separate columns reached through small
 * lookup functions. Clearing and copying a row both run the shape rule partway through, so the
 * order of the writes around that call decides which values remain.
 */
#include "input/core/barrel_rules.h"

#include "common/number_text.h"
#include "common/unit_constants.h"

#include <algorithm>
#include <optional>

namespace input {

using culvert::BarrelField;
using culvert::CulvertColumn;
using culvert::CulvertRecord;
using culvert::barrel_column;
using culvert::kBarrelRows;

namespace {

using C = CulvertColumn;
using F = BarrelField;

// Text that is not a number gives nullopt, and each rule decides what that means: the length and
// outlet checks warn on it, while the depression check lets it pass.
std::optional<double> number(std::string_view text) { return common::parse_number(text); }

// Both values are entries of the matching size list, inches for English units and millimetres
// otherwise.
const char* default_rise(std::string_view unit_system) { return common::is_english(unit_system) ? "18" : "450"; }

// The text is copied into the result, so a caller may pass a string built on the spot, as
// check_depression does.
FieldWarning warning(std::string_view text, std::string focus = {}, CulvertTab tab = CulvertTab::None)
{
    return FieldWarning{std::string(text), std::move(focus), tab, MessageIcon::Warning};
}

// A length that is not 0; a blank or non-numeric length counts as not 0.
bool not_zero(std::string_view text)
{
    const auto v = number(text);
    return !v || *v != 0.0;
}

// Writes only the fields that both ways of clearing a row share. Span, material, Manning n,
// depression and bed n are left to the caller, which must set them or old values survive.
void reset_row(CulvertRecord& r, int row, const char* rise)
{
    r.barrel(F::Length, row) = "0.0";
    r.barrel(F::InletElevation, row) = "0.0";
    r.barrel(F::OutletElevation, row) = "0.0";
    r.barrel(F::Barrels, row) = "1";
    r.barrel(F::Shape, row) = "Circular";
    r.barrel(F::Rise, row) = rise;
}

}  // namespace

// Rows 4 and 5 have no place among the barrel columns, so code that may meet a broken-back segment
// must come through here instead of calling barrel() with the row.
CulvertColumn length_column(int row)
{
    if (row == 4) return C::C_LENGTH_S2;
    if (row == 5) return C::C_LENGTH_S3;
    return barrel_column(F::Length, row);
}

CulvertColumn inlet_column(int row)
{
    if (row == 4) return C::IN_ELEV_S2;
    if (row == 5) return C::IN_ELEV_S3;
    return barrel_column(F::InletElevation, row);
}

// Any index other than 1 or 2 falls back to culvert 1's skew.
CulvertColumn skew_column(int index)
{
    if (index == 1) return C::C_SKEW_S2;
    if (index == 2) return C::C_SKEW_S3;
    return C::C_SKEW;
}

// The early return matters: choosing the current type again must not wipe the rows. On a real
// change culvert 1's own row and its skew are kept.
bool change_culvert_type(CulvertRecord& r, std::string_view code, std::string_view unit_system)
{
    if (r[C::CULVERT_TYPE] == code) return false;
    clear_flanking_culverts(r, unit_system);
    clear_broken_back_segments(r);
    clear_broken_back_skews(r);
    r[C::CULVERT_TYPE] = std::string(code);
    return true;
}

void clear_flanking_culverts(CulvertRecord& r, std::string_view unit_system)
{
    // The packed texts go as well as the rows; if they stayed, unpack_flanking_culvert_text would
    // write the old culverts back into rows 1 to 3.
    r[C::CULVERT2_STR].clear();
    r[C::CULVERT3_STR].clear();
    r[C::CULVERT4_STR].clear();
    for (int row = 1; row < kBarrelRows; ++row) {
        reset_row(r, row, default_rise(unit_system));
        r.barrel(F::Span, row).clear();
        r.barrel(F::Material, row) = "Concrete";
        r.barrel(F::Manning, row) = "0.013";
        r.barrel(F::Depression, row) = "0.0";
        r.barrel(F::BedN, row) = "0.035";
    }
}

// The fields become "0.0" and not blank because the broken-back length check needs all three
// lengths to parse, and the outlet check accepts a segment inlet of 0.
void clear_broken_back_segments(CulvertRecord& r)
{
    for (int row : {4, 5}) {
        r[length_column(row)] = "0.0";
        r[inlet_column(row)] = "0.0";
    }
}

void clear_broken_back_skews(CulvertRecord& r)
{
    r[C::C_SKEW_S2].clear();
    r[C::C_SKEW_S3].clear();
}

RuleWarning check_culvert_length(CulvertRecord& r, int row)
{
    // This is a reference into the record, so assigning to it changes the stored length of the row
    // being left.
    std::string& length = r[length_column(row)];
    if (is_blank(length)) {
        length = "0.0";
        return std::nullopt;
    }
    const auto width = number(r[C::ROAD_WIDTH]);
    // The total is compared whichever segment was left. With a width of 40 and lengths 20, 15 and
    // 10 the total of 45 passes; with 20, 10 and 5 the total of 35 warns. One unreadable length is
    // enough to warn, since no total can be formed.
    if (r[C::CULVERT_TYPE] == "BBC") {
        const auto l1 = number(r[C::C_LENGTH]), l2 = number(r[C::C_LENGTH_S2]), l3 = number(r[C::C_LENGTH_S3]);
        if (!width || !l1 || !l2 || !l3 || *width > *l1 + *l2 + *l3)
            return warning(kLengthWarning, {}, CulvertTab::CulvertData);
    } else if (not_zero(length)) {
        // A length of 0 skips this comparison, so an unused flanking culvert gives no warning. A
        // length equal to the width passes.
        const auto l = number(length);
        if (!width || !l || *width > *l) return warning(kLengthWarning);
    }
    length = common::format_fixed_text(length, 2);
    return std::nullopt;
}

std::vector<FieldWarning> check_outlet_elevations(const CulvertRecord& r)
{
    std::vector<FieldWarning> warnings;
    const std::string focus = control_name("OUT_Elev", 0);
    const auto in = number(r[C::IN_ELEV]), out = number(r[C::OUT_ELEV]);
    // An elevation that cannot be read warns just like an inlet that is too low; equal elevations
    // pass.
    if (!in || !out || *in < *out) warnings.push_back(warning(kOutletWarning, focus));
    if (r[C::CULVERT_TYPE] != "BBC") return warnings;
    for (C segment : {C::IN_ELEV_S2, C::IN_ELEV_S3}) {
        const auto v = number(r[segment]);
        // With an outlet of 98, a segment inlet of 0 or 98 passes and 97 warns. The loop stops at
        // the first failing segment, so both together add one warning.
        if (!v || !out || !(*v == 0.0 || *v >= *out)) {
            warnings.push_back(warning(kOutletWarning, focus));
            break;
        }
    }
    return warnings;
}

std::string elevation_on_leave(std::string_view text)
{
    // A blank is not turned into zero, so a missing elevation stays distinguishable from a real
    // elevation of 0.
    if (is_blank(text)) return std::string(text);
    return common::format_fixed_text(text, 2);
}

std::string skew_on_leave(std::string_view text)
{
    if (is_blank(text)) return "0";
    const auto v = number(text);
    // A number up to and including 90 is returned exactly as typed, without reformatting.
    if (!v || *v > 90.0) return "90.0";
    return std::string(text);
}

std::string depression_on_leave(std::string_view text) { return is_blank(text) ? "0.0" : std::string(text); }

RuleWarning check_depression(const CulvertRecord& r, int row, std::string_view unit_system)
{
    if (row < 0 || row >= kBarrelRows) return std::nullopt;
    const std::string& depression = r.barrel(F::Depression, row);
    const std::string& rise = r.barrel(F::Rise, row);
    const auto d = number(depression), D = number(rise);
    // Strictly less is required: a depression of 12 in a rise of 18 passes, 18 in 18 warns. If
    // either text is not a number there is nothing to compare and no warning is given.
    if (!d || !D || *d < *D) return std::nullopt;
    const char* unit = common::is_english(unit_system) ? " in" : " mm";
    return warning(std::string(kDepressionTooDeep) + "\n\nThe Culvert Depression of culvert # " +
                   std::to_string(row + 1) + ", " + depression + unit + ", is not less than its Dia./Rise, " + rise +
                   unit + ": the depressed bed must lie below the crown.");
}

std::string bed_n_on_leave(std::string_view text, std::string_view culvert1_manning)
{
    return std::string(is_blank(text) ? culvert1_manning : text);
}

void fill_blank_barrel_fields(CulvertRecord& r)
{
    // If culvert 1's Manning n is itself blank, a blank bed n stays blank.
    const std::string manning = r.barrel(F::Manning, 0);
    for (int row = 0; row < kBarrelRows; ++row) {
        if (is_blank(r.barrel(F::Barrels, row))) r.barrel(F::Barrels, row) = "1";
        if (is_blank(r.barrel(F::Depression, row))) r.barrel(F::Depression, row) = "0.0";
        if (is_blank(r.barrel(F::BedN, row))) r.barrel(F::BedN, row) = manning;
    }
}

// Row 3 is tested before row 2, so with both filled the user is sent to culvert #4 first. For k =
// 3 neither test applies and the row may always be cleared.
RuleWarning check_clear_flanking_row(const CulvertRecord& r, int k)
{
    if (k <= 2 && not_zero(r.barrel(F::Length, 3))) return warning("Please Clear Culvert #4 data first!");
    if (k == 1 && not_zero(r.barrel(F::Length, 2))) return warning("Please Clear Culvert #3 data first!");
    return std::nullopt;
}

std::string clear_flanking_question(int k)
{
    return "Do you want to clear the data for Culvert #" + std::to_string(k + 1) + "?";
}

void clear_flanking_row(CulvertRecord& r, int k, std::string_view unit_system)
{
    // The "18" is final only in an English project. The row is now circular, so in a metric
    // project the shape rule that follows replaces it with "600" and also empties the span.
    reset_row(r, k, "18");
    apply_shape_rules(r, k, unit_system);
    r.barrel(F::Material, k) = "Concrete";
    r.barrel(F::Manning, k) = "0.013";
    r.barrel(F::Depression, k) = "0.0";
    r.barrel(F::BedN, k) = "0.013";
}

std::string copy_source_prompt(int k)
{
    return k == 2 ? "Please indicate the Culvert # (1 or 2) to Copy Data From"
                  : "Please indicate the Culvert # (1 , 2 or 3) to Copy Data From";
}

CopySource copy_source_from_answer(int k, std::string_view answer)
{
    if (answer.empty() || answer == "0") return {};
    // The typed number is one more than the row, so "2" gives row 1. Stopping at k keeps the
    // source before the target: for k = 2, "3" would name the target itself and is invalid.
    for (int s = 1; s <= k; ++s)
        if (answer == std::to_string(s)) return {CopySource::Status::Row, s - 1};
    return {CopySource::Status::Invalid, 0};
}

ShapeRuleEffect copy_flanking_row(CulvertRecord& r, int k, int source, std::string_view unit_system)
{
    for (F f : {F::Length, F::InletElevation, F::OutletElevation, F::Barrels, F::Shape, F::Rise, F::Span})
        r.barrel(f, k) = std::string(r.barrel(f, source));
    // Passing false keeps the copied size, which a metric project would otherwise replace with
    // "600". Material and Manning n are copied after this call because the shape rule may
    // overwrite them; the returned effect still locks the material box for a shape with a forced
    // material.
    const ShapeRuleEffect effect = apply_shape_rules(r, k, unit_system, false);
    for (F f : {F::Material, F::Manning, F::Depression, F::BedN}) r.barrel(f, k) = std::string(r.barrel(f, source));
    return effect;
}

bool has_span(std::string_view shape) { return shape != "Circular"; }

ShapeRuleEffect apply_shape_rules(CulvertRecord& r, int row, std::string_view unit_system, bool metric_default_size)
{
    ShapeRuleEffect effect;
    const std::string shape = r.barrel(F::Shape, row);
    const bool metric = !common::is_english(unit_system);
    if (!has_span(shape)) {
        r.barrel(F::Span, row).clear();
        // With the default size on, this overwrites whatever diameter was there, not just a blank
        // one. For the other shapes the span is replaced in the same way and the rise is left
        // alone.
        if (metric && metric_default_size) r.barrel(F::Rise, row) = "600";
    } else {
        effect.span_enabled = true;
        if (metric && metric_default_size) r.barrel(F::Span, row) = "600";
    }
    struct Forced {
        std::string_view shape, material, manning;
    };
    static constexpr std::array<Forced, 6> kForced{{
        {"ArchConc", "Concrete", "0.013"},
        {"ArchSCor", "CMPSmCorr", "0.024"},
        {"ArchMCor", "CMPMedCorr", "0.027"},
        {"ArchLCor", "CMPLrgCorr", "0.033"},
        {"LSLPArch", "CMPLrgCorr", "0.033"},
        {"LSHPArch", "CMPLrgCorr", "0.033"},
    }};
    // "ArchMCor", for example, gets "CMPMedCorr" and "0.027" with the material box locked.
    // "Circular", "Elliptical" and "Box" are not in the table, so they keep their material and n
    // and leave the box open.
    for (const Forced& f : kForced) {
        if (shape != f.shape) continue;
        r.barrel(F::Material, row) = std::string(f.material);
        r.barrel(F::Manning, row) = std::string(f.manning);
        effect.material_enabled = false;
    }
    return effect;
}

void apply_material_rule(CulvertRecord& r, int row)
{
    for (const BarrelMaterialText& m : kBarrelMaterials)
        if (r.barrel(F::Material, row) == m.text) r.barrel(F::Manning, row) = std::string(m.manning);
}

// Every branch returns at least one edge, which fill_inlet_edge_list relies on when it takes the
// first. The views point at string literals and so outlive the returned vector.
std::vector<std::string_view> inlet_edges(std::string_view shape, std::string_view material)
{
    if (shape == "Circular") {
        std::vector<std::string_view> edges{"Square edge w/headwall", "Groove end w/headwall", "Groove End Projecting"};
        // The mitered edge is inserted in fourth place, so the edges after it move down by one
        // when the material is not concrete. An edge's position therefore does not identify it
        // across materials; its text does.
        if (material != "Concrete") edges.push_back("CMP Mitered to Slope");
        edges.insert(edges.end(), {"Smooth Tapered Inlet Throat", "Rough Tapered Inlet Throat", "Bevelled Ring 45 deg",
                                   "Bevelled Ring 33.7 deg"});
        return edges;
    }
    if (shape == "Box" || shape == "Rectangular")
        return {"Wingwall 30deg-75deg flare",
                "Wingwall 90deg-15deg flare",
                "Wingwall 0deg flare",
                "45deg WW Flare Top Bevel (1.0:1)",
                "18deg-33.7deg WW Flare Top Bevel (1.5:1)",
                "90deg Headwall, All Edges Bevelled (1.0:1)",
                "90deg Headwall, All Edges Bevelled (1.5:1)",
                "90deg Headwall, All Edges 3/4in Chamfers",
                "45 deg Skew HW All Edges 3/4in Chamfers",
                "30 deg Skew HW All Edges 3/4in Chamfers",
                "15 deg Skew HW All Edges 3/4in Chamfers",
                "10 deg - 45 deg Skewed HW Bevelled Edges",
                "Flared WW 45 deg 3/4in Chamfers",
                "Flared WW 18.4 deg 3/4in Chamfers",
                "Flared WW 18.4 deg 3/4in Chamfers30deg Skew",
                "Flared WW 45deg Top Bevels, Offset",
                "Flared WW 33.7deg Top Bevels, Offset",
                "Flared WW 18.4deg Top Bevels, Offset",
                "Tapered Inlet Throat",
                "Side Tapered Less Favorable Edges",
                "Side Tapered More Favorable Edges",
                "Slope Tapered Less Favorable Edges",
                "Slope Tapered More Favorable Edges",
                "90deg Headwall",
                "Thick Wall Projecting",
                "Thin Wall Projecting"};
    if (shape == "Elliptical")
        return {"Square edge w/headwall",      "Groove end w/headwall",      "Groove End Projecting",
                "Tapered Inlet-Beveled Edges", "Tapered Inlet-Square Edges", "Tapered Inlet-Thin Edge Projecting"};
    std::vector<std::string_view> edges{"Square edge w/headwall", "Groove end w/headwall", "Groove End Projecting"};
    // For the arch shapes the shape alone decides whether the mitered edge is offered; the
    // material is not looked at.
    if (shape != "ArchConc") edges.push_back("CMP Mitered to Slope");
    edges.insert(edges.end(), {"No Bevels", "33.7deg Bevels", "Thin Wall Projecting"});
    return edges;
}

void fill_inlet_edge_list(CulvertRecord& r)
{
    r[C::C_MATERIAL_SHAPE] = std::string(inlet_edges(r[C::C_SHAPE], r[C::C_MATERIAL]).front());
}

void unpack_flanking_culvert_text(CulvertRecord& r)
{
    static constexpr std::array<F, 8> kFields{F::Length, F::InletElevation, F::OutletElevation, F::Shape,
                                              F::Rise,   F::Span,           F::Material,        F::Manning};
    const std::array<C, 3> texts{C::CULVERT2_STR, C::CULVERT3_STR, C::CULVERT4_STR};
    for (int row = 1; row <= 3; ++row) {
        // A view into the record's own packed text, so nothing in the loop may change that column
        // while it is being read.
        std::string_view rest = r[texts[std::size_t(row - 1)]];
        if (rest.empty()) continue;
        for (std::size_t j = 0; j < kFields.size(); ++j) {
            // The eighth field does not look for a comma and takes all that remains. For
            // "50,101.5,100,Circular,24" the fifth field finds no comma, so the loop ends after
            // the rise and span, material and Manning n keep their values. An empty field between
            // two commas is a field, and blanks its column.
            const std::size_t comma = j + 1 < kFields.size() ? rest.find(',') : std::string_view::npos;
            r.barrel(kFields[j], row) = std::string(rest.substr(0, comma));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
}

}  // namespace input
