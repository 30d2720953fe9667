#include "literal_pattern.h"

namespace zentok::engine {

namespace {

bool isMeta(char c) { return std::string_view("\\.^$|?*+()[]{}").find(c) != std::string_view::npos; }

bool isPlainText(std::string_view s) {
    for (char c : s)
        if (isMeta(c)) return false;
    return true;
}

}  // namespace

std::optional<LiteralPattern> LiteralPattern::parse(std::string_view pattern) {
    LiteralPattern p;
    if (pattern.starts_with("(?!^)")) {
        p.start_ = Start::notAtStart;
        pattern.remove_prefix(5);
    } else if (pattern.starts_with("^")) {
        p.start_ = Start::atStart;
        pattern.remove_prefix(1);
    }
    if (pattern.ends_with(")")) {
        std::size_t open = pattern.rfind("(?!");
        if (open == std::string_view::npos) return std::nullopt;
        std::string_view inside = pattern.substr(open + 3, pattern.size() - open - 4);
        for (std::size_t from = 0;;) {
            std::size_t bar = inside.find('|', from);
            std::string_view alternative = inside.substr(from, bar - from);
            if (!isPlainText(alternative)) return std::nullopt;
            p.refused_.emplace_back(alternative);
            if (bar == std::string_view::npos) break;
            from = bar + 1;
        }
        pattern = pattern.substr(0, open);
    }
    if (pattern.empty() || !isPlainText(pattern)) return std::nullopt;
    p.literal_ = pattern;
    return p;
}

// An empty alternative follows everywhere, so a pattern holding one never
// matches, as in the regex engine.
bool LiteralPattern::followedByRefused(std::string_view text, std::size_t end) const {
    for (const std::string& refused : refused_)
        if (text.substr(end).starts_with(refused)) return true;
    return false;
}

// Texts and literals are a few bytes long, where a plain loop beats the
// library's search with its calls to memchr and memcmp. Linear in the text
// times the literal, which is short, for any text.
std::size_t LiteralPattern::find(std::string_view text, std::size_t from) const {
    const std::size_t size = literal_.size();
    if (text.size() < size) return std::string_view::npos;
    // Many characters of a script share their first byte; the last byte of
    // a literal tells places apart far better.
    const char first = literal_[0], last = literal_[size - 1];
    for (std::size_t at = from; at <= text.size() - size; ++at) {
        if (text[at] != first || text[at + size - 1] != last) continue;
        std::size_t i = 1;
        while (i < size && text[at + i] == literal_[i]) ++i;
        if (i == size) return at;
    }
    return std::string_view::npos;
}

// The literal begins with a whole character, so it can only be found where a
// character (or a stray byte) begins: exactly the places where the regex
// engine tries a match. Stepping one byte past a refused place therefore
// skips nothing the regex engine would try.
bool LiteralPattern::replaceAll(std::string_view text, std::string_view replacement, std::string& out,
                                Rewrite& rewrite) const {
    bool matched = false;
    std::size_t copied = 0;  // text[0, copied) is already in `out`
    std::size_t from = start_ == Start::notAtStart ? 1 : 0;
    while (from <= text.size()) {
        std::size_t at = find(text, from);
        if (at == std::string_view::npos || (start_ == Start::atStart && at != 0)) break;
        std::size_t end = at + literal_.size();
        if (followedByRefused(text, end)) {
            if (start_ == Start::atStart) break;
            from = at + 1;
            continue;
        }
        if (!matched) {
            out.clear();
            matched = true;
            rewrite.begin = at;
        }
        out.append(text, copied, at - copied);
        out.append(replacement);
        copied = from = end;
    }
    if (!matched) return false;
    out.append(text, copied);
    rewrite.keptTail = text.size() - copied;
    return true;
}

}  // namespace zentok::engine
