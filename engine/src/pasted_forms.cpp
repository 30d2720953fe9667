#include "pasted_forms.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>

#include "utf8.h"

namespace zentok::engine {

namespace {

constexpr char32_t kPsili = 0x0313, kDasia = 0x0314;
// The capitals that Greek writes with each breathing.
constexpr std::u32string_view kSmoothCapitals = U"ΑΕΗΙΟΩ";
constexpr std::u32string_view kRoughCapitals = U"ΑΕΗΙΟΥΩΡ";

// The forms handled here, by their bytes: EF AC 80..86 (the ligatures), EF
// BC A1..BA and EF BD 81..9A (the full-width letters), E1 BE BD, E1 BE BF and
// E1 BF BE (the spacing breathings). A word holding none, as nearly every
// name, Greek ones among them, is passed on after a look at its bytes.
bool mayHoldPastedForm(std::string_view word) {
    for (std::size_t i = 0; i + 2 < word.size(); ++i) {
        const auto lead = static_cast<unsigned char>(word[i]);
        if (lead != 0xEF && lead != 0xE1) continue;
        const auto second = static_cast<unsigned char>(word[i + 1]), third = static_cast<unsigned char>(word[i + 2]);
        if (lead == 0xEF ? (second == 0xAC && third <= 0x86) || (second == 0xBC && third >= 0xA1 && third <= 0xBA) ||
                               (second == 0xBD && third >= 0x81 && third <= 0x9A)
                         : (second == 0xBE && (third == 0xBD || third == 0xBF)) || (second == 0xBF && third == 0xBE))
            return true;
    }
    return false;
}

std::string_view ligature(char32_t cp) {
    switch (cp) {
    case 0xFB00: return "ff";
    case 0xFB01: return "fi";
    case 0xFB02: return "fl";
    case 0xFB03: return "ffi";
    case 0xFB04: return "ffl";
    case 0xFB05:  // long s and t: the long s is an s
    case 0xFB06: return "st";
    default: return {};
    }
}

char fullWidthLatin(char32_t cp) {
    if ((cp >= 0xFF21 && cp <= 0xFF3A) || (cp >= 0xFF41 && cp <= 0xFF5A)) return static_cast<char>(cp - 0xFF21 + 'A');
    return 0;
}

char32_t breathingOf(char32_t cp) {
    switch (cp) {
    case 0x1FBF:
    case 0x1FBD: return kPsili;
    case 0x1FFE: return kDasia;
    default: return 0;
    }
}

void append(std::string& out, char32_t cp) {
    utf8proc_uint8_t bytes[4];
    const auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
}

// `capital` written as its base letter, the breathing and its own
// marks, for NFC to compose; false when that capital takes no such breathing.
bool appendWithBreathing(std::string& out, char32_t capital, char32_t breathing) {
    if (capital > 0x10FFFF) return false;
    std::array<utf8proc_int32_t, 8> parts{};
    int boundClass = 0;
    const auto n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(capital), parts.data(), parts.size(),
                                           UTF8PROC_DECOMPOSE, &boundClass);
    if (n < 1 || n > static_cast<utf8proc_ssize_t>(parts.size())) return false;
    const auto base = static_cast<char32_t>(parts[0]);
    const std::u32string_view takers = breathing == kPsili ? kSmoothCapitals : kRoughCapitals;
    if (takers.find(base) == std::u32string_view::npos) return false;
    for (utf8proc_ssize_t i = 1; i < n; ++i)
        if (parts[i] == kPsili || parts[i] == kDasia) return false;  // a breathing of its own already
    append(out, base);
    append(out, breathing);
    for (utf8proc_ssize_t i = 1; i < n; ++i) append(out, static_cast<char32_t>(parts[i]));
    return true;
}

bool isGreekLetter(char32_t cp) {
    if (!((cp >= 0x370 && cp <= 0x3FF) || (cp >= 0x1F00 && cp <= 0x1FFF))) return false;
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(cp));
    return category == UTF8PROC_CATEGORY_LU || category == UTF8PROC_CATEGORY_LL || category == UTF8PROC_CATEGORY_LT;
}

}  // namespace

PastedForm unfoldPastedForms(std::string_view word, std::string& buffer) {
    if (!mayHoldPastedForm(word)) return {word, false};
    bool folded = false, changed = false;
    buffer.clear();
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t length = sequenceLength(word, i);
        const char32_t cp = codePointAt(word, i);
        if (const char letter = fullWidthLatin(cp)) {
            buffer += letter;
            folded = changed = true;
        } else if (const std::string_view plain = ligature(cp); !plain.empty()) {
            buffer += plain;
            folded = changed = true;
        } else if (const char32_t breathing = breathingOf(cp); breathing && i + length < word.size() &&
                                                               appendWithBreathing(buffer, codePointAt(word, i + length), breathing)) {
            i += length + sequenceLength(word, i + length);
            changed = true;
            continue;
        } else {
            buffer.append(word.substr(i, length));
        }
        i += length;
    }
    if (!changed) return {word, false};
    return {buffer, folded};
}

std::string_view apostropheBeforeGreek(std::string_view word) {
    // U+02BC is CA BC: a word without the byte ' or CA has neither.
    if (std::none_of(word.begin(), word.end(), [](char c) { return c == '\'' || c == '\xCA'; })) return {};
    for (std::size_t i = 0; i < word.size(); i += sequenceLength(word, i)) {
        const char32_t cp = codePointAt(word, i);
        if (cp != U'\'' && cp != 0x02BC) continue;
        const std::size_t next = i + sequenceLength(word, i);
        if (next < word.size() && isGreekLetter(codePointAt(word, next))) return word.substr(i, next - i);
    }
    return {};
}

}  // namespace zentok::engine
