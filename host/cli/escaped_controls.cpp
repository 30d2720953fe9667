#include "cli/escaped_controls.h"

#include "zentok/utf8.h"

namespace zentok::host {

namespace {

void appendEscape(std::string& out, unsigned char code) {
    constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[code >> 4];
    out += digits[code & 0xF];
}

}  // namespace

std::string escapedControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t code;
        const std::size_t length = utf8::decode(text, i, code);
        if (length == 0) {
            // Of a broken character only its lead byte goes, so that the
            // bytes after it are looked at again; a lone C1 byte is one an
            // 8-bit terminal obeys.
            if (byte >= 0x80 && byte <= 0x9F)
                appendEscape(out, byte);
            else
                out += text[i];
            ++i;
            continue;
        }
        if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F))
            appendEscape(out, static_cast<unsigned char>(code));
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace zentok::host
