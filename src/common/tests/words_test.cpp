#include "common/words.h"

#include <gtest/gtest.h>

TEST(Words, ListsQuotesAndBlanks)
{
    using common::listed;
    EXPECT_EQ(listed({}), "");
    EXPECT_EQ(listed({"a"}), "a");
    EXPECT_EQ(listed({"a", "b"}), "a and b");
    EXPECT_EQ(listed({"a", "b", "c"}), "a, b and c");
    EXPECT_EQ(common::quoted(""), "\"\"");
    EXPECT_EQ(common::quoted("12a"), "\"12a\"");
    EXPECT_TRUE(common::is_blank(""));
    EXPECT_TRUE(common::is_blank("   "));
    EXPECT_FALSE(common::is_blank(" 0 "));
}
