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

// One trimming for every text the program keeps or compares: a culvert number
// typed with blanks, a number read from a box, a line of the project's lock file.
TEST(Words, TrimBlanksTakesOffSpacesTabsAndLineEndsAroundTheText)
{
    const std::pair<const char*, const char*> cases[] = {
        {" c-1 ", "c-1"},      {"\tC 1\t", "C 1"}, {"host=pc-7\r", "host=pc-7"}, {"id\n", "id"},
        {"  \t\r\n ", ""},     {"", ""},          {"a  b", "a  b"},
    };
    for (const auto& [text, kept] : cases) EXPECT_EQ(common::trim_blanks(text), kept) << '"' << text << '"';
}
