#pragma once
// The replace-set text format: one rule per line, "left<TAB>sep<TAB>right".
#include <string>
#include <string_view>
#include <vector>

#include "zentok/translate.h"

namespace zentok::engine {

// Where a rule was written, so that an explanation can point at its line.
struct RuleSource {
    std::string_view file;  // the table file's name; empty for a text parsed on its own
    int line = 0;           // 1-based line in that file (or in the text)
};

struct Rule {
    std::string left;   // a pattern, a syllable key, or a transliteration
    std::string right;  // the replacement, the syllable's characters, or a traditional name
    RuleSource source{};
    // Two rules are the same rule when their sides are; where they stand is not part of it.
    bool operator==(const Rule& other) const { return left == other.left && right == other.right; }
};

using ReplaceSet = std::vector<Rule>;
using StageTable = std::vector<ReplaceSet>;

inline constexpr std::string_view kArrow = "\u2192";
inline constexpr std::string_view kReplaceSetInvalid = "replace set invalid!";

// Lines holding "//" or no separator carry no rule; TABs are deleted; a rule
// line must hold the separator exactly once, else TableError. Each rule's
// source is `file` and the line `firstLine` + its line's index in `text`.
ReplaceSet parseReplaceSetWithSymbol(std::string_view text, std::string_view separator,
                                     std::string_view file = {}, int firstLine = 1);

// Each text parsed with the arrow separator, in order. `firstLines`, when
// given, holds the line of `file` on which each text begins.
StageTable ParseReplaceSets(const std::vector<std::string_view>& texts, std::string_view file = {},
                            const std::vector<int>& firstLines = {});

}  // namespace zentok::engine
