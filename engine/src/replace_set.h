#pragma once
// The replace-set text format: one rule per line, "left<TAB>sep<TAB>right".
#include <string>
#include <string_view>
#include <vector>

#include "zentok/translate.h"

namespace zentok::engine {

struct Rule {
    std::string left;   // a pattern, a syllable key, or a transliteration
    std::string right;  // the replacement, the syllable's characters, or a traditional name
    bool operator==(const Rule&) const = default;
};

using ReplaceSet = std::vector<Rule>;
using StageTable = std::vector<ReplaceSet>;

inline constexpr std::string_view kArrow = "\u2192";
inline constexpr std::string_view kReplaceSetInvalid = "replace set invalid!";

// Lines holding "//" or no separator carry no rule; TABs are deleted; a rule
// line must hold the separator exactly once, else TableError.
ReplaceSet parseReplaceSetWithSymbol(std::string_view text, std::string_view separator);

// Each text parsed with the arrow separator, in order.
StageTable ParseReplaceSets(const std::vector<std::string_view>& texts);

}  // namespace zentok::engine
