// The size pickers' tables and what a chosen size writes.
#include "culvert/core/new_culvert.h"
#include "input/core/size_tables.h"

#include <gtest/gtest.h>

using namespace culvert;
using namespace input;
using C = CulvertColumn;

TEST(SizeTables, EveryPickerHasItsRowsOfFourFields)
{
    const std::pair<const char*, std::size_t> counts[] = {
        {"frmPipeSizeE", 30},      {"frmPipeSizeM", 30},       {"frmPA_C_E", 17},          {"frmPA_C_M", 17},
        {"frmPA_CMP_SC_E", 12},    {"frmPA_CMP_SC_M", 12},     {"frmPA_CMP_MC_E", 15},     {"frmPA_CMP_MC_M", 15},
        {"frmPA_CMP_LC_E", 34},    {"frmPA_CMP_LC_M", 34},     {"frmLongSpanHPArch", 36},  {"frmLongSpanHPArchM", 36},
        {"frmLongSpanLPArch", 26}, {"frmLongSpanLPArchM", 26},
    };
    ASSERT_EQ(size_pickers().size(), std::size(counts));
    for (const auto& [name, count] : counts) {
        SCOPED_TRACE(name);
        const auto it = std::find_if(size_pickers().begin(), size_pickers().end(),
                                     [&](const SizePicker& p) { return p.name == name; });
        ASSERT_NE(it, size_pickers().end());
        const auto rows = it->rows();
        EXPECT_EQ(rows.size(), count);
        for (const SizeRow& row : rows)
            for (const std::string& field : row) EXPECT_FALSE(field.empty());
    }
}

TEST(SizeTables, ThePickerFollowsTheShapeAndTheUnitSystem)
{
    EXPECT_EQ(size_picker_for("ArchMCor", "ENGLISH")->name, "frmPA_CMP_MC_E");
    EXPECT_EQ(size_picker_for("ArchMCor", "METRIC")->name, "frmPA_CMP_MC_M");
    EXPECT_EQ(size_picker_for("Elliptical", "")->name, "frmPipeSizeM");
    EXPECT_EQ(size_picker_for("Circular", "ENGLISH"), nullptr);
    EXPECT_EQ(size_picker_for("Box", "METRIC"), nullptr);
    EXPECT_EQ(size_picker_for("Rectangular", "ENGLISH"), nullptr);

    const auto elliptical = size_picker_for("Elliptical", "ENGLISH")->rows();
    EXPECT_EQ(elliptical[0], (SizeRow{"23", "14", "1.757", "0.363"}));
    EXPECT_EQ(elliptical[1], (SizeRow{"14", "23", "1.757", "0.363"}));
    const auto metric = size_picker_for("Elliptical", "METRIC")->rows();
    EXPECT_EQ(metric[16], (SizeRow{"1535", "975", "1.176", "0.298"}));
    EXPECT_EQ(metric[17], (SizeRow{"975", "1535", "1.176", "0.298"}));
    EXPECT_EQ(size_picker_for("ArchLCor", "METRIC")->rows()[3][0], "2134");  // 84 in
}

TEST(SizeTables, AChosenSizeWritesSpanRiseAndThePipeArchMaterial)
{
    struct Case {
        const char* shape;
        const char* units;
        std::size_t row;
        const char* span;
        const char* rise;
        const char* material;  // after the choice
        const char* manning;
    };
    const Case cases[] = {
        {"Elliptical", "ENGLISH", 0, "23", "14", "Concrete", "0.013"},
        {"ArchMCor", "ENGLISH", 3, "60", "46", "CMPMedC", "0.027"},
        {"ArchLCor", "ENGLISH", 8, "103", "71", "CMPLargeC", "0.033"},
        {"ArchSCor", "METRIC", 0, "432", "330", "CMPSmallC", "0.024"},
        {"LSHPArch", "ENGLISH", 0, "241", "109", "Concrete", "0.013"},
        {"LSHPArch", "METRIC", 0, "6120", "2770", "Concrete", "0.013"},
        {"LSLPArch", "ENGLISH", 0, "233", "82", "Concrete", "0.013"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " " + c.units);
        const SizePicker* picker = size_picker_for(c.shape, c.units);
        ASSERT_TRUE(picker);
        CulvertRecord r = new_culvert_record("P", c.units);
        ASSERT_TRUE(apply_size_choice(r, 2, size_choice(*picker, picker->rows()[c.row])));
        EXPECT_EQ(r[C::C_SPAN3], c.span);
        EXPECT_EQ(r[C::C_DIARISE3], c.rise);
        EXPECT_EQ(r[C::C_MATERIAL3], c.material);
        EXPECT_EQ(r[C::C_MANNING3], c.manning);
    }
}

TEST(SizeTables, ABrokenBackSegmentRowTakesNoSize)
{
    // A size chosen while a broken-back segment's length was last edited
    // would have been written outside the four barrel rows.
    const SizePicker* picker = size_picker_for("Elliptical", "ENGLISH");
    CulvertRecord r = new_culvert_record("P", "ENGLISH");
    const CulvertRecord before = r;
    EXPECT_FALSE(apply_size_choice(r, 4, size_choice(*picker, picker->rows()[0])));
    EXPECT_FALSE(apply_size_choice(r, 5, size_choice(*picker, picker->rows()[0])));
    EXPECT_EQ(r, before);
}
