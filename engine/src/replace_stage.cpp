#include "replace_stage.h"

namespace zentok::engine {

namespace {

std::vector<std::string_view> literalsOf(const auto& rules) {
    std::vector<std::string_view> literals;
    literals.reserve(rules.size());
    for (const auto& rule : rules) literals.push_back(rule.literal ? std::string_view(rule.literal->literal()) : "");
    return literals;
}

}  // namespace

std::vector<ReplaceStage::PreparedRule> ReplaceStage::prepare(const StageTable& table, PatternCache& cache) {
    std::vector<PreparedRule> rules;
    for (const ReplaceSet& set : table)
        for (const Rule& rule : set)
            // Compiled even when matched without it: a pattern that does not
            // compile is a fault of the table, whatever its shape.
            rules.push_back({&rule, &cache.get(rule.left), LiteralPattern::parse(rule.left), rule.right});
    return rules;
}

bool ReplaceStage::PreparedRule::replaceAll(std::string_view text, std::string& out, Rewrite& rewrite) const {
    return literal ? literal->replaceAll(text, replacement, out, rewrite)
                   : pattern->replaceAll(text, replacement, out, rewrite);
}

ReplaceStage::ReplaceStage(const StageTable& table, PatternCache& cache)
    : rules_(prepare(table, cache)), index_(literalsOf(rules_)) {}

template <class Observer>
std::string ReplaceStage::apply(std::string_view input, Observer& observer) const {
    // Most rules a stage visits leave the text alone: it is copied once a
    // rule has changed it, not before.
    std::string_view text = input;
    bool anyChange = false;
    std::string changed, replaced;
    RuleBits candidates(rules_.size());
    index_.addCandidates(text, 0, candidates);
    Rewrite rewrite;
    for (std::size_t r = candidates.next(0); r < rules_.size(); r = candidates.next(r + 1)) {
        if (!rules_[r].replaceAll(text, replaced, rewrite) || replaced == text) continue;
        observer.ruleApplied(*rules_[r].source, text, replaced);
        // Rule r has changed the text: the rules after it may now match
        // where it wrote.
        changed.swap(replaced);
        text = changed;
        anyChange = true;
        index_.addCandidatesAround(text, rewrite, r + 1, candidates);
    }
    return anyChange ? std::move(changed) : std::string(input);
}

template std::string ReplaceStage::apply(std::string_view, NoObserver&) const;
template std::string ReplaceStage::apply(std::string_view, TranslationObserver&) const;

std::string replaceWithSets(std::string_view text, const StageTable& table, PatternCache& cache) {
    return ReplaceStage(table, cache).apply(text);
}

}  // namespace zentok::engine
