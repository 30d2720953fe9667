#include "replace_stage.h"

#include <bitset>

#include "utf8.h"

namespace zentok::engine {

namespace {

constexpr unsigned kFingerprintBits = 1024;
using Fingerprint = std::bitset<kFingerprintBits>;

unsigned bitOf(char32_t cp) { return (static_cast<std::uint32_t>(cp) * 2654435761u) >> 22; }

Fingerprint fingerprint(std::string_view text) {
    Fingerprint f;
    for (std::size_t i = 0; i < text.size(); i += sequenceLength(text, i)) f.set(bitOf(codePointAt(text, i)));
    return f;
}

bool isMeta(char c) {
    return std::string_view("\\.^$|?*+()[]{}").find(c) != std::string_view::npos;
}

// The literal that every match of `pattern` must contain, for the shapes the
// tables use: an optional "^" or "(?!^)" in front, literal characters, and an
// optional trailing negative look-ahead. Anything else gets no literal and is
// always handed to the regex engine.
bool requiredLiteral(std::string_view pattern, std::string& literal) {
    if (pattern.starts_with("(?!^)"))
        pattern.remove_prefix(5);
    else if (pattern.starts_with("^"))
        pattern.remove_prefix(1);
    if (pattern.ends_with(")")) {
        std::size_t open = pattern.rfind("(?!");
        if (open == std::string_view::npos) return false;
        std::string_view inside = pattern.substr(open + 3, pattern.size() - open - 4);
        for (char c : inside)
            if (c != '|' && isMeta(c)) return false;
        pattern = pattern.substr(0, open);
    }
    if (pattern.empty()) return false;
    for (char c : pattern)
        if (isMeta(c)) return false;
    literal = pattern;
    return true;
}

}  // namespace

ReplaceStage::ReplaceStage(const StageTable& table, PatternCache& cache) {
    for (const ReplaceSet& set : table) {
        for (const Rule& rule : set) {
            PreparedRule prepared{&rule, &cache.get(rule.left), rule.right, {}, false, 0, 0};
            prepared.hasLiteral = requiredLiteral(rule.left, prepared.literal);
            if (prepared.hasLiteral) {
                std::string_view lit = prepared.literal;
                prepared.firstBit = bitOf(codePointAt(lit, 0));
                std::size_t last = lit.size() - 1;
                while (last > 0 && (static_cast<unsigned char>(lit[last]) & 0xC0) == 0x80) --last;
                prepared.lastBit = bitOf(codePointAt(lit, last));
            }
            rules_.push_back(std::move(prepared));
        }
    }
}

template <class Observer>
std::string ReplaceStage::apply(std::string_view input, Observer& observer) const {
    std::string text(input);
    Fingerprint present = fingerprint(text);
    for (const PreparedRule& rule : rules_) {
        if (rule.hasLiteral) {
            if (!present.test(rule.firstBit) || !present.test(rule.lastBit)) continue;
            if (text.find(rule.literal) == std::string::npos) continue;
        }
        std::string next = rule.pattern->replaceAll(text, rule.replacement);
        if (next != text) {
            observer.ruleApplied(*rule.source, text, next);
            text = std::move(next);
            present = fingerprint(text);
        }
    }
    return text;
}

template std::string ReplaceStage::apply(std::string_view, NoObserver&) const;
template std::string ReplaceStage::apply(std::string_view, TranslationObserver&) const;

std::string replaceWithSets(std::string_view text, const StageTable& table, PatternCache& cache) {
    return ReplaceStage(table, cache).apply(text);
}

}  // namespace zentok::engine
