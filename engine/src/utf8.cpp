/*
 * Decodes UTF-8 strictly, one sequence at a time. The two engine functions both rest on decode and
 * turn its 0 into a unit of one byte, so a loop that steps by sequenceLength moves on even over
 * broken input.
 */
#include "utf8.h"

#include "zentok/utf8.h"

namespace zentok {

namespace utf8 {

// `pos` must be below s.size(), as the first byte is read unchecked. On a return of 0, `cp` may be
// unset or half built.
std::size_t decode(std::string_view s, std::size_t pos, char32_t& cp) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    const std::size_t left = s.size() - pos;
    const unsigned char b0 = at(0);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to len - 1 bytes further.
    if (left < len) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((at(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (at(i) & 0x3F);
    }
    // The lead byte alone does not rule out overlong forms: E0 9F BF gives 0x7FF, below the 0x800
    // that three bytes start at.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

std::optional<std::size_t> firstIllFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t len = wellFormedLength(text, i);
        if (len == 0) return i;
        i += len;
    }
    return std::nullopt;
}

}  // namespace utf8

namespace engine {

std::size_t sequenceLength(std::string_view s, std::size_t pos) {
    char32_t cp;
    std::size_t len = utf8::decode(s, pos, cp);
    return len ? len : 1;
}

char32_t codePointAt(std::string_view s, std::size_t pos) {
    char32_t cp;
    // Beyond U+10FFFF no stray byte can equal a real character: FF gives 0x1100FF.
    return utf8::decode(s, pos, cp) ? cp : 0x110000 + static_cast<unsigned char>(s[pos]);
}

}  // namespace engine

}  // namespace zentok
