#include "common/number_text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace common;

TEST(ParseNumber, ReadsLocaleFreeDecimals)
{
    struct Case {
        const char* text;
        double value;
    };
    constexpr Case cases[] = {
        {"0", 0.0},        {"18", 18.0},   {"0.013", 0.013}, {" 100.00 ", 100.0},
        {"-2.5", -2.5},    {"+3", 3.0},    {".5", 0.5},      {"5.", 5.0},
        {"1E3", 1000.0},   {"2.5e-2", 0.025}, {"00", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = parse_number(c.text);
        ASSERT_TRUE(v.has_value());
        EXPECT_DOUBLE_EQ(*v, c.value);
    }
}

TEST(ParseNumber, EmptyOrNonNumericTextIsNoNumberNeverZero)
{
    constexpr const char* not_numbers[] = {
        "", "   ", ".", "-", "1,5", "1.2.3", "12 ft", "abc", "inf", "nan", "0x10", "1e", "--1", "1 2",
    };
    for (const char* t : not_numbers) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(parse_number(t).has_value());
        EXPECT_FALSE(is_number(t));
    }
}

TEST(FormatFixed, RoundsHalvesAwayFromZeroOnTheDecimalForm)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {105.125, 2, "105.13"},  // 105.125 is exact in binary
        {2.675, 2, "2.68"},      // binary 2.67499999... still rounds up
        {-0.005, 2, "-0.01"},
        {1.005, 2, "1.01"},
        {0.125, 2, "0.13"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.05, 1, "0.1"},
        {0.0, 1, "0.0"},
        {12.0, 3, "12.000"},
        {99.995, 2, "100.00"},
        {-0.001, 2, "0.00"},  // no "-0.00"
        {1234567.891, 2, "1234567.89"},
        {0.0004, 3, "0.000"},
        {0.0005, 3, "0.001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format_fixed(c.value, c.decimals), c.text);
    }
}

TEST(FormatFixed, NeverShowsInfinityOrNaN)
{
    EXPECT_EQ(format_fixed(std::numeric_limits<double>::infinity(), 2), "");
    EXPECT_EQ(format_fixed(std::numeric_limits<double>::quiet_NaN(), 2), "");
}

TEST(FormatFixedText, ReformatsNumbersAndKeepsOtherTextAsItIs)
{
    EXPECT_EQ(format_fixed_text("100", 2), "100.00");
    EXPECT_EQ(format_fixed_text("2.675", 2), "2.68");
    EXPECT_EQ(format_fixed_text("abc", 2), "abc");
    EXPECT_EQ(format_fixed_text("", 2), "");
}

TEST(Rounding, HalfToEvenAndHalfAway)
{
    EXPECT_DOUBLE_EQ(round_half_even(2.5, 0), 2.0);
    EXPECT_DOUBLE_EQ(round_half_even(3.5, 0), 4.0);
    EXPECT_DOUBLE_EQ(round_half_even(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(round_half_even(0.135, 2), 0.14);
    EXPECT_DOUBLE_EQ(round_half_even(-2.5, 0), -2.0);
    EXPECT_DOUBLE_EQ(round_half_even(2.51, 0), 3.0);
    EXPECT_DOUBLE_EQ(round_half_away(2.5, 0), 3.0);
    EXPECT_DOUBLE_EQ(round_half_away(2.675, 2), 2.68);
}

TEST(ShortestText, GivesTheShortestTextOfANumber)
{
    EXPECT_EQ(shortest_text(std::string_view("00")), "0");
    EXPECT_EQ(shortest_text(std::string_view("0.0")), "0");
    EXPECT_EQ(shortest_text(std::string_view("2.10")), "2.1");
    EXPECT_EQ(shortest_text(std::string_view("x")), std::nullopt);
    EXPECT_EQ(shortest_text(std::string_view("")), std::nullopt);
    EXPECT_EQ(shortest_text(48.0 / 12.0), "4");
    EXPECT_EQ(shortest_text(30.0 / 12.0), "2.5");
    EXPECT_EQ(shortest_text(1200.0 / 1000.0), "1.2");
    EXPECT_EQ(shortest_text(-0.25), "-0.25");
    EXPECT_EQ(shortest_text(1e20), "100000000000000000000");
    EXPECT_EQ(shortest_text(1.5e-7), "0.00000015");
}
