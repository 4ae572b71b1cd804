#include "common/packed_list.h"

#include <gtest/gtest.h>

using namespace common;

TEST(PackedList, SplitAndJoinAreInverse)
{
    const std::vector<std::string> cases[] = {
        {""}, {"", ""}, {"1.5", "", "3"}, {"a", "b", "c", "", ""},
    };
    for (const auto& fields : cases) {
        for (char sep : {',', '*'}) {
            const std::string text = join_packed(fields, sep);
            EXPECT_EQ(split_packed(text, sep), fields) << text;
        }
    }
    EXPECT_EQ(split_packed("1,2,,", ',').size(), 4u);
}

TEST(PackedList, AFreeTextFieldKeepsTheSeparatorsItHolds)
{
    struct Case {
        const char* text;
        int text_field;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"1,2,a,b,c,3", 2, {"1", "2", "a,b,c", "3"}},  // two separators too many, both the text's
        {"1,2,abc,3", 2, {"1", "2", "abc", "3"}},
        {"1,2,a,b,c", 3, {"1", "2", "a", "b,c"}},      // the text last
        {"a,b,1,2,3", 0, {"a,b", "1", "2", "3"}},      // the text first
        {"1,2", 2, {"1", "2"}},                        // fewer pieces: as split_packed
        {"1,2,a,b,3", 7, {"1", "2", "a", "b", "3"}},   // no such field: as split_packed
    };
    for (const Case& c : cases) EXPECT_EQ(split_packed_with_text(c.text, ',', 4, c.text_field), c.fields) << c.text;
}

TEST(PackedList, SplitStopsAtTheFieldLimitAndTheLastFieldKeepsTheRest)
{
    struct Case {
        const char* text;
        int limit;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"a,b,c", 2, {"a", "b,c"}},
        {"a,b,c", 3, {"a", "b", "c"}},
        {"a,b,c", 15, {"a", "b", "c"}},
        {"a,,", 2, {"a", ","}},
        {"", 15, {""}},
        {"a,b", 1, {"a,b"}},
        {"a,b", 0, {"a,b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split_packed(c.text, ',', c.limit), c.fields) << c.text << " / " << c.limit;
}
