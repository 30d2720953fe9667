#pragma once
// Eight fixed phrases that are answered with a note instead of a translation.
#include <optional>
#include <span>
#include <string_view>

namespace zentok::engine {

struct SpecialInput {
    std::string_view phrase;
    std::string_view note;
};

std::span<const SpecialInput> specialInputs();

// The note for `word` when the whole word is one of the phrases.
std::optional<std::string_view> specialInputNote(std::string_view word);

}  // namespace zentok::engine
