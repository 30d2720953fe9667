#pragma once
// UTF-8 as every part of the program reads it. Well-formed means the
// shortest form of a code point up to U+10FFFF that is not a UTF-16
// surrogate: what a browser, Python and the JSON reader accept, so that the
// engine, the records, the name index and the command line's escaping all
// draw the line between text and stray bytes in the same place.
#include <cstddef>
#include <optional>
#include <string_view>

namespace zentok::utf8 {

// The length (1 to 4) of the well-formed sequence that starts at `pos`, with
// its code point in `codePoint`; 0 when the bytes there do not form one
// (`codePoint` is then left unspecified).
std::size_t decode(std::string_view text, std::size_t pos, char32_t& codePoint);

// The same length, without the code point.
inline std::size_t wellFormedLength(std::string_view text, std::size_t pos) {
    char32_t unused;
    return decode(text, pos, unused);
}

// The offset of the first byte that does not belong to a well-formed
// sequence, if any.
std::optional<std::size_t> firstIllFormed(std::string_view text);

inline bool isWellFormed(std::string_view text) { return !firstIllFormed(text); }

}  // namespace zentok::utf8
