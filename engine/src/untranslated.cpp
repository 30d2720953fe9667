#include "untranslated.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "utf8.h"

namespace zentok::engine {

namespace {

// A long line of characters the scheme does not know is named by its first
// few: the note stays readable, and its cost bounded whatever was pasted.
constexpr std::size_t kMostNamed = 8;
constexpr std::string_view kAsciiPunctuation = ".,;:!?";
constexpr std::array<std::string_view, 7> kWidePunctuation{"。", "，", "、", "；", "：", "！", "？"};
static_assert(std::all_of(kWidePunctuation.begin(), kWidePunctuation.end(), [](std::string_view mark) {
    return mark.size() == 3 && (mark[0] == '\xE3' || mark[0] == '\xEF');
}));

bool isChineseCharacter(char32_t cp) {
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

// The Chinese characters of the translations are those of U+4E00..U+9FFF:
// three bytes, the first E4 to E9. A translation of nothing else, as nearly
// every one, is told by a look at its bytes, without decoding.
bool onlyChineseCharacters(std::string_view text) {
    if (text.size() % 3 != 0) return false;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const auto lead = static_cast<unsigned char>(text[i]), second = static_cast<unsigned char>(text[i + 1]),
                   third = static_cast<unsigned char>(text[i + 2]);
        if (lead < 0xE4 || lead > 0xE9 || (lead == 0xE4 && second < 0xB8) || (second & 0xC0) != 0x80 ||
            (third & 0xC0) != 0x80)
            return false;
    }
    return true;
}

std::string named(std::string_view character, char32_t cp) {
    char number[16];
    if (cp > 0x10FFFF) {
        std::snprintf(number, sizeof number, "0x%02X", static_cast<unsigned>(cp - 0x110000));
        return std::string("字节") + number;
    }
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(cp));
    return "“" + std::string(character) + "”（" + number + "）";
}

}  // namespace

std::optional<std::string> untranslatedNote(std::string_view translated) {
    if (onlyChineseCharacters(translated)) return std::nullopt;
    std::vector<char32_t> seen;
    std::string names;
    for (std::size_t i = 0; i < translated.size();) {
        const std::size_t length = sequenceLength(translated, i);
        const char32_t cp = codePointAt(translated, i);
        if (!isChineseCharacter(cp) && std::find(seen.begin(), seen.end(), cp) == seen.end()) {
            if (seen.size() == kMostNamed) {
                names += "等";
                break;
            }
            seen.push_back(cp);
            if (!names.empty()) names += "、";
            names += named(translated.substr(i, length), cp);
        }
        i += length;
    }
    if (names.empty()) return std::nullopt;
    return "请注意此词的" + names + "未能转写，原样保留。";
}

std::string_view withoutTrailingPunctuation(std::string_view translated) {
    // Looked at by bytes, for every translation is: the ASCII marks are one
    // byte, the full-width ones three.
    for (;;) {
        // Compared mark by mark: a search of six bytes costs less than the
        // call to memchr it would be.
        if (!translated.empty() && std::any_of(kAsciiPunctuation.begin(), kAsciiPunctuation.end(),
                                               [&](char mark) { return mark == translated.back(); })) {
            translated.remove_suffix(1);
            continue;
        }
        // The full-width marks all begin with E3 or EF, and the Chinese
        // characters that nearly every translation ends with never do.
        const auto lead = translated.size() >= 3 ? static_cast<unsigned char>(translated[translated.size() - 3]) : 0;
        if (lead == 0xE3 || lead == 0xEF) {
            const std::string_view last = translated.substr(translated.size() - 3);
            if (std::find(kWidePunctuation.begin(), kWidePunctuation.end(), last) != kWidePunctuation.end()) {
                translated.remove_suffix(3);
                continue;
            }
        }
        return translated;
    }
}

}  // namespace zentok::engine
