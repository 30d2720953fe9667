#pragma once
// Pattern replacement: every rule of a stage table, in order, each replacing
// all matches of its pattern in the output of the rule before.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "character_run.h"
#include "literal_pattern.h"
#include "observer.h"
#include "pattern.h"
#include "replace_set.h"
#include "rule_index.h"

namespace zentok::engine {

class ReplaceStage {
public:
    // Compiles every pattern through `cache` (TableError if one fails).
    ReplaceStage(const StageTable& table, PatternCache& cache);

    std::string apply(std::string_view text) const {
        NoObserver none;
        std::string first, second;
        const std::string* changed = apply(text, first, second, none);
        return changed ? *changed : std::string(text);
    }
    // Rewrites `text` into `first` or `second` (neither may hold `text`) and
    // tells `observer` of every rule that changed it. Returns the buffer
    // that holds the result, or null when no rule changed the text. Built
    // for NoObserver and TranslationObserver.
    template <class Observer>
    const std::string* apply(std::string_view text, std::string& first, std::string& second,
                             Observer& observer) const;

private:
    struct PreparedRule {
        const Rule* source;
        const CompiledPattern* pattern;
        // Set when the pattern is literal text (with an anchor or a
        // look-ahead at most): such a rule is matched by byte comparison and
        // filed in the index under its literal.
        std::optional<LiteralPattern> literal;
        std::string replacement;
        // False when a match is certain to change the text, so that the
        // result need not be compared with it.
        bool mayLeaveTextAlone;

        bool replaceAll(std::string_view text, std::string& out, Rewrite& rewrite) const;
    };
    static std::vector<PreparedRule> prepare(const StageTable& table, PatternCache& cache);
    void findCharacterRuns();

    std::vector<PreparedRule> rules_;
    // A rule can only match a text that holds its literal, so a stage visits
    // the rules the index names for the text in hand instead of all of them.
    RuleIndex index_;
    // Consecutive rules that a CharacterRun applies in one pass: rule r
    // belongs to runs_[runOf_[r]] and the run ends before runEnd_[r], or
    // runOf_[r] is kNoRun. Explanations, which show each rule's step, still
    // go rule by rule.
    static constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);
    std::vector<CharacterRun> runs_;
    std::vector<std::size_t> runOf_, runEnd_;
    bool oneRun_ = false;  // the stage's rules are all one run
};

// The same as ReplaceStage(table, cache).apply(text), for one-off use.
std::string replaceWithSets(std::string_view text, const StageTable& table, PatternCache& cache);

}  // namespace zentok::engine
