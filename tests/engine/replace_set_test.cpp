/*
 * Pins how the text of a replacement table becomes rules. A file is first cut at its marker lines
 * into set texts, each text is parsed into a set, and each line that holds the separator once
 * gives a rule. The order of sets and rules is kept throughout, and the line numbers found while
 * cutting are handed to the parser so that each rule knows its place in the file.
 */
#include <gtest/gtest.h>

#include "replace_set.h"
#include "table_file.h"

namespace zentok::engine {
namespace {

struct ParseCase {
    const char* name;
    std::string text;
    std::string separator;
    ReplaceSet expected;
};

class ParseReplaceSet : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseReplaceSet, GivesTheRulesOfItsLines) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(parseReplaceSetWithSymbol(c.text, c.separator), c.expected);
}

// Tabs are deleted wherever they stand, while spaces and carriage returns stay part of a side. A
// line containing // yields nothing, even when a rule stands before the remark. Lines without the
// separator are passed over, but an empty side is allowed.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseReplaceSet,
    ::testing::Values(
        ParseCase{"TabsAroundTheArrow", "卡恩\t→\t坎", "→", {{"卡恩", "坎"}}},
        ParseCase{"LeadingTab", "\t卡恩\t→\t坎", "→", {{"卡恩", "坎"}}},
        ParseCase{"TabsAnywhereAreDeleted", "a\tb\t→\tc\td", "→", {{"ab", "cd"}}},
        ParseCase{"SpacesAreKept", "a → b", "→", {{"a ", " b"}}},
        ParseCase{"CarriageReturnStaysOnTheRight", "a→b\r\nc→d", "→", {{"a", "b\r"}, {"c", "d"}}},
        ParseCase{"EmptySides", "→x\ny→", "→", {{"", "x"}, {"y", ""}}},
        ParseCase{"CommentLinesAndRemarksYieldNothing", "// a→b→c\na→b // remark\nc→d", "→", {{"c", "d"}}},
        ParseCase{"HeadingsAndSpaceLinesYieldNothing", "不带附加符号\n \nΑ→α\n", "→", {{"Α", "α"}}},
        ParseCase{"TildesAreHarmlessUnderTheArrow", "a~~b→c", "→", {{"a~~b", "c"}}},
        ParseCase{"TildeSeparator", "阿尔奇美得斯\t~\t阿基米德", "~", {{"阿尔奇美得斯", "阿基米德"}}},
        ParseCase{"DuplicatesStayInOrder", "a→1\nb→2\na→1", "→", {{"a", "1"}, {"b", "2"}, {"a", "1"}}},
        ParseCase{"EmptyText", "", "→", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same two arrows are harmless in a comment line, as a case above shows.
TEST(ParseReplaceSet, TwoSeparatorsOnARuleLineAreFatal) {
    try {
        parseReplaceSetWithSymbol("a→b\nc→d→e", "→");
        FAIL() << "no error";
    } catch (const TableError& e) {
        EXPECT_STREQ(e.what(), "replace set invalid!");
    }
    EXPECT_THROW(parseReplaceSetWithSymbol("a~b~c", "~"), TableError);
}

TEST(ParseReplaceSets, KeepsTheOrderOfTheTexts) {
    StageTable sets = ParseReplaceSets({"a→1", "", "b→2\nc→3"});
    ASSERT_EQ(sets.size(), 3u);
    // The empty text in the middle keeps its place as an empty set, so the positions of sets and
    // texts agree.
    EXPECT_EQ(sets[0], (ReplaceSet{{"a", "1"}}));
    EXPECT_TRUE(sets[1].empty());
    EXPECT_EQ(sets[2], (ReplaceSet{{"b", "2"}, {"c", "3"}}));
    EXPECT_TRUE(ParseReplaceSets({}).empty());
}

TEST(TableFile, SplitsIntoSetsAtMarkerLines) {
    TableFile f = splitTableFile("// about\n=== set 1\na→b\n\n=== set 2: rest\nc→d\n=== set 3\n");
    EXPECT_EQ(f.preamble, "// about\n");
    ASSERT_EQ(f.setTexts.size(), 3u);
    EXPECT_EQ(f.setTexts[0], "a→b\n\n");
    EXPECT_EQ(f.setTexts[1], "c→d\n");
    EXPECT_EQ(f.setTexts[2], "");
    EXPECT_EQ(splitTableFile("a~b\n").setTexts.size(), 0u);
    EXPECT_EQ(f.setFirstLines, (std::vector<int>{3, 6, 8}));
}

// Each rule keeps its file and line, so that an explanation can point at it.
TEST(ParseReplaceSets, RulesKnowTheirFileAndLine) {
    TableFile f = splitTableFile("// about\n=== set 1\na→b\n// c→d\n\n=== set 2\n\te\t→\tf\n");
    StageTable sets = ParseReplaceSets(f.setTexts, "t.txt", f.setFirstLines);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].at(0).source.file, "t.txt");
    EXPECT_EQ(sets[0].at(0).source.line, 3);
    EXPECT_EQ(sets[1].at(0).source.line, 7);
    EXPECT_EQ(parseReplaceSetWithSymbol("x\n\na~b", "~", "o.txt").at(0).source.line, 3);
}

}  // namespace
}  // namespace zentok::engine
