#pragma once
// Eight fixed phrases that are answered with a note instead of a translation.
#include <span>
#include <string_view>

namespace zentok::engine {

struct SpecialInput {
    std::string_view phrase;
    std::string_view note;
};

std::span<const SpecialInput> specialInputs();

// The phrase that the whole of `word` is, with its note; nullptr for any other word.
const SpecialInput* specialInput(std::string_view word);

}  // namespace zentok::engine
