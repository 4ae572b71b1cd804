/*
 * Looks up the inlet-control constants and entrance-loss coefficient of a culvert from its shape,
 * inlet edge, material and, for some concrete barrels, its size. The shape picks one of four
 * constant tables, which is scanned from the top for the first row whose edge text and material
 * rule both fit. The result carries a status beside the values, because a failed look-up returns
 * default values that must not be used as coefficients. The equation form is a separate look-up by
 * edge text alone, so an edge text that appears in several tables must need the same form in each
 * of them.
 */
#include "engine/core/inlet_coefficients.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/number_text.h"

namespace engine {
namespace {

// Other means any material text except "Concrete". The last two rules split concrete by its
// proportions, and equal rise and span count as at least span.
enum class MaterialRule { Any, Concrete, Other, ConcreteRiseAtLeastSpan, ConcreteRiseBelowSpan };

// The values are filled by position, so swapping two numbers in a row still compiles and silently
// changes the hydraulics. Ks is -0.5 throughout the tables except for "CMP Mitered to Slope",
// where it is 0.7.
struct CoefficientRow {
    std::string_view edge;
    MaterialRule material;
    InletCoefficients values;  // K, M, Ks, c, Y, Ke
};

using enum MaterialRule;

// FHWA HDS-5 (Hydraulic Design of Highway Culverts), Appendix A, constants of the
// inlet-control design equations; Ke from its table of entrance-loss
// coefficients. Rows are tried in order; the first whose text and material fit wins.
constexpr std::array<CoefficientRow, 10> kCircularRows{{
    {"Square edge w/headwall", Concrete, {0.0098, 2.0, -0.5, 0.0398, 0.67, 0.5}},
    {"Square edge w/headwall", Other, {0.0078, 2.0, -0.5, 0.0379, 0.69, 0.5}},
    {"Groove end w/headwall", Any, {0.0018, 2.0, -0.5, 0.0292, 0.74, 0.2}},
    {"Groove End Projecting", Concrete, {0.0045, 2.0, -0.5, 0.0317, 0.69, 0.2}},
    {"Groove End Projecting", Other, {0.034, 1.5, -0.5, 0.0553, 0.54, 0.9}},
    {"CMP Mitered to Slope", Any, {0.021, 1.33, 0.7, 0.0463, 0.75, 0.7}},
    {"Smooth Tapered Inlet Throat", Any, {0.534, 0.555, -0.5, 0.0196, 0.9, 0.2}},
    {"Rough Tapered Inlet Throat", Any, {0.519, 0.64, -0.5, 0.021, 0.9, 0.2}},
    {"Bevelled Ring 45 deg", Any, {0.0018, 2.5, -0.5, 0.03, 0.74, 0.2}},
    {"Bevelled Ring 33.7 deg", Any, {0.0018, 2.5, -0.5, 0.0243, 0.83, 0.2}},
}};
// The declared size, this figure and the rows must change together: an array given fewer rows than
// its size is filled up with blank ones, while too many rows do not compile.
static_assert(kCircularRows.size() == 10);

// Box barrels: concrete boxes, then corrugated-metal boxes (the last three rows;
// Ke 0.5 with a headwall, 0.9 projecting). The side- and slope-tapered inlets
// have their own constants only in concrete; in other materials they take the
// tapered-throat line.
constexpr InletCoefficients kTaperedThroat{0.475, 0.667, -0.5, 0.0179, 0.97, 0.2};
// Edge texts are compared whole, so "90deg Headwall" near the end does not catch the longer texts
// that begin with the same words. Where an edge has a Concrete and an Other row, the two exclude
// each other and their order does not matter.
constexpr std::array<CoefficientRow, 30> kBoxRows{{
    {"Wingwall 30deg-75deg flare", Any, {0.026, 1.0, -0.5, 0.0347, 0.81, 0.4}},
    {"Wingwall 90deg-15deg flare", Any, {0.061, 0.75, -0.5, 0.04, 0.8, 0.5}},
    {"Wingwall 0deg flare", Any, {0.061, 0.75, -0.5, 0.0423, 0.82, 0.7}},
    {"45deg WW Flare Top Bevel (1.0:1)", Any, {0.51, 0.667, -0.5, 0.0309, 0.8, 0.2}},
    {"18deg-33.7deg WW Flare Top Bevel (1.5:1)", Any, {0.486, 0.667, -0.5, 0.0249, 0.83, 0.2}},
    {"90deg Headwall, All Edges Bevelled (1.0:1)", Any, {0.495, 0.667, -0.5, 0.0314, 0.82, 0.2}},
    {"90deg Headwall, All Edges Bevelled (1.5:1)", Any, {0.486, 0.667, -0.5, 0.0252, 0.865, 0.2}},
    {"90deg Headwall, All Edges 3/4in Chamfers", Any, {0.515, 0.667, -0.5, 0.0375, 0.79, 0.2}},
    {"45 deg Skew HW All Edges 3/4in Chamfers", Any, {0.545, 0.667, -0.5, 0.04505, 0.73, 0.5}},
    {"30 deg Skew HW All Edges 3/4in Chamfers", Any, {0.533, 0.667, -0.5, 0.0425, 0.705, 0.5}},
    {"15 deg Skew HW All Edges 3/4in Chamfers", Any, {0.522, 0.667, -0.5, 0.0402, 0.68, 0.5}},
    {"10 deg - 45 deg Skewed HW Bevelled Edges", Any, {0.498, 0.667, -0.5, 0.0327, 0.75, 0.5}},
    {"Flared WW 45 deg 3/4in Chamfers", Any, {0.497, 0.667, -0.5, 0.0339, 0.803, 0.2}},
    {"Flared WW 18.4 deg 3/4in Chamfers", Any, {0.493, 0.667, -0.5, 0.0361, 0.806, 0.2}},
    {"Flared WW 18.4 deg 3/4in Chamfers30deg Skew", Any, {0.495, 0.667, -0.5, 0.0386, 0.71, 0.2}},
    {"Flared WW 45deg Top Bevels, Offset", Any, {0.497, 0.667, -0.5, 0.0302, 0.835, 0.2}},
    {"Flared WW 33.7deg Top Bevels, Offset", Any, {0.495, 0.667, -0.5, 0.0252, 0.881, 0.2}},
    {"Flared WW 18.4deg Top Bevels, Offset", Any, {0.493, 0.667, -0.5, 0.0227, 0.887, 0.2}},
    {"Tapered Inlet Throat", Any, kTaperedThroat},
    {"Side Tapered Less Favorable Edges", Concrete, {0.56, 0.667, -0.5, 0.0446, 0.85, 0.2}},
    {"Side Tapered More Favorable Edges", Concrete, {0.56, 0.667, -0.5, 0.0378, 0.87, 0.2}},
    {"Slope Tapered Less Favorable Edges", Concrete, {0.5, 0.667, -0.5, 0.0446, 0.65, 0.2}},
    {"Slope Tapered More Favorable Edges", Concrete, {0.5, 0.667, -0.5, 0.0378, 0.71, 0.2}},
    {"Side Tapered Less Favorable Edges", Other, kTaperedThroat},
    {"Side Tapered More Favorable Edges", Other, kTaperedThroat},
    {"Slope Tapered Less Favorable Edges", Other, kTaperedThroat},
    {"Slope Tapered More Favorable Edges", Other, kTaperedThroat},
    {"90deg Headwall", Any, {0.0083, 2.0, -0.5, 0.0379, 0.69, 0.5}},
    {"Thick Wall Projecting", Any, {0.0145, 1.75, -0.5, 0.0419, 0.64, 0.9}},
    {"Thin Wall Projecting", Any, {0.034, 1.5, -0.5, 0.0496, 0.57, 0.9}},
}};
static_assert(kBoxRows.size() == 30);

// A non-concrete "Groove end w/headwall" has the same constants as the non-concrete square edge.
// "Groove End Projecting" needs three rows: two for concrete, chosen by rise against span, and one
// for everything else.
constexpr std::array<CoefficientRow, 10> kEllipticalRows{{
    {"Square edge w/headwall", Concrete, {0.01, 2.0, -0.5, 0.0398, 0.67, 0.5}},
    {"Square edge w/headwall", Other, {0.0078, 2.0, -0.5, 0.0379, 0.69, 0.5}},
    {"Groove end w/headwall", Concrete, {0.0018, 2.5, -0.5, 0.0292, 0.74, 0.2}},
    {"Groove end w/headwall", Other, {0.0078, 2.0, -0.5, 0.0379, 0.69, 0.5}},
    {"Groove End Projecting", ConcreteRiseAtLeastSpan, {0.0095, 2.0, -0.5, 0.0317, 0.69, 0.2}},
    {"Groove End Projecting", ConcreteRiseBelowSpan, {0.0045, 2.0, -0.5, 0.0317, 0.69, 0.2}},
    {"Groove End Projecting", Other, {0.034, 1.5, -0.5, 0.0553, 0.54, 0.9}},
    {"Tapered Inlet-Beveled Edges", Any, {0.536, 0.622, -0.5, 0.0368, 0.83, 0.2}},
    {"Tapered Inlet-Square Edges", Any, {0.5035, 0.719, -0.5, 0.0478, 0.8, 0.2}},
    {"Tapered Inlet-Thin Edge Projecting", Any, {0.547, 0.8, -0.5, 0.0598, 0.75, 0.2}},
}};
static_assert(kEllipticalRows.size() == 10);

// Also serves shape names that inlet_family does not recognise. The same edge text can carry other
// constants here than in another table: a concrete square edge with headwall has K 0.01 here and
// 0.0098 in the circular one.
constexpr std::array<CoefficientRow, 11> kArchRows{{
    {"CMP Mitered to Slope", Any, {0.03, 1.0, 0.7, 0.0463, 0.75, 0.7}},
    {"Square edge w/headwall", Concrete, {0.01, 2.0, -0.5, 0.0398, 0.67, 0.5}},
    {"Square edge w/headwall", Other, {0.0083, 2.0, -0.5, 0.0379, 0.69, 0.5}},
    {"Groove end w/headwall", Concrete, {0.0018, 2.5, -0.5, 0.0292, 0.74, 0.2}},
    {"Groove end w/headwall", Other, {0.0083, 2.0, -0.5, 0.0379, 0.69, 0.5}},
    {"Groove End Projecting", ConcreteRiseAtLeastSpan, {0.0095, 2.0, -0.5, 0.0317, 0.69, 0.2}},
    {"Groove End Projecting", ConcreteRiseBelowSpan, {0.0045, 2.0, -0.5, 0.0317, 0.69, 0.2}},
    {"Groove End Projecting", Other, {0.034, 1.5, -0.5, 0.0496, 0.57, 0.9}},
    {"No Bevels", Any, {0.0088, 2.0, -0.5, 0.0368, 0.68, 0.5}},
    {"33.7deg Bevels", Any, {0.003, 2.0, -0.5, 0.0269, 0.77, 0.2}},
    {"Thin Wall Projecting", Any, {0.034, 1.5, -0.5, 0.0496, 0.57, 0.9}},
}};
static_assert(kArchRows.size() == 11);

// Inlet edges whose HDS-5 constants belong to the unsubmerged equation of form 2.
constexpr std::array<std::string_view, 25> kFormTwoEdges{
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
    "Smooth Tapered Inlet Throat",
    "Rough Tapered Inlet Throat",
    "Side Tapered Less Favorable Edges",
    "Side Tapered More Favorable Edges",
    "Slope Tapered Less Favorable Edges",
    "Slope Tapered More Favorable Edges",
    "Tapered Inlet-Beveled Edges",
    "Tapered Inlet-Square Edges",
    "Tapered Inlet-Thin Edge Projecting",
};
// The list and the tables must agree on the form: the rows of these edges have K from 0.475 to
// 0.56, the remaining rows 0.061 or less, so constants used in the other form's equation would be
// far off. A new form 2 row needs its edge text added here with identical spelling, or it is
// reported as form 1.
static_assert(kFormTwoEdges.size() == 25);

std::span<const CoefficientRow> rows_of(InletFamily family)
{
    // There is no default case, so a compiler can warn when a family is added without a table.
    // Arch leaves the switch to reach the final return, which gives every path a result.
    switch (family) {
    case InletFamily::Circular: return kCircularRows;
    case InletFamily::Box: return kBoxRows;
    case InletFamily::Elliptical: return kEllipticalRows;
    case InletFamily::Arch: break;
    }
    return kArchRows;
}

}  // namespace

InletFamily inlet_family(std::string_view shape)
{
    if (shape == "Circular") return InletFamily::Circular;
    if (shape == "Box" || shape == "Rectangular") return InletFamily::Box;
    if (shape == "Elliptical") return InletFamily::Elliptical;
    // Matching is exact and case-sensitive, and whatever is not named above is treated as an arch,
    // so a misspelt shape is looked up in the arch table and raises no error at this point.
    return InletFamily::Arch;
}

InletChoice select_inlet_coefficients(std::string_view shape, std::string_view inlet_edge,
                                      std::string_view material, std::string_view rise_text,
                                      std::string_view span_text)
{
    const bool concrete = material == "Concrete";
    for (const CoefficientRow& row : rows_of(inlet_family(shape))) {
        // The edge is tested before the material, so the sizes of a barrel whose edge has no size
        // rule are not parsed and may be unreadable without harm.
        if (row.edge != inlet_edge) continue;
        bool fits = false;
        switch (row.material) {
        case Any: fits = true; break;
        case Concrete: fits = concrete; break;
        case Other: fits = !concrete; break;
        case ConcreteRiseAtLeastSpan:
        case ConcreteRiseBelowSpan: {
            // This break leaves the switch, not the loop: fits stays false and the scan goes on to
            // the Other row of the same edge.
            if (!concrete) break;
            const auto rise = common::parse_number(rise_text);
            const auto span = common::parse_number(span_text);
            // Ends the look-up at once, so the caller can tell an unreadable size from an edge
            // that is not in the table.
            if (!rise || !span) return {{}, InletSelection::SizeNotNumber};
            // Both sides are booleans. An elliptical barrel with rise 38 and span 60 gives false
            // against true on the first row, then false against false on the second, which fits
            // and returns K 0.0045. With the sizes exchanged the first row fits and K is 0.0095.
            fits = (*rise >= *span) == (row.material == ConcreteRiseAtLeastSpan);
            break;
        }
        }
        if (fits) return {row.values, InletSelection::Matched};
    }
    // The rows of each edge cover every material between them, so getting here means the edge text
    // is not in this family's table, as with "Thin Wall Projecting" on a circular barrel.
    return {{}, InletSelection::NoRow};
}

int inlet_equation_form(std::string_view inlet_edge)
{
    // An unknown edge also yields 1, so that answer does not show that the edge exists in a table;
    // select_inlet_coefficients reports that.
    return std::find(kFormTwoEdges.begin(), kFormTwoEdges.end(), inlet_edge) != kFormTwoEdges.end()
               ? 2
               : 1;
}

}  // namespace engine
