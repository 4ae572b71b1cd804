// Shapes, materials and the inlet-edge list of culvert 1.
#include "culvert/core/new_culvert.h"
#include "input/core/barrel_rules.h"

#include <gtest/gtest.h>

using namespace culvert;
using namespace input;
using C = CulvertColumn;
using F = BarrelField;

TEST(ShapeRules, PickingAShapeSetsSizesAndForcedMaterials)
{
    struct Case {
        const char* shape;
        const char* units;
        const char* rise;  // expected after the pick
        const char* span;
        const char* material;
        const char* manning;
        bool span_enabled;
        bool material_enabled;
    };
    const Case cases[] = {
        {"Circular", "ENGLISH", "36", "", "Concrete", "0.013", false, true},
        {"Circular", "METRIC", "600", "", "Concrete", "0.013", false, true},
        {"Box", "ENGLISH", "36", "48", "Concrete", "0.013", true, true},
        {"Box", "METRIC", "36", "600", "Concrete", "0.013", true, true},
        {"Box", "", "36", "600", "Concrete", "0.013", true, true},  // not ENGLISH is metric
        {"ArchConc", "ENGLISH", "36", "48", "Concrete", "0.013", true, false},
        {"ArchSCor", "ENGLISH", "36", "48", "CMPSmCorr", "0.024", true, false},
        {"ArchMCor", "ENGLISH", "36", "48", "CMPMedCorr", "0.027", true, false},
        {"ArchLCor", "ENGLISH", "36", "48", "CMPLrgCorr", "0.033", true, false},
        {"LSHPArch", "ENGLISH", "36", "48", "CMPLrgCorr", "0.033", true, false},
        {"LSLPArch", "ENGLISH", "36", "48", "CMPLrgCorr", "0.033", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " " + c.units);
        CulvertRecord r = new_culvert_record("P", c.units);
        for (int row : {0, 2}) {
            r.barrel(F::Rise, row) = "36";
            r.barrel(F::Span, row) = "48";
            r.barrel(F::Shape, row) = c.shape;
            const ShapeRuleEffect e = apply_shape_rules(r, row, c.units);
            EXPECT_EQ(r.barrel(F::Rise, row), c.rise);
            EXPECT_EQ(r.barrel(F::Span, row), c.span);
            EXPECT_EQ(r.barrel(F::Material, row), c.material);
            EXPECT_EQ(r.barrel(F::Manning, row), c.manning);
            EXPECT_EQ(e.span_enabled, c.span_enabled);
            EXPECT_EQ(e.material_enabled, c.material_enabled);
        }
    }
}

TEST(ShapeRules, ElliptialAfterALongSpanKeepsTheForcedMaterial)
{
    CulvertRecord r = new_culvert_record("P", "ENGLISH");
    r[C::C_SHAPE] = "LSHPArch";
    apply_shape_rules(r, 0, "ENGLISH");
    r[C::C_SHAPE] = "Elliptical";
    EXPECT_TRUE(apply_shape_rules(r, 0, "ENGLISH").material_enabled);
    EXPECT_EQ(r[C::C_MATERIAL], "CMPLrgCorr");
    EXPECT_EQ(r[C::C_MANNING], "0.033");
}

TEST(MaterialRule, PickingAMaterialSetsItsManningN)
{
    CulvertRecord r = new_culvert_record("P", "ENGLISH");
    r[C::C_MATERIAL3] = "CMPMedCorr";
    apply_material_rule(r, 2);
    EXPECT_EQ(r[C::C_MANNING3], "0.027");
    r[C::C_MATERIAL3] = "Plastic";  // typed by hand: no n of its own
    apply_material_rule(r, 2);
    EXPECT_EQ(r[C::C_MANNING3], "0.027");
}

TEST(InletEdges, TheListFollowsCulvert1ShapeAndMaterial)
{
    struct Case {
        const char* shape;
        const char* material;
        std::size_t count;
        const char* first;
        const char* fourth;
    };
    const Case cases[] = {
        {"Circular", "Concrete", 7, "Square edge w/headwall", "Smooth Tapered Inlet Throat"},
        {"Circular", "CMPSmCorr", 8, "Square edge w/headwall", "CMP Mitered to Slope"},
        {"Circular", "CMPLargeC", 8, "Square edge w/headwall", "CMP Mitered to Slope"},
        {"Box", "Concrete", 26, "Wingwall 30deg-75deg flare", "45deg WW Flare Top Bevel (1.0:1)"},
        {"Rectangular", "Concrete", 26, "Wingwall 30deg-75deg flare", "45deg WW Flare Top Bevel (1.0:1)"},
        {"Elliptical", "Concrete", 6, "Square edge w/headwall", "Tapered Inlet-Beveled Edges"},
        {"ArchConc", "Concrete", 6, "Square edge w/headwall", "No Bevels"},
        {"ArchSCor", "CMPSmCorr", 7, "Square edge w/headwall", "CMP Mitered to Slope"},
        {"LSHPArch", "CMPLrgCorr", 7, "Square edge w/headwall", "CMP Mitered to Slope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " " + c.material);
        const auto edges = inlet_edges(c.shape, c.material);
        ASSERT_EQ(edges.size(), c.count);
        EXPECT_EQ(edges[0], c.first);
        EXPECT_EQ(edges[3], c.fourth);

        CulvertRecord r = new_culvert_record("P", "ENGLISH");
        r[C::C_SHAPE] = c.shape;
        r[C::C_MATERIAL] = c.material;
        r[C::C_MATERIAL_SHAPE] = "Thin Wall Projecting";
        fill_inlet_edge_list(r);
        EXPECT_EQ(r[C::C_MATERIAL_SHAPE], c.first);  // the edge chosen before is lost
    }
    EXPECT_EQ(inlet_edges("Box", "Concrete").back(), "Thin Wall Projecting");
}
