#pragma once
// Which rules of a stage can match a text: one pass over the text finds
// every rule whose literal (the text that all its matches contain) occurs in
// it, so a stage visits a handful of rules instead of hundreds.
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pattern.h"

namespace zentok::engine {

// A set of rule numbers, walked in rising order (table order). Most sets a
// stage makes are empty or hold a rule or two: a word of summary says which
// words of bits hold any, so that neither making the set nor walking it
// touches the words that hold none.
class RuleBits {
public:
    // The most rules a set can hold; RuleIndex refuses a larger table.
    static constexpr std::size_t kMostRules = 64 * 64;

    explicit RuleBits(std::size_t rules) : rules_(rules) {}
    RuleBits(const RuleBits&) = delete;
    RuleBits& operator=(const RuleBits&) = delete;

    void set(std::size_t rule) {
        const std::size_t w = rule / 64;
        const std::uint64_t bit = std::uint64_t{1} << (rule % 64);
        const std::uint64_t wordBit = std::uint64_t{1} << w;
        // A word is only read once its summary bit is set, so it is written
        // whole the first time, not cleared beforehand.
        words_[w] = (summary_ & wordBit) ? words_[w] | bit : bit;
        summary_ |= wordBit;
    }
    // The first rule from `rule` on in the set, or the number of rules.
    std::size_t next(std::size_t rule) const {
        if (rule >= rules_) return rules_;
        std::size_t w = rule / 64;
        if (summary_ & (std::uint64_t{1} << w)) {
            const std::uint64_t bits = words_[w] & (~std::uint64_t{0} << (rule % 64));
            if (bits != 0) return w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        }
        // The words after w that hold a rule; none when w is the last word.
        const std::uint64_t later = w + 1 < 64 ? summary_ & (~std::uint64_t{0} << (w + 1)) : 0;
        if (later == 0) return rules_;
        w = static_cast<std::size_t>(std::countr_zero(later));
        return w * 64 + static_cast<std::size_t>(std::countr_zero(words_[w]));
    }

private:
    std::size_t rules_;
    std::uint64_t summary_ = 0;  // bit w: words_[w] holds a rule
    std::array<std::uint64_t, kMostRules / 64> words_;
};

class RuleIndex {
public:
    // literals[i] is rule i's literal, or empty when the rule has none;
    // replacements[i] is the text rule i writes in place of a match.
    RuleIndex(const std::vector<std::string_view>& literals, const std::vector<std::string_view>& replacements);

    // Adds every rule from `first` on that can match `text`: those whose
    // literal occurs in it, and those without a literal.
    void addCandidates(std::string_view text, std::size_t first, RuleBits& candidates) const;

    // After rule `rewriter` has rewritten part of a text into `text`: adds
    // the rules after it whose literal occurs in `text` where it overlaps the
    // rewritten part. With the candidates of the text before, this covers
    // every rule that can match `text`; rules whose literal has gone may stay.
    void addCandidatesAround(std::string_view text, const Rewrite& rewrite, std::size_t rewriter,
                             RuleBits& candidates) const;

    // Whether what `rule` writes can be part of a later rule's literal.
    bool writesLiterals(std::size_t rule) const { return writesLiterals_[rule]; }

private:
    void findSharedBytes(const std::vector<std::string_view>& literals);
    void findWritersOfLiterals(const std::vector<std::string_view>& literals,
                               const std::vector<std::string_view>& replacements);

    // An Aho-Corasick automaton over the literals' bytes: one step per byte
    // of text. States are kept as the offset of their row in next_ (state
    // times classes_), doubled, plus one where some literal ends.
    std::array<std::uint16_t, 256> byteClass_{};  // 0 for bytes in no literal
    std::array<bool, 256> beginsLiteral_{};       // the root's step on the byte leaves the root
    std::size_t classes_ = 1;
    std::vector<std::uint32_t> next_;      // row + class -> next state as above
    // state -> its rules in endRules_, from first to before second
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ends_;
    std::vector<std::uint32_t> endRules_;  // rules whose literal ends in each state, ascending
    std::vector<std::uint32_t> withoutLiteral_;
    // Bytes that every literal holds: a text that lacks one of them holds no
    // literal. The literals of a stage often share a character (every rule
    // of a stage that merges a nasal ending names the character of that
    // ending), which most texts lack, and a search for a byte (memchr, many
    // bytes a step) costs far less than the steps.
    std::string sharedBytes_;
    std::vector<std::size_t> longestFrom_;  // rule -> longest literal of it and the rules after it
    // Whether what rule i writes can be part of a later rule's literal (see
    // findWritersOfLiterals): when not, the text around a rewrite need not
    // be looked at again. The Greek letters become Latin ones, which no
    // later Greek rule names; a Greek capital becomes a small letter, which
    // no later rule of the case stage names.
    std::vector<bool> writesLiterals_;
};

}  // namespace zentok::engine
