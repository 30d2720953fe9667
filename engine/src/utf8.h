#pragma once
// How the engine walks a word. Input may hold any bytes: a byte that does not
// start a well-formed sequence counts as a unit of its own.
#include <cstddef>
#include <string_view>

namespace zentok::engine {

// Length of the well-formed sequence at `pos` (1 to 4), or 1 for a stray byte.
std::size_t sequenceLength(std::string_view s, std::size_t pos);

// The code point at `pos`, or 0x110000 + byte for a stray byte.
char32_t codePointAt(std::string_view s, std::size_t pos);

}  // namespace zentok::engine
