#include "replace_stage.h"


namespace zentok::engine {

namespace {

std::vector<std::string_view> literalsOf(const auto& rules) {
    std::vector<std::string_view> literals;
    literals.reserve(rules.size());
    for (const auto& rule : rules) literals.push_back(rule.literal ? std::string_view(rule.literal->literal()) : "");
    return literals;
}

std::vector<std::string_view> replacementsOf(const auto& rules) {
    std::vector<std::string_view> replacements;
    replacements.reserve(rules.size());
    for (const auto& rule : rules) replacements.push_back(rule.replacement);
    return replacements;
}

}  // namespace

std::vector<ReplaceStage::PreparedRule> ReplaceStage::prepare(const StageTable& table, PatternCache& cache) {
    std::vector<PreparedRule> rules;
    for (const ReplaceSet& set : table)
        for (const Rule& rule : set) {
            std::optional<LiteralPattern> literal = LiteralPattern::parse(rule.left);
            // A literal rule that writes other text than its literal changes
            // every text it matches, at the first match at the latest.
            const bool mayLeaveTextAlone = !literal || literal->literal() == rule.right;
            // Compiled even when matched without it: a pattern that does not
            // compile is a fault of the table, whatever its shape.
            rules.push_back({&rule, &cache.get(rule.left), std::move(literal), rule.right, mayLeaveTextAlone});
        }
    return rules;
}

bool ReplaceStage::PreparedRule::replaceAll(std::string_view text, std::string& out, Rewrite& rewrite) const {
    return literal ? literal->replaceAll(text, replacement, out, rewrite)
                   : pattern->replaceAll(text, replacement, out, rewrite);
}

ReplaceStage::ReplaceStage(const StageTable& table, PatternCache& cache)
    : rules_(prepare(table, cache)), index_(literalsOf(rules_), replacementsOf(rules_)) {}

template <class Observer>
const std::string* ReplaceStage::apply(std::string_view input, std::string& first, std::string& second,
                                       Observer& observer) const {
    // Most rules a stage visits leave the text alone: it is copied once a
    // rule has changed it, not before. Then each change is written into the
    // buffer that does not hold the text, and the two take turns.
    std::string_view text = input;
    std::string* const buffers[] = {&first, &second};
    const std::string* holdingText = nullptr;  // none until a rule changes the text
    RuleBits candidates(rules_.size());
    index_.addCandidates(text, 0, candidates);
    Rewrite rewrite;
    for (std::size_t r = candidates.next(0); r < rules_.size(); r = candidates.next(r + 1)) {
        const PreparedRule& rule = rules_[r];
        std::string& replaced = *buffers[holdingText == buffers[0] ? 1 : 0];
        if (!rule.replaceAll(text, replaced, rewrite) || (rule.mayLeaveTextAlone && replaced == text)) continue;
        observer.ruleApplied(*rule.source, text, replaced);
        holdingText = &replaced;
        text = replaced;
        // Rule r has changed the text: the rules after it may now match
        // where it wrote.
        index_.addCandidatesAround(text, rewrite, r, candidates);
    }
    return holdingText;
}

template const std::string* ReplaceStage::apply(std::string_view, std::string&, std::string&, NoObserver&) const;
template const std::string* ReplaceStage::apply(std::string_view, std::string&, std::string&,
                                                TranslationObserver&) const;

std::string replaceWithSets(std::string_view text, const StageTable& table, PatternCache& cache) {
    return ReplaceStage(table, cache).apply(text);
}

}  // namespace zentok::engine
