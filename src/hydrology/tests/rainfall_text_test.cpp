// Intensities from IDF coefficients, rainfall box texts and the message that
// names the storms without rainfall data.
#include "hydrology/core/rainfall_text.h"

#include <gtest/gtest.h>

using namespace hydrology;

// Intensity is B / (Tc + D)^E, rounded to two decimals when computed, so later steps work with the
// number the user sees.
TEST(RainfallText, IntensityIsKeptAsItsTwoDecimalText)
{
    // 100 / 15^0.8 = 11.458...
    EXPECT_EQ(rainfall_intensity({100, 10, 0.8}, 5.0), 11.46);
    EXPECT_EQ(rainfall_box_text(11.46, "ENGLISH"), "11.46");
    // The metric text comes from the rounded value: 11.46 · 25.4 = 291.08, shown as 291.
    EXPECT_EQ(rainfall_box_text(11.46, "METRIC"), "291");
    // Tc + D of zero has no intensity: never inf.
    EXPECT_FALSE(rainfall_intensity({100, -5, 0.8}, 5.0));
}

TEST(RainfallText, MetricBoxesRoundToWholeMillimetresHalvesToEven)
{
    struct Case {
        double inches;
        const char* english;
        const char* metric;
    };
    // 2.5 in is 63.5 mm and goes to the even 64. The others are no halves: 88.9 gives 89 and 101.6
    // gives 102.
    const Case cases[] = {{2.5, "2.5", "64"}, {3.5, "3.5", "89"}, {4, "4", "102"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inches);
        EXPECT_EQ(rainfall_box_text(c.inches, "ENGLISH"), c.english);
        // Anything but exactly "ENGLISH" is metric.
        EXPECT_EQ(rainfall_box_text(c.inches, "english"), c.metric);
    }
}

TEST(RainfallText, RowClearsStormsWithoutValueAndTheMessageNamesThem)
{
    // Storms without a value keep their place as empty texts, and their zero-based indexes are
    // collected, here 2 and 4 for the 10- and 50-year storms.
    const RainfallRow row = rainfall_row({2.5, 3.0, std::nullopt, 4.0, std::nullopt, 5.5}, "ENGLISH");
    EXPECT_EQ(row.texts, (std::array<std::string, 6>{"2.5", "3", "", "4", "", "5.5"}));
    EXPECT_EQ(row.missing, (std::vector<int>{2, 4}));
    // Indexes 3 and 4 become 25 and 50. Two storms are joined by "and" alone, longer lists use
    // commas before it.
    EXPECT_EQ(missing_rainfall_message("Henrico", {3, 4}, "intensity coefficients"),
              "No rainfall data for Henrico (25- and 50-year intensity coefficients)");
    EXPECT_EQ(missing_rainfall_message("Richmond", {0, 1, 2, 3, 4, 5}, "intensity coefficients"),
              "No rainfall data for Richmond (2-, 5-, 10-, 25-, 50- and 100-year intensity coefficients)");
}
