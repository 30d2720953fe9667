#include "rule_index.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "utf8.h"
#include "zentok/translate.h"

namespace zentok::engine {

RuleIndex::RuleIndex(const std::vector<std::string_view>& literals,
                     const std::vector<std::string_view>& replacements) {
    if (literals.size() > RuleBits::kMostRules) throw TableError("rule table too large to index");
    for (std::string_view literal : literals)
        for (char byte : literal) {
            std::uint16_t& c = byteClass_[static_cast<unsigned char>(byte)];
            if (c == 0) c = static_cast<std::uint16_t>(classes_++);
        }

    // The trie of the literals: state 0 is the root, 0 in next_ means "none"
    // until the failure links below fill every gap. It has a state for each
    // distinct prefix of a literal, which the literals in sorted order tell
    // (each adds what it does not share with the one before), so the table
    // is laid out once at its size, not grown state by state.
    std::vector<std::string_view> sorted(literals);
    std::sort(sorted.begin(), sorted.end());
    std::size_t states = 1;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        std::size_t shared = 0;
        if (i > 0)
            while (shared < sorted[i].size() && shared < sorted[i - 1].size() && sorted[i][shared] == sorted[i - 1][shared])
                ++shared;
        states += sorted[i].size() - shared;
    }
    next_.assign(states * classes_, 0);
    // Each rule's literal ends in one state: (state, rule) in rule order,
    // then the rules of each state together, by counting.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> owned;
    owned.reserve(literals.size());
    std::uint32_t made = 1;  // states so far, the root among them
    for (std::uint32_t rule = 0; rule < literals.size(); ++rule) {
        if (literals[rule].empty()) {
            withoutLiteral_.push_back(rule);
            continue;
        }
        std::uint32_t state = 0;
        for (char byte : literals[rule]) {
            std::uint32_t& to = next_[state * classes_ + byteClass_[static_cast<unsigned char>(byte)]];
            if (to == 0) {
                if (made == states) throw std::logic_error("rule index: a state past the literals' prefixes");
                to = made++;
            }
            state = to;
        }
        owned.emplace_back(state, rule);
    }
    std::vector<std::uint32_t> ownFirst(states + 1, 0), ownRules(owned.size());
    for (const auto& [state, rule] : owned) ++ownFirst[state + 1];
    for (std::size_t state = 0; state < states; ++state) ownFirst[state + 1] += ownFirst[state];
    {
        std::vector<std::uint32_t> cursor(ownFirst.begin(), ownFirst.end() - 1);
        for (const auto& [state, rule] : owned) ownRules[cursor[state]++] = rule;
    }

    if (next_.size() > std::numeric_limits<std::uint32_t>::max() / 2) throw TableError("rule table too large to index");

    // Breadth first, so that a state's failure state is done before it: a
    // missing step goes where the failure state's step goes, and a state
    // also ends every literal that its failure state ends. Each row is
    // written in its final form (as next_ keeps states, above) as it is
    // done: a child's own literals and its failure state's mark tell whether
    // it ends one, before the child itself is reached. The rules a state
    // ends are its own and its failure state's, merged in rule order.
    const std::uint32_t rowStep = static_cast<std::uint32_t>(classes_ * 2);
    auto stepTo = [&](std::uint32_t child, bool failureEnds) {
        return child * rowStep + (failureEnds || ownFirst[child] != ownFirst[child + 1]);
    };
    ends_.assign(states, {0, 0});
    std::vector<std::uint32_t> failure(states, 0), queue, merged;
    queue.reserve(states);
    for (std::size_t c = 0; c < classes_; ++c)
        if (const std::uint32_t child = next_[c]) {
            queue.push_back(child);
            next_[c] = stepTo(child, false);
        }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t state = queue[head];
        const auto [inheritedFirst, inheritedEnd] = ends_[failure[state]];
        merged.clear();
        std::merge(ownRules.begin() + ownFirst[state], ownRules.begin() + ownFirst[state + 1],
                   endRules_.begin() + inheritedFirst, endRules_.begin() + inheritedEnd, std::back_inserter(merged));
        ends_[state] = {static_cast<std::uint32_t>(endRules_.size()),
                        static_cast<std::uint32_t>(endRules_.size() + merged.size())};
        endRules_.insert(endRules_.end(), merged.begin(), merged.end());
        std::uint32_t* const row = next_.data() + state * classes_;
        const std::uint32_t* const viaFailure = next_.data() + failure[state] * classes_;
        for (std::size_t c = 0; c < classes_; ++c) {
            const std::uint32_t child = row[c];
            if (child == 0) {
                row[c] = viaFailure[c];
                continue;
            }
            failure[child] = static_cast<std::uint32_t>((viaFailure[c] >> 1) / classes_);
            queue.push_back(child);
            row[c] = stepTo(child, viaFailure[c] & 1);
        }
    }

    longestFrom_.assign(literals.size() + 1, 0);
    for (std::size_t rule = literals.size(); rule-- > 0;)
        longestFrom_[rule] = std::max(longestFrom_[rule + 1], literals[rule].size());
    for (std::size_t byte = 0; byte < 256; ++byte) beginsLiteral_[byte] = next_[byteClass_[byte]] != 0;
    findSharedBytes(literals);
    findWritersOfLiterals(literals, replacements);
}

