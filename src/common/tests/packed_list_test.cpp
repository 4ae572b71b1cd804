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
