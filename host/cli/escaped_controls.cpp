#include "escaped_controls.h"

namespace zentok::host {

namespace {

void appendEscape(std::string& out, unsigned char code) {
    constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[code >> 4];
    out += digits[code & 0xF];
}

// Bytes that follow a lead byte of this value in UTF-8 (0 for a lone byte).
int continuationsAfter(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return 1;
    if (byte >= 0xE0 && byte <= 0xEF) return 2;
    if (byte >= 0xF0 && byte <= 0xF4) return 3;
    return 0;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string escapedControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            appendEscape(out, byte);
            ++i;
            continue;
        }
        // U+0080 to U+009F: 0xC2 then 0x80 to 0x9F.
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
            isContinuation(static_cast<unsigned char>(text[i + 1]))) {
            appendEscape(out, static_cast<unsigned char>(text[i + 1]));
            i += 2;
            continue;
        }
        // A whole character is kept whole; of a broken one, only its lead
        // byte, so that the bytes after it are looked at again.
        std::size_t length = 1;
        const int expected = continuationsAfter(byte);
        if (expected > 0 && i + expected < text.size()) {
            bool whole = true;
            for (int k = 1; k <= expected; ++k) whole = whole && isContinuation(static_cast<unsigned char>(text[i + k]));
            if (whole) length += static_cast<std::size_t>(expected);
        }
        if (length == 1 && byte >= 0x80 && byte <= 0x9F)
            appendEscape(out, byte);  // a lone C1 byte, which an 8-bit terminal obeys
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace zentok::host
