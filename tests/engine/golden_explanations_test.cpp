// The pinned explanations of tests/engine/golden/explanations.tsv: a handful
// of words whose explanations, rule by rule, name every table file. The
// explanation's table lines are what a reader follows to correct a rule, so
// each one is pinned, and each is checked against the table file itself.
// After a deliberate change of the tables, regenerate the file with
// scripts/regenerate-golden.sh and review its diff.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine.h"
#include "golden_explanations.h"
#include "golden_file.h"

namespace zentok::golden {
namespace {

const std::vector<PinnedWord>& pinnedWords() {
    static const std::vector<PinnedWord> words = [] {
        std::ifstream in(ZENTOK_GOLDEN_EXPLANATIONS, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return readPinnedExplanations(content.str());
    }();
    return words;
}

TEST(GoldenExplanations, GiveTheirStagesRulesAndTableLines) {
    ASSERT_FALSE(pinnedWords().empty()) << "cannot read " << ZENTOK_GOLDEN_EXPLANATIONS;
    for (const PinnedWord& pinned : pinnedWords()) {
        if (!pinned.fault.empty()) {
            ADD_FAILURE() << "explanations.tsv line " << pinned.lineNumber << ": " << pinned.fault;
            continue;
        }
        const std::string actual = blockOf(pinnedOf(Explain(pinned.word)));
        EXPECT_EQ(actual, pinned.block) << "pinned explanation of " << escape(pinned.word) << " (explanations.tsv line "
                                        << pinned.lineNumber
                                        << "); after a deliberate table change, run scripts/regenerate-golden.sh";
    }
}

TEST(GoldenExplanations, NameTableLinesThatHoldTheirRules) {
    for (const PinnedWord& pinned : pinnedWords())
        for (const PinnedTableLine& rule : pinned.rules) {
            const std::optional<std::string> written = tableLineText(ZENTOK_TABLES_DIR, rule.file, rule.line);
            ASSERT_TRUE(written) << rule.file << " has no line " << rule.line << " (pinned for "
                                 << escape(pinned.word) << ")";
            EXPECT_TRUE(holdsRule(*written, rule))
                << *written << " is not " << writtenForm(rule) << ": " << rule.file << ":" << rule.line << " does not hold the rule pinned for " << escape(pinned.word);
        }
}

// Every file that holds rules: the stages' tables, both tables of old names
// and the look-alike pairs. The engine itself refuses to start with a file that
// nothing reads, and the lists beside them (stages, screening, special
// inputs) hold no rules to point at.
TEST(GoldenExplanations, ReachEveryTableFile) {
    std::set<std::string> named;
    for (const PinnedWord& pinned : pinnedWords())
        for (const PinnedTableLine& rule : pinned.rules) named.insert(rule.file);
    const engine::Tables& tables = engine::builtinEngine().tables();
    std::set<std::string> files;
    for (const engine::StageTables& stage : tables.stages) files.emplace(stage.file);
    for (const engine::ReplaceSet* set : {&tables.oldNames, &tables.lookAlikes})
        if (!set->empty()) files.emplace(set->front().source.file);
    if (!tables.otherSpellings.empty()) files.emplace(tables.otherSpellings.front().line.source.file);
    EXPECT_EQ(files.size(), tables.stages.size() + 3);
    for (const std::string& file : files)
        EXPECT_TRUE(named.contains(file)) << "no pinned explanation takes a rule of " << file;
}

}  // namespace
}  // namespace zentok::golden
