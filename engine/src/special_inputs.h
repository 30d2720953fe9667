#pragma once
// Fixed phrases that are answered with a note instead of a translation
// (special_inputs.txt).
#include <string_view>
#include <vector>

namespace zentok::engine {

struct SpecialInput {
    std::string_view phrase;
    std::string_view note;
};

// Throws TableError naming the file and line for a malformed or inconsistent
// file: a group without its note or phrases, a phrase given twice or not in
// NFC (no word would ever be it).
std::vector<SpecialInput> parseSpecialInputs(std::string_view text, std::string_view file);

// The phrase that the whole of `word` is, with its note; nullptr for any other word.
const SpecialInput* specialInput(const std::vector<SpecialInput>& inputs, std::string_view word);

}  // namespace zentok::engine
