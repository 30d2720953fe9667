// The built-in tables as data: sizes, the shape the stages rely on, and the
// code points that an editor's normalisation would silently change.
#include <gtest/gtest.h>

#include <set>

#include "engine.h"

namespace zentok::engine {
namespace {

std::vector<std::size_t> setSizes(const StageTable& t) {
    std::vector<std::size_t> sizes;
    for (const ReplaceSet& s : t) sizes.push_back(s.size());
    return sizes;
}

std::size_t ruleCount(const StageTable& t) {
    std::size_t n = 0;
    for (const ReplaceSet& s : t) n += s.size();
    return n;
}

TEST(BuiltinTables, HaveTheirSetsAndRules) {
    const Tables& t = builtinEngine().tables();
    using V = std::vector<std::size_t>;
    EXPECT_EQ(setSizes(t.stageSets("syllable.txt")), (V{15, 15, 15, 15, 14, 15, 15, 15, 2, 10, 17}));
    EXPECT_EQ(setSizes(t.stageSets("nasal_merge.txt")), (V{16, 15, 14, 13, 11, 9}));
    EXPECT_EQ(setSizes(t.stageSets("en_contract.txt")), (V{6, 6, 6, 6, 3, 3, 4, 4, 5, 5, 6, 6, 6, 5, 2, 5}));
    EXPECT_EQ(setSizes(t.stageSets("glide.txt")), (V{15, 15, 4}));
    EXPECT_EQ(setSizes(t.stageSets("accent.txt")), (V{16}));
    EXPECT_EQ(setSizes(t.stageSets("lower_case.txt")), (V{51, 20, 107}));
    EXPECT_EQ(setSizes(t.stageSets("latin.txt")), (V{34}));
    EXPECT_EQ(t.stageSets("greek.txt").size(), 29u);
    EXPECT_EQ(ruleCount(t.stageSets("greek.txt")), 281u);
    EXPECT_EQ(setSizes(t.stageSets("nasal.txt")), (V{16, 16, 16, 4}));
    EXPECT_EQ(t.oldNames.size(), 258u);
}

TEST(BuiltinTables, EveryReplacementPatternIsCompiledOnce) {
    const Tables& t = builtinEngine().tables();
    std::set<std::string> patterns;
    std::size_t rules = 0;
    for (const StageTables& stage : t.stages) {
        if (stage.kind != StageKind::patterns) continue;
        for (const ReplaceSet& set : stage.sets)
            for (const Rule& rule : set) patterns.insert(rule.left), ++rules;
    }
    EXPECT_EQ(rules, 751u);
    EXPECT_EQ(patterns.size(), 751u);
    EXPECT_EQ(builtinEngine().regexCache().size(), 751u);
}

TEST(BuiltinTables, SyllableKeysAreUniqueAndLongestFirst) {
    std::vector<std::string> keys;
    for (const ReplaceSet& set : builtinEngine().tables().stageSets("syllable.txt"))
        for (const Rule& rule : set) keys.push_back(rule.left);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            EXPECT_FALSE(keys[j].size() > keys[i].size() && keys[j].starts_with(keys[i]))
                << keys[i] << " hides " << keys[j];
}

TEST(BuiltinTables, OldNamesHaveUniqueKeys) {
    std::set<std::string> keys;
    for (const Rule& r : builtinEngine().tables().oldNames) {
        EXPECT_TRUE(keys.insert(r.left).second) << r.left;
        EXPECT_NE(r.left, r.right);
    }
}

// Canonically equivalent letters must stay distinct: the accent stage maps
// oxia to tonos except for the two dialytika letters, which go the other way.
TEST(BuiltinTables, AccentStageKeepsItsExactCodePoints) {
    const ReplaceSet& accents = builtinEngine().tables().stageSets("accent.txt").at(0);
    ASSERT_EQ(accents.size(), 16u);
    EXPECT_EQ(accents[0], (Rule{"\u1F71", "\u03AC"}));
    EXPECT_EQ(accents[4], (Rule{"\u0390", "\u1FD3"}));
    EXPECT_EQ(accents[7], (Rule{"\u03B0", "\u1FE3"}));
    EXPECT_EQ(accents[15], (Rule{"\u1FFB", "\u038F"}));
}

}  // namespace
}  // namespace zentok::engine
