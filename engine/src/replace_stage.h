#pragma once
// Pattern replacement: every rule of a stage table, in order, each replacing
// all matches of its pattern in the output of the rule before.
#include <string>
#include <string_view>
#include <vector>

#include "observer.h"
#include "pattern.h"
#include "replace_set.h"

namespace zentok::engine {

class ReplaceStage {
public:
    // Compiles every pattern through `cache` (TableError if one fails).
    ReplaceStage(const StageTable& table, PatternCache& cache);

    std::string apply(std::string_view text) const {
        NoObserver none;
        return apply(text, none);
    }
    // Tells `observer` of every rule that changed the text. Built for
    // NoObserver and TranslationObserver.
    template <class Observer>
    std::string apply(std::string_view text, Observer& observer) const;

private:
    struct PreparedRule {
        const Rule* source;
        const CompiledPattern* pattern;
        std::string replacement;
        // Text that every match contains, when the pattern says so plainly;
        // a rule whose literal is absent from the text cannot match and is
        // skipped without asking the regex engine.
        std::string literal;
        bool hasLiteral;
        unsigned firstBit, lastBit;  // code-point fingerprint of the literal
    };
    std::vector<PreparedRule> rules_;
};

// The same as ReplaceStage(table, cache).apply(text), for one-off use.
std::string replaceWithSets(std::string_view text, const StageTable& table, PatternCache& cache);

}  // namespace zentok::engine
