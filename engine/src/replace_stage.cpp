#include "replace_stage.h"

#include <type_traits>

#include "utf8.h"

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
    : rules_(prepare(table, cache)), index_(literalsOf(rules_), replacementsOf(rules_)) {
    findCharacterRuns();
}

// A rule joins a run when its literal is one whole character that every
// occurrence of which it replaces, and it writes something other than that
// character, none of whose bytes a later literal holds: then no rule of the
// run can meet text another wrote, and characters never overlap.
void ReplaceStage::findCharacterRuns() {
    runOf_.assign(rules_.size(), kNoRun);
    runEnd_.assign(rules_.size(), 0);
    auto joins = [&](std::size_t r) {
        const PreparedRule& rule = rules_[r];
        if (!rule.literal || !rule.literal->matchesEveryOccurrence()) return false;
        const std::string& literal = rule.literal->literal();
        return sequenceLength(literal, 0) == literal.size() && codePointAt(literal, 0) < 0x110000 &&
               !rule.replacement.empty() && rule.replacement != literal && !index_.writesLiterals(r);
    };
    for (std::size_t first = 0; first < rules_.size();) {
        std::size_t end = first;
        while (end < rules_.size() && end - first < CharacterRun::kMostRules && joins(end)) ++end;
        // A run of one gains nothing over the rule's own search.
        if (end - first > 1) {
            CharacterRun run;
            for (std::size_t r = first; r < end; ++r) {
                run.add(rules_[r].literal->literal(), rules_[r].replacement);
                runOf_[r] = runs_.size();
                runEnd_[r] = end;
            }
            runs_.push_back(std::move(run));
        }
        first = end > first ? end : first + 1;
    }
    oneRun_ = runs_.size() == 1 && runOf_.front() == 0 && runEnd_.front() == rules_.size();
}

template <class Observer>
const std::string* ReplaceStage::apply(std::string_view input, std::string& first, std::string& second,
                                       Observer& observer) const {
    // Most rules a stage visits leave the text alone: it is copied once a
    // rule has changed it, not before. Then each change is written into the
    // buffer that does not hold the text, and the two take turns.
    if constexpr (std::is_same_v<Observer, NoObserver>) {
        // A stage that is one run (the accents, the capitals) is that run's
        // one pass, which finds every character itself: looking for its
        // literals first would only walk the text once more.
        if (oneRun_) return runs_.front().replaceAll(input, first) ? &first : nullptr;
    }
    std::string_view text = input;
    std::string* const buffers[] = {&first, &second};
    const std::string* holdingText = nullptr;  // none until a rule changes the text
    RuleBits candidates(rules_.size());
    index_.addCandidates(text, 0, candidates);
    Rewrite rewrite;
    for (std::size_t r = candidates.next(0); r < rules_.size(); r = candidates.next(r + 1)) {
        const PreparedRule& rule = rules_[r];
        std::string& replaced = *buffers[holdingText == buffers[0] ? 1 : 0];
        if constexpr (std::is_same_v<Observer, NoObserver>) {
            // The rules of the run before r hold no literal of the text, or
            // r would not be the first candidate of the run.
            if (runOf_[r] != kNoRun) {
                if (runs_[runOf_[r]].replaceAll(text, replaced)) {
                    holdingText = &replaced;
                    text = replaced;
                }
                r = runEnd_[r] - 1;
                continue;
            }
        }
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
