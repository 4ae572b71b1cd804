// The Rational drainage-area rows: clamp of C, products, totals and the two
// packed lists.
#include "hydrology/core/rational_area.h"

#include <gtest/gtest.h>

using namespace hydrology;

TEST(RationalArea, OpensWithDefaultsWhenNothingIsStored)
{
    // With an empty area list the two given C values do not show, and the rows open with their
    // defaults.
    const SubAreas rows = open_sub_areas("", "0.99,0.99");
    EXPECT_EQ(rows.c[0], "0.80");
    EXPECT_EQ(rows.c[8], "0.90");
    EXPECT_EQ(rows.area[8], "");
    EXPECT_EQ(rows.product[8], "");
    EXPECT_EQ(rows.total_area, "0");
    EXPECT_EQ(rows.total_ca, "0");
    const auto [areas, cs] = pack_area_lists(rows);
    // Fifteen rows give fourteen commas, even when all areas are empty.
    EXPECT_EQ(areas, ",,,,,,,,,,,,,,");
    EXPECT_EQ(cs, "0.80,0.65,0.50,0.40,0.40,0.35,0.30,0.20,0.90,0.50,0.35,0.25,0.20,0.40,0.35");
}

TEST(RationalArea, CIsClampedToItsRowsRange)
{
    struct Case {
        int row;
        const char* typed;
        const char* shown;
    };
    // Each row has its own range. In row 8 a typed 1.2 drops to 0.95, and in row 0 a typed 0.1
    // rises to 0.80. Empty text or a lone point gives 0.25 in row 11, and values inside the range
    // stay as typed.
    const Case cases[] = {{8, "1.2", "0.95"}, {0, "0.1", "0.80"}, {11, "", "0.25"}, {7, "0.33", "0.33"},
                          {11, ".", "0.25"},  {8, "0.95", "0.95"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SubAreas rows = open_sub_areas("", "");
        rows.c[std::size_t(c.row)] = c.typed;
        leave_c(rows, c.row);
        EXPECT_EQ(rows.c[std::size_t(c.row)], c.shown);
    }
}

TEST(RationalArea, RowProductsAndTotals)
{
    SubAreas rows = open_sub_areas("", "");
    rows.area[8] = "12.5";
    // The last argument is the number of decimals for the area text. Leaving the box also
    // refreshes the row product, 12.5 · 0.90 = 11.25, and both totals.
    leave_area(rows, 8, 3);
    EXPECT_EQ(rows.area[8], "12.500");
    EXPECT_EQ(rows.product[8], "11.25");
    EXPECT_EQ(rows.total_area, "12.5");
    EXPECT_EQ(rows.total_ca, "11.25");
    EXPECT_EQ(pack_area_lists(rows).first, ",,,,,,,,12.500,,,,,,");

    rows.c[8] = "1.2";
    leave_c(rows, 8);
    // C is clamped before the product is taken: 12.5 · 0.95 = 11.875, not 12.5 · 1.2 = 15.
    EXPECT_EQ(rows.product[8], "11.875");
    EXPECT_EQ(rows.total_ca, "11.875");

    // Zero, empty and a lone "." drop the row from both totals.
    for (const char* gone : {"0", "", "."}) {
        SCOPED_TRACE(gone);
        // A fresh copy for each text, so that every case starts from a filled row.
        SubAreas r = rows;
        r.area[8] = gone;
        leave_area(r, 8, 3);
        EXPECT_EQ(r.area[8], "");
        EXPECT_EQ(r.product[8], "");
        EXPECT_EQ(r.total_area, "0");
    }

    // Metric areas show four decimals.
    rows.area[2] = "2.5";
    leave_area(rows, 2, 4);
    EXPECT_EQ(rows.area[2], "2.5000");
}

TEST(RationalArea, StoredListsReopenAsStoredAndShortOrBadFieldsOpen)
{
    const SubAreas rows = open_sub_areas(",,,,,,,,12.500,,,,,,", "0.80,0.65,0.50,0.40,0.40,0.35,0.30,0.20,0.95,0.50,0.35,"
                                                                   "0.25,0.20,0.40,0.35");
    EXPECT_EQ(rows.area[8], "12.500");
    // Products are not stored but computed on opening, here with the stored C of 0.95 instead of
    // the default 0.90.
    EXPECT_EQ(rows.product[8], "11.875");
    EXPECT_EQ(rows.total_ca, "11.875");

    // Too few fields: the rest take defaults; a field that is no number counts as empty.
    const SubAreas short_lists = open_sub_areas("1.5,x,2", "0.85,abc");
    // Opening keeps the stored text as it is. The fixed decimals appear only when the box is left.
    EXPECT_EQ(short_lists.area[0], "1.5");
    EXPECT_EQ(short_lists.area[1], "");
    EXPECT_EQ(short_lists.c[0], "0.85");
    EXPECT_EQ(short_lists.c[1], "0.65");
    EXPECT_EQ(short_lists.c[2], "0.50");
    EXPECT_EQ(short_lists.total_area, "3.5");
    // 1.5 · 0.85 + 2 · 0.50 = 2.275. The third row takes part with its default C.
    EXPECT_EQ(short_lists.total_ca, "2.275");
}
