#pragma once
// Patterns of the shapes the rule tables use: literal text, optionally
// preceded by "^" or "(?!^)" and followed by a negative look-ahead whose
// alternatives are literal text. On such a pattern a byte comparison finds
// exactly the matches the regex engine finds, for any bytes of text, so these
// rules never need to call it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pattern.h"

namespace zentok::engine {

class LiteralPattern {
public:
    // The literal form of `pattern`, or nothing when it has another shape.
    // `pattern` must be one that compiles, so its text is well-formed UTF-8.
    static std::optional<LiteralPattern> parse(std::string_view pattern);

    // The text that every match consists of; never empty.
    const std::string& literal() const { return literal_; }
    // True when every occurrence of the literal is a match: no anchor, no
    // look-ahead.
    bool matchesEveryOccurrence() const { return start_ == Start::anywhere && refused_.empty(); }

    // As CompiledPattern::replaceAll.
    bool replaceAll(std::string_view text, std::string_view replacement, std::string& out, Rewrite& rewrite) const;

private:
    enum class Start { anywhere, atStart, notAtStart };

    // As std::string_view::find of the literal.
    std::size_t find(std::string_view text, std::size_t from) const;
    bool followedByRefused(std::string_view text, std::size_t end) const;

    Start start_ = Start::anywhere;
    std::string literal_;
    std::vector<std::string> refused_;  // texts that must not follow a match
};

}  // namespace zentok::engine
