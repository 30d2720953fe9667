#include "nfc.h"

#include <utf8proc.h>

#include <algorithm>
#include <type_traits>

#include "utf8.h"

namespace zentok::engine {

static_assert(std::is_same_v<utf8proc_int32_t, int>, "NfcBuffer holds utf8proc's code points");

namespace {

// As utf8proc_NFC, on a text of known length instead of a C string.
constexpr auto kNfc = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);

// Appends the NFC form of `run`, which is well-formed UTF-8.
void appendNfc(std::string_view run, NfcBuffer& buffer) {
    if (run.empty()) return;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(run.data());
    std::vector<int>& cps = buffer.codePoints;
    auto count = utf8proc_decompose(bytes, static_cast<utf8proc_ssize_t>(run.size()), cps.data(),
                                    static_cast<utf8proc_ssize_t>(cps.size()), kNfc);
    if (count > static_cast<utf8proc_ssize_t>(cps.size())) {
        cps.resize(static_cast<std::size_t>(count));
        count = utf8proc_decompose(bytes, static_cast<utf8proc_ssize_t>(run.size()), cps.data(),
                                   static_cast<utf8proc_ssize_t>(cps.size()), kNfc);
    }
    if (count >= 0) count = utf8proc_normalize_utf32(cps.data(), count, kNfc);
    if (count < 0) {  // utf8proc refuses only ill-formed text, which a run is not
        buffer.text += run;
        return;
    }
    for (utf8proc_ssize_t i = 0; i < count; ++i) {
        utf8proc_uint8_t encoded[4];
        const auto length = utf8proc_encode_char(cps[static_cast<std::size_t>(i)], encoded);
        buffer.text.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
    }
}

bool isStrayByte(std::string_view text, std::size_t pos) { return codePointAt(text, pos) > 0x10FFFF; }

}  // namespace

std::string_view toNfc(std::string_view word, NfcBuffer& buffer) {
    // A word of ASCII alone is NFC already, and most Latin names are one.
    if (std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return word;
    buffer.text.clear();
    std::size_t runStart = 0;
    for (std::size_t pos = 0; pos < word.size();) {
        if (!isStrayByte(word, pos)) {
            pos += sequenceLength(word, pos);
            continue;
        }
        appendNfc(word.substr(runStart, pos - runStart), buffer);
        buffer.text += word[pos];
        runStart = ++pos;
    }
    appendNfc(word.substr(runStart), buffer);
    if (buffer.text == word) return word;
    return buffer.text;
}

}  // namespace zentok::engine
