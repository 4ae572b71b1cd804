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
