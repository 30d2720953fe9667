/*
 * Checks the two kinds of stage, pattern replacement and syllable mapping, first on small made-up
 * tables and then on the built-in ones. Replacement runs rule after rule over the whole text, each
 * rule seeing what the earlier ones wrote, with compiled patterns shared through a PatternCache.
 * Mapping goes through the text once and takes the first key that fits at each place. The last
 * test compares the engine's replacement stages with a plain run of each rule.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine.h"
#include "pattern.h"
#include "replace_stage.h"
#include "syllable_stage.h"

namespace zentok::engine {
namespace {

struct StageCase {
    const char* name;
    // A table is a list of sets and a set a list of rules, hence the nested braces in the cases.
    // Rules in one set and rules in successive sets are applied in the same way, one after
    // another.
    StageTable table;
    std::string input;
    std::string expected;
};

std::string caseName(const ::testing::TestParamInfo<StageCase>& info) { return info.param.name; }

class PatternReplacement : public ::testing::TestWithParam<StageCase> {};

TEST_P(PatternReplacement, RewritesEveryMatchInRuleOrder) {
    PatternCache cache;
    const StageCase& c = GetParam();
    EXPECT_EQ(replaceWithSets(c.input, c.table, cache), c.expected);
}

// Matches are taken from the left without overlap: in aaa the first two letters become a and the
// third stays, giving aa. A literal may span old and new text: αβ becomes αb, which the next rule
// turns into Z. In the last case the look-ahead has an empty alternative, which always matches, so
// a(?!b|) can never apply; c(?!d) leaves the c before d and rewrites the one before a.
INSTANTIATE_TEST_SUITE_P(
    MadeUpTables, PatternReplacement,
    ::testing::Values(
        StageCase{"AnchoredAtStart", {{{"^厄恩", "恩"}}}, "厄恩提厄恩", "恩提厄恩"},
        StageCase{"NeverAtStart", {{{"(?!^)伊阿", "雅"}}}, "伊阿特若伊阿", "伊阿特若雅"},
        StageCase{"LookAheadRefuses", {{{"^ι(?!n|mp|mb|mm)", "ï"}}}, "ιnx", "ιnx"},
        StageCase{"LookAheadAccepts", {{{"^ι(?!n|mp|mb|mm)", "ï"}}}, "ιων", "ïων"},
        StageCase{"OnlyAtStart", {{{"^ι(?!n|mp|mb|mm)", "ï"}}}, "aιων", "aιων"},
        StageCase{"MatchesNeverOverlap", {{{"aa", "a"}}}, "aaa", "aa"},
        StageCase{"GreekPairs", {{{"γγ", "ng"}}}, "γγγ", "ngγ"},
        StageCase{"LaterRulesSeeEarlierOutput", {{{"ae", "a1"}}, {{"a1", "X"}}}, "aeae", "XX"},
        StageCase{"LaterLiteralAcrossWrittenText", {{{"β", "b"}}, {{"αb", "Z"}}}, "αβ", "Z"},
        StageCase{"DeletionJoinsALaterLiteral", {{{"x", ""}}, {{"ab", "Y"}}}, "axb", "Y"},
        StageCase{"OneCharacterRulesAmongStrayBytes", {{{"β", "b"}, {"γ", "g"}, {"β", "X"}, {"ἀ", "a"}}},
                  "\xce\xce\xb2γ\xe1\xbcἀβ\xb2", "\xce" "bg\xe1\xbc" "ab\xb2"},
        StageCase{"NoMatchLeavesTextAlone", {{{"q", "k"}}}, "abc\xff", "abc\xff"},
        // What each rule writes shares a first byte with the later literals
        // but no character, and stray bytes stand where they might complete one.
        StageCase{"SmallLettersBesideStrayBytesMatchNoLaterCapital",
                  {{{"Α", "α"}, {"Β", "β"}, {"Γ", "γ"}}},
                  "\xce\x91\x92\xceΑ\x92Β\x93\xceΓ",
                  "\xce\xb1\x92\xceα\x92β\x93\xceγ"},
        StageCase{"OxiaIsNotTonos", {{{"\u03AC", "a"}}}, "\u1F71\u03AC", "\u1F71a"},
        StageCase{"InvalidBytesPassThrough", {{{"b", "B"}}}, "a\xc3(b\xfe", "a\xc3(B\xfe"},
        StageCase{"DollarIsLiteralInReplacement", {{{"a", "$0\\"}}}, "ba", "b$0\\"},
        StageCase{"EmptyMatchAtStartOnly", {{{"^", "X"}}}, "ab", "Xab"},
        StageCase{"LookAheadAfterPlainLiteral", {{{"a(?!b|)", "X"}}, {{"c(?!d)", "Y"}}}, "acdca", "acdYa"}),
    caseName);

class SyllableMapping : public ::testing::TestWithParam<StageCase> {};

TEST_P(SyllableMapping, TakesTheFirstFittingKey) {
    const StageCase& c = GetParam();
    EXPECT_EQ(mapWithSets(c.input, c.table), c.expected);
}

// With c listed before ca, the word ca gives 克 and an a that no key fits. In
// EmptyValueKeepsOutputEmpty the a writes nothing, so the output is still empty at x and the
// anchored key applies there.
INSTANTIATE_TEST_SUITE_P(
    MadeUpTables, SyllableMapping,
    ::testing::Values(
        StageCase{"TableOrderNotLength", {{{"c", "克"}}, {{"ca", "卡"}}}, "ca", "克a"},
        StageCase{"AnchoredKeyOnlyWhileOutputEmpty", {{{"^x", "A"}, {"x", "B"}}}, "xx", "AB"},
        StageCase{"EmptyValueKeepsOutputEmpty", {{{"^x", "A"}}, {{"a", ""}}}, "ax", "A"},
        StageCase{"EmptyKeyNeverApplies", {{{"", "V"}}}, "ab", "ab"},
        StageCase{"UnfittedCharacterStaysInPlace", {{{"a", "A"}}}, "a-a", "A-A"},
        StageCase{"StrayBytesCarriedOneByOne", {{{"a", "A"}}}, "\xe4" "a\xff", "\xe4" "A\xff"}),
    caseName);

// The built-in syllable table, including the characters no key fits: they
// are carried over in place and mapping goes on after them.
class BuiltinSyllables : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(BuiltinSyllables, MapsToCharacters) {
    EXPECT_EQ(mapWithSets(GetParam().first, builtinEngine().tables().stageSets("syllable.txt")), GetParam().second);
}

// A digit may be part of a key or an ordinary character: the 1 of ca1sar is taken up in 凯, while
// the 3 of abc3 fits no key and is carried over.
INSTANTIATE_TEST_SUITE_P(
    Words, BuiltinSyllables,
    ::testing::Values(std::pair{"arcimedes", "阿尔奇美得斯"}, std::pair{"ca1sar", "凯撒尔"},
                      std::pair{"po2peius", "珀姆佩尤斯"}, std::pair{"6deus", "孜得乌斯"},
                      std::pair{"a5gustus", "奥古斯图斯"}, std::pair{"qvintus", "克维恩图斯"},
                      std::pair{"\u00EFason", "7阿索恩"}, std::pair{"abc3", "阿卜克3"},
                      std::pair{"marcus-tullius", "玛尔库斯-图珥利乌斯"}, std::pair{"汉字", "汉字"},
                      std::pair{"", ""}, std::pair{"a", "阿"}, std::pair{"n", "恩"}));

// More one-character rules in a row than one pass takes at a time: every
// rule still applies, in table order, the first naming a character winning.
TEST(PatternReplacement, ALongRowOfOneCharacterRules) {
    ReplaceSet set;
    std::string input, expected;
    for (char32_t c = U'\u4E00'; c < U'\u4E00' + 250; ++c) {
        // Builds the three UTF-8 bytes by hand from the top four, middle six and low six bits;
        // U+4E00 becomes E4 B8 80.
        const std::string character{static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                                    static_cast<char>(0x80 | (c & 0x3F))};
        // Digits are named by no rule of this set, so nothing written here can be changed again by
        // a later rule.
        const std::string written = std::to_string(c % 7);
        set.push_back({character, written});
        input += character;
        expected += written;
    }
    // A second rule for the first character. The first rule has already replaced each U+4E00 by
    // the time this one runs, including the one added at the end of the input; 0x4E00 is 19968,
    // which leaves 4 when divided by 7.
    set.push_back({"\u4E00", "never"});
    PatternCache cache;
    EXPECT_EQ(replaceWithSets(input + "\u4E00", {set}, cache), expected + std::to_string(0x4E00 % 7));
}

TEST(PatternCache, CompilesEachPatternOnce) {
    PatternCache cache;
    const CompiledPattern& first = cache.get("ab");
    // Equal addresses show that the second call returned the stored pattern instead of compiling
    // another.
    EXPECT_EQ(&cache.get("ab"), &first);
    cache.get("(?!^)c");
    // Two entries after three calls, since ab was asked for twice.
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_THROW(cache.get("(unclosed"), TableError);
}

}  // namespace
}  // namespace zentok::engine

namespace zentok::engine {
namespace {

// Skipping rules whose literal text is absent must never change a result:
// compare with every rule handed to the regex engine, over real names and
// over the words of every stage's own output.
TEST(PatternReplacement, SkippingImpossibleRulesChangesNothing) {
    const Engine& engine = builtinEngine();
    const Tables& t = engine.tables();
    PatternCache cache;
    // The slow reference: each rule goes to the regex engine in table order, whether or not its
    // literal occurs in the text.
    auto unfiltered = [&](const StageTable& table, std::string text) {
        for (const ReplaceSet& set : table)
            for (const Rule& rule : set) text = cache.get(rule.left).replaceAll(text, rule.right);
        return text;
    };

    // These words go to the stages without toNfc, so the letters with oxia and the stray bytes
    // arrive exactly as written.
    std::vector<std::string> words{"厄恩提厄恩", "伊阿伊阿", "ιnx", "\u1FD3\u03B1\u1F71", "a\xff\xfe"};
    std::ifstream names(ZENTOK_BENCH_NAMES);
    for (std::string line; std::getline(names, line);) words.push_back(line);

    for (const std::string& word : words) {
        std::string text = word;
        for (const StageTables& stage : t.stages) {
            // Only pattern stages have a reference to compare with; a syllable stage is merely
            // run. The comparison must come before text is overwritten, because both sides need
            // the input of the stage. Since the engine's own output is passed on, later stages are
            // tested on the text they really receive.
            if (stage.kind == StageKind::patterns)
                EXPECT_EQ(engine.runStage(stage.number, text), unfiltered(stage.sets, text)) << word;
            text = engine.runStage(stage.number, text);
        }
    }
}

}  // namespace
}  // namespace zentok::engine
