#pragma once
// The second table of old names (old_names_other_spellings.txt): the same
// traditional names keyed by the translations of the other classical
// spellings of a name, and a few famous names the first table lacks.
#include <string_view>
#include <vector>

#include "replace_set.h"

namespace zentok::engine {

struct OtherSpelling {
    Rule line;                               // the translation on the left, the traditional name on the right
    std::string_view kind;                   // the group: "Latin form", "Greek form", "variant spelling", "new name"
    std::vector<std::string_view> spellings;  // the spellings whose translation is the key
    std::string_view why;
};

// Throws TableError naming the file and line for a malformed or inconsistent
// file: a group of no known kind, a line without its four columns, a key
// given twice, or a key that `oldNames` (the first table) has already: with
// another name it would contradict it, with the same one it adds nothing.
std::vector<OtherSpelling> parseOtherSpellings(std::string_view text, std::string_view file,
                                               const ReplaceSet& oldNames);

}  // namespace zentok::engine
