/*
 * Checks how a culvert's shape, edge text, material and, where needed, rise and span select its
 * inlet-control constants, and how the edge text alone selects the form of the unsubmerged
 * equation. The table of expected rows serves two tests: one looks up each row directly, the other
 * reuses the Box rows to compare Rectangular with Box. The remaining tests cover materials, texts
 * that match nothing, unreadable sizes and single constants worth pinning. They share only
 * constant data and one comparison helper, so they can run in any order.
 */
#include "engine/core/inlet_coefficients.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace engine {
namespace {

// The inputs stay texts because the lookup takes them that way, including sizes that may not be
// numbers.
struct Row {
    const char* shape;
    const char* edge;
    const char* material;
    // Filled only for the two concrete ellipses with a projecting groove end, where the
    // proportions decide: 38 by 60 gives K 0.0045, 60 by 38 gives 0.0095.
    const char* rise;
    const char* span;
    InletCoefficients expected;  // K, M, Ks, c, Y, Ke
};

// Compares the status and all six constants, and goes on after a mismatch so that one run shows
// each wrong constant. EXPECT_DOUBLE_EQ allows only a few units in the last place, so a rounded
// constant fails. Failures are reported at the lines in here, which is why the row tests name
// their row with SCOPED_TRACE.
void expect_coefficients(const InletChoice& got, const InletCoefficients& want)
{
    EXPECT_EQ(got.status, InletSelection::Matched);
    EXPECT_DOUBLE_EQ(got.values.K, want.K);
    EXPECT_DOUBLE_EQ(got.values.M, want.M);
    // The term carries its own sign and is multiplied by the slope. At slope 0.01 the usual -0.5
    // takes 0.005 of the rise off the headwater, while the 0.7 of the mitered rows adds 0.007.
    EXPECT_DOUBLE_EQ(got.values.SlopeTerm, want.SlopeTerm);
    EXPECT_DOUBLE_EQ(got.values.C, want.C);
    EXPECT_DOUBLE_EQ(got.values.Y, want.Y);
    EXPECT_DOUBLE_EQ(got.values.Ke, want.Ke);
}

// FHWA HDS-5, Appendix A (constants of the inlet-control design equations) and
// the table of entrance-loss coefficients: one line for every row of the table.
constexpr InletCoefficients kTaperedThroat{0.475, 0.667, -0.5, 0.0179, 0.97, 0.2};
// The size must follow the number of rows. One row too many does not compile, but one too few
// leaves a last Row of null pointers, and building a std::string from those is undefined
// behaviour.
constexpr std::array<Row, 49> kHds5Rows{{
    // Circular: concrete, corrugated metal, bevelled rings and tapered throats.
    {"Circular", "Square edge w/headwall", "Concrete", "", "", {0.0098, 2.0, -0.5, 0.0398, 0.67, 0.5}},
    {"Circular", "Square edge w/headwall", "CMPSmCorr", "", "", {0.0078, 2.0, -0.5, 0.0379, 0.69, 0.5}},
    {"Circular", "Groove end w/headwall", "Concrete", "", "", {0.0018, 2.0, -0.5, 0.0292, 0.74, 0.2}},
    {"Circular", "Groove End Projecting", "Concrete", "", "", {0.0045, 2.0, -0.5, 0.0317, 0.69, 0.2}},
    {"Circular", "Groove End Projecting", "CMPMedCorr", "", "", {0.034, 1.5, -0.5, 0.0553, 0.54, 0.9}},
    {"Circular", "CMP Mitered to Slope", "CMPSmCorr", "", "", {0.021, 1.33, 0.7, 0.0463, 0.75, 0.7}},
    {"Circular", "Smooth Tapered Inlet Throat", "Concrete", "", "", {0.534, 0.555, -0.5, 0.0196, 0.9, 0.2}},
    {"Circular", "Rough Tapered Inlet Throat", "Concrete", "", "", {0.519, 0.64, -0.5, 0.021, 0.9, 0.2}},
    {"Circular", "Bevelled Ring 45 deg", "Concrete", "", "", {0.0018, 2.5, -0.5, 0.03, 0.74, 0.2}},
    {"Circular", "Bevelled Ring 33.7 deg", "Concrete", "", "", {0.0018, 2.5, -0.5, 0.0243, 0.83, 0.2}},
    // Box: concrete.
    {"Box", "Wingwall 30deg-75deg flare", "Concrete", "", "", {0.026, 1.0, -0.5, 0.0347, 0.81, 0.4}},
    {"Box", "Wingwall 90deg-15deg flare", "Concrete", "", "", {0.061, 0.75, -0.5, 0.04, 0.8, 0.5}},
    {"Box", "Wingwall 0deg flare", "Concrete", "", "", {0.061, 0.75, -0.5, 0.0423, 0.82, 0.7}},
    {"Box", "45deg WW Flare Top Bevel (1.0:1)", "Concrete", "", "", {0.51, 0.667, -0.5, 0.0309, 0.8, 0.2}},
    {"Box", "18deg-33.7deg WW Flare Top Bevel (1.5:1)", "Concrete", "", "", {0.486, 0.667, -0.5, 0.0249, 0.83, 0.2}},
    {"Box", "90deg Headwall, All Edges Bevelled (1.0:1)", "Concrete", "", "", {0.495, 0.667, -0.5, 0.0314, 0.82, 0.2}},
    {"Box", "90deg Headwall, All Edges Bevelled (1.5:1)", "Concrete", "", "", {0.486, 0.667, -0.5, 0.0252, 0.865, 0.2}},
    {"Box", "90deg Headwall, All Edges 3/4in Chamfers", "Concrete", "", "", {0.515, 0.667, -0.5, 0.0375, 0.79, 0.2}},
    {"Box", "45 deg Skew HW All Edges 3/4in Chamfers", "Concrete", "", "", {0.545, 0.667, -0.5, 0.04505, 0.73, 0.5}},
    {"Box", "30 deg Skew HW All Edges 3/4in Chamfers", "Concrete", "", "", {0.533, 0.667, -0.5, 0.0425, 0.705, 0.5}},
    {"Box", "15 deg Skew HW All Edges 3/4in Chamfers", "Concrete", "", "", {0.522, 0.667, -0.5, 0.0402, 0.68, 0.5}},
    {"Box", "10 deg - 45 deg Skewed HW Bevelled Edges", "Concrete", "", "", {0.498, 0.667, -0.5, 0.0327, 0.75, 0.5}},
    {"Box", "Flared WW 45 deg 3/4in Chamfers", "Concrete", "", "", {0.497, 0.667, -0.5, 0.0339, 0.803, 0.2}},
    {"Box", "Flared WW 18.4 deg 3/4in Chamfers", "Concrete", "", "", {0.493, 0.667, -0.5, 0.0361, 0.806, 0.2}},
    {"Box", "Flared WW 18.4 deg 3/4in Chamfers30deg Skew", "Concrete", "", "", {0.495, 0.667, -0.5, 0.0386, 0.71, 0.2}},
    {"Box", "Flared WW 45deg Top Bevels, Offset", "Concrete", "", "", {0.497, 0.667, -0.5, 0.0302, 0.835, 0.2}},
    {"Box", "Flared WW 33.7deg Top Bevels, Offset", "Concrete", "", "", {0.495, 0.667, -0.5, 0.0252, 0.881, 0.2}},
    {"Box", "Flared WW 18.4deg Top Bevels, Offset", "Concrete", "", "", {0.493, 0.667, -0.5, 0.0227, 0.887, 0.2}},
    {"Box", "Tapered Inlet Throat", "Concrete", "", "", kTaperedThroat},
    {"Box", "Side Tapered Less Favorable Edges", "Concrete", "", "", {0.56, 0.667, -0.5, 0.0446, 0.85, 0.2}},
    {"Box", "Side Tapered More Favorable Edges", "Concrete", "", "", {0.56, 0.667, -0.5, 0.0378, 0.87, 0.2}},
    {"Box", "Slope Tapered Less Favorable Edges", "Concrete", "", "", {0.5, 0.667, -0.5, 0.0446, 0.65, 0.2}},
    {"Box", "Slope Tapered More Favorable Edges", "Concrete", "", "", {0.5, 0.667, -0.5, 0.0378, 0.71, 0.2}},
    // Box: side- and slope-tapered inlets in another material take the tapered throat.
    {"Box", "Side Tapered More Favorable Edges", "CMPSmCorr", "", "", kTaperedThroat},
    {"Box", "Slope Tapered Less Favorable Edges", "", "", "", kTaperedThroat},
    // Box: corrugated metal.
    {"Box", "90deg Headwall", "CMPLrgCorr", "", "", {0.0083, 2.0, -0.5, 0.0379, 0.69, 0.5}},
    {"Box", "Thick Wall Projecting", "CMPLrgCorr", "", "", {0.0145, 1.75, -0.5, 0.0419, 0.64, 0.9}},
    {"Box", "Thin Wall Projecting", "CMPLrgCorr", "", "", {0.034, 1.5, -0.5, 0.0496, 0.57, 0.9}},
    // Ellipses.
    {"Elliptical", "Square edge w/headwall", "Concrete", "", "", {0.01, 2.0, -0.5, 0.0398, 0.67, 0.5}},
    {"Elliptical", "Groove end w/headwall", "Concrete", "", "", {0.0018, 2.5, -0.5, 0.0292, 0.74, 0.2}},
    {"Elliptical", "Groove End Projecting", "Concrete", "38", "60", {0.0045, 2.0, -0.5, 0.0317, 0.69, 0.2}},
    {"Elliptical", "Groove End Projecting", "Concrete", "60", "38", {0.0095, 2.0, -0.5, 0.0317, 0.69, 0.2}},
    {"Elliptical", "Tapered Inlet-Beveled Edges", "Concrete", "", "", {0.536, 0.622, -0.5, 0.0368, 0.83, 0.2}},
    {"Elliptical", "Tapered Inlet-Square Edges", "Concrete", "", "", {0.5035, 0.719, -0.5, 0.0478, 0.8, 0.2}},
    {"Elliptical", "Tapered Inlet-Thin Edge Projecting", "Concrete", "", "", {0.547, 0.8, -0.5, 0.0598, 0.75, 0.2}},
    // Pipe arches.
    {"ArchSCor", "CMP Mitered to Slope", "CMPSmallC", "", "", {0.03, 1.0, 0.7, 0.0463, 0.75, 0.7}},
    {"ArchMCor", "Square edge w/headwall", "CMPMedC", "", "", {0.0083, 2.0, -0.5, 0.0379, 0.69, 0.5}},
    {"ArchLCor", "No Bevels", "CMPLargeC", "", "", {0.0088, 2.0, -0.5, 0.0368, 0.68, 0.5}},
    {"ArchLCor", "33.7deg Bevels", "CMPLargeC", "", "", {0.003, 2.0, -0.5, 0.0269, 0.77, 0.2}},
}};

TEST(InletCoefficients, EveryRowMatchesHds5)
{
    for (const Row& row : kHds5Rows) {
        // The trace leaves out rise and span, so the two ellipse rows with a projecting groove end
        // show the same text; their expected K tells them apart.
        SCOPED_TRACE(std::string(row.shape) + " / " + row.edge + " / " + row.material);
        expect_coefficients(select_inlet_coefficients(row.shape, row.edge, row.material, row.rise, row.span),
                            row.expected);
    }
}

TEST(InletCoefficients, MaterialOnlySplitsTheRowsThatNameIt)
{
    const InletCoefficients groove{0.0018, 2.0, -0.5, 0.0292, 0.74, 0.2};
    for (const char* material : {"Concrete", "CMPSmCorr", ""})
        expect_coefficients(select_inlet_coefficients("Circular", "Groove end w/headwall", material, "", ""), groove);
    // On an ellipse the same edge does depend on material: the table's concrete row has K 0.0018,
    // M 2.5 and Ke 0.2.
    expect_coefficients(select_inlet_coefficients("Elliptical", "Groove end w/headwall", "CMPSmCorr", "", ""),
                        {0.0078, 2.0, -0.5, 0.0379, 0.69, 0.5});
    // Rise and span are empty, yet a match is expected: the proportions matter for concrete only.
    expect_coefficients(select_inlet_coefficients("ArchConc", "Groove End Projecting", "CMPSmCorr", "", ""),
                        {0.034, 1.5, -0.5, 0.0496, 0.57, 0.9});
    // Rise equal to span takes the first line.
    EXPECT_DOUBLE_EQ(select_inlet_coefficients("ArchConc", "Groove End Projecting", "Concrete", "48", "48").values.K,
                     0.0095);
}

// The expected values come from the Box lookup, not from the table. A wrong box constant therefore
// fails in the row test, and this one fails only if the two names part ways or a rectangle finds
// no row.
TEST(InletCoefficients, RectangularIsABox)
{
    for (const Row& row : kHds5Rows) {
        // The std::string makes this compare characters; two const char* would compare addresses.
        if (std::string(row.shape) != "Box") continue;
        SCOPED_TRACE(row.edge);
        const auto box = select_inlet_coefficients("Box", row.edge, row.material, "", "");
        expect_coefficients(select_inlet_coefficients("Rectangular", row.edge, row.material, "", ""), box.values);
    }
}

// Matching is exact and has no fallback: a valid edge of another shape, a lower-case first letter
// and an empty edge all find nothing.
TEST(InletCoefficients, TextsOfAnotherFamilyOrSpellingMatchNoRow)
{
    for (const auto& [shape, edge] : std::array<std::pair<const char*, const char*>, 4>{{
             {"Circular", "Wingwall 0deg flare"},
             {"Circular", "square edge w/headwall"},
             {"Box", "Square edge w/headwall"},
             {"ArchConc", ""},
         }}) {
        SCOPED_TRACE(std::string(shape) + " / " + edge);
        const InletChoice choice = select_inlet_coefficients(shape, edge, "Concrete", "", "");
        EXPECT_EQ(choice.status, InletSelection::NoRow);
        EXPECT_EQ(choice.values.K, 0);
        // Each table row has -0.5 or 0.7 here, so a 0 shows that no part of a row was left behind.
        EXPECT_EQ(choice.values.SlopeTerm, 0);
        EXPECT_EQ(choice.values.Ke, 0);
    }
}

TEST(InletCoefficients, RiseOrSpanNotANumberGivesZeros)
{
    // One unreadable size is enough, even beside a valid span. The separate status lets a caller
    // tell a bad size from an unknown edge.
    const InletChoice choice = select_inlet_coefficients("Elliptical", "Groove End Projecting", "Concrete", "", "60");
    EXPECT_EQ(choice.status, InletSelection::SizeNotNumber);
    EXPECT_EQ(choice.values.K, 0);
    // The sizes are read only for that row: other rows do without them.
    EXPECT_EQ(select_inlet_coefficients("Elliptical", "Square edge w/headwall", "Concrete", "x", "").status,
              InletSelection::Matched);
}

// Y is multiplied by the rise in the submerged equation, so an error of 0.05 moves the headwater
// of a 4-ft box by 0.2 ft.
TEST(InletCoefficients, WingwallFlareOf30To75DegreesHasTheHds5SubmergedY)
{
    // Fault: the 30-75 degree wingwall box carried Y = 0.86 instead of HDS-5's 0.81.
    EXPECT_DOUBLE_EQ(select_inlet_coefficients("Box", "Wingwall 30deg-75deg flare", "Concrete", "", "").values.Y, 0.81);
}

// The table checks these edges with CMPLrgCorr; CMPSmCorr here shows that the smaller corrugation
// gets the same losses.
TEST(InletCoefficients, CorrugatedMetalBoxEntranceLossFollowsHds5)
{
    // Fault: the metal box's Ke were swapped (headwall 0.9, thin wall projecting 0.5).
    EXPECT_DOUBLE_EQ(select_inlet_coefficients("Box", "90deg Headwall", "CMPSmCorr", "", "").values.Ke, 0.5);
    EXPECT_DOUBLE_EQ(select_inlet_coefficients("Box", "Thin Wall Projecting", "CMPSmCorr", "", "").values.Ke, 0.9);
}

TEST(InletEquationForm, TaperedBevelledAndChamferedInletsUseForm2)
{
    for (const char* edge : {"45deg WW Flare Top Bevel (1.0:1)", "Flared WW 18.4deg Top Bevels, Offset",
                             "Tapered Inlet Throat", "Smooth Tapered Inlet Throat",
                             "Slope Tapered More Favorable Edges", "Tapered Inlet-Thin Edge Projecting"}) {
        SCOPED_TRACE(edge);
        EXPECT_EQ(inlet_equation_form(edge), 2);
    }
    // Form 1 is also the answer for texts that are not recognised: a lower-case letter, a trailing
    // space or an empty edge gives 1 and no error.
    for (const char* edge : {"Wingwall 30deg-75deg flare", "90deg Headwall", "Thin Wall Projecting",
                             "Square edge w/headwall", "Bevelled Ring 45 deg", "smooth tapered inlet throat",
                             "Smooth Tapered Inlet Throat ", ""}) {
        SCOPED_TRACE(edge);
        EXPECT_EQ(inlet_equation_form(edge), 1);
    }
}

// With K 0.519 and M 0.64, form 2 at a ratio of 3 already gives about 1.05 times the rise; form 1
// would add the critical head on top.
TEST(InletEquationForm, RoughTaperedThroatUsesForm2LikeEveryTaperedInlet)
{
    // Fault: "Rough Tapered Inlet Throat" took form 1, although its HDS-5 constants are of form 2.
    EXPECT_EQ(inlet_equation_form("Rough Tapered Inlet Throat"), 2);
}

}  // namespace
}  // namespace engine