namespace {

// Calls `take` with each code point of `text` while it returns true; false
// when it stopped or `text` holds a byte that is no part of a well-formed
// character.
bool eachCodePoint(std::string_view text, auto take) {
    for (std::size_t at = 0; at < text.size(); at += sequenceLength(text, at)) {
        const char32_t codePoint = codePointAt(text, at);
        if (codePoint >= 0x110000 || !take(codePoint)) return false;
    }
    return true;
}

}  // namespace

// A literal is well-formed UTF-8 (the pattern it comes from compiles as
// such). Where one overlaps a well-formed replacement in a text, it holds a
// whole character of the replacement, whatever bytes stand around it: a
// literal found inside the replacement begins where one of its characters
// does, as only those places hold a byte that begins a character, and the
// two characters beginning there, with the same first byte, are as long and
// the same; a literal that begins before it meets its first byte, which
// begins a character, at a place where the literal's own character begins.
// So a rule whose replacement has no character that a later literal holds
// writes nothing a later rule can match. An empty replacement joins the
// texts on either side of it, and one that is not well-formed is taken to
// write anything.
void RuleIndex::findWritersOfLiterals(const std::vector<std::string_view>& literals,
                                      const std::vector<std::string_view>& replacements) {
    writesLiterals_.assign(literals.size(), true);
    // The code points of the later literals, by open addressing in a table
    // sized once for all of them: a set of nodes would cost more than all
    // the rest of the index.
    std::size_t bytes = 0;
    for (std::string_view literal : literals) bytes += literal.size();
    constexpr char32_t kEmpty = 0xFFFFFFFF;
    std::vector<char32_t> inLaterLiteral(std::bit_ceil(2 * bytes + 2), kEmpty);
    const std::size_t mask = inLaterLiteral.size() - 1;
    auto slotOf = [&](char32_t c) {
        std::size_t slot = (c * 0x9E3779B1u) & mask;
        while (inLaterLiteral[slot] != kEmpty && inLaterLiteral[slot] != c) slot = (slot + 1) & mask;
        return slot;
    };
    for (std::size_t rule = literals.size(); rule-- > 0;) {
        writesLiterals_[rule] = replacements[rule].empty() || !eachCodePoint(replacements[rule], [&](char32_t c) {
                                    return inLaterLiteral[slotOf(c)] != c;
                                });
        if (!eachCodePoint(literals[rule], [&](char32_t c) { return inLaterLiteral[slotOf(c)] = c, true; }))
            throw std::logic_error("rule index: a literal that is not well-formed UTF-8");
    }
}

void RuleIndex::findSharedBytes(const std::vector<std::string_view>& literals) {
    std::bitset<256> shared;
    shared.set();
    bool anyLiteral = false;
    for (std::string_view literal : literals) {
        if (literal.empty()) continue;
        anyLiteral = true;
        std::bitset<256> in;
        for (char byte : literal) in.set(static_cast<unsigned char>(byte));
        shared &= in;
    }
    if (!anyLiteral) return;
    for (std::size_t byte = 0; byte < 256; ++byte)
        if (shared[byte]) sharedBytes_ += static_cast<char>(byte);
}

void RuleIndex::addCandidates(std::string_view text, std::size_t first, RuleBits& candidates) const {
    for (std::uint32_t rule : withoutLiteral_)
        if (rule >= first) candidates.set(rule);
    for (char byte : sharedBytes_)
        if (text.find(byte) == std::string_view::npos) return;
    // At the root, a byte that begins no literal leaves the automaton where
    // it is, and most bytes of most texts are such bytes for most stages
    // (Latin names and the Greek tables; all but the first byte of a Chinese
    // character): a look at each is cheaper than a step, which must wait for
    // the step before.
    const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = byte + text.size();
    std::size_t row = 0;
    for (;;) {
        if (row == 0)
            while (byte != end && !beginsLiteral_[*byte]) ++byte;
        if (byte == end) return;
        const std::uint32_t to = next_[row + byteClass_[*byte++]];
        row = to >> 1;
        if (to & 1) {
            const std::size_t state = row / classes_;
            for (std::uint32_t e = ends_[state].first; e < ends_[state].second; ++e)
                if (endRules_[e] >= first) candidates.set(endRules_[e]);
        }
    }
}

void RuleIndex::addCandidatesAround(std::string_view text, const Rewrite& rewrite, std::size_t rewriter,
                                    RuleBits& candidates) const {
    if (!writesLiterals_[rewriter]) return;
    // Only the literals of the rules still to come matter, and the later
    // rules of a table are often the single letters.
    const std::size_t first = rewriter + 1;
    const std::size_t longest = longestFrom_[std::min(first, longestFrom_.size() - 1)];
    const std::size_t reach = longest > 0 ? longest - 1 : 0;
    const std::size_t from = rewrite.begin > reach ? rewrite.begin - reach : 0;
    const std::size_t to = std::min(text.size(), text.size() - rewrite.keptTail + reach);
    addCandidates(text.substr(from, to - from), first, candidates);
}

}  // namespace zentok::engine
