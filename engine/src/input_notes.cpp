#include "input_notes.h"

#include <utf8proc.h>

#include <array>

#include "utf8.h"

namespace zentok::engine {

namespace {

constexpr std::string_view kMixedScripts = "请注意此词混用了拉丁字母和希腊字母。";
constexpr std::string_view kMissingBreathing = "请检查词首的元音或ρ是否漏写了气符。";

std::string strayLatinNote(const Rule& pair) {
    return "请注意区分拉丁字母" + pair.left + "和形似的希腊字母" + pair.right + "：此词混用了两种字母。";
}
std::string strayGreekNote(const Rule& pair) {
    return "请注意区分希腊字母" + pair.right + "和形似的拉丁字母" + pair.left + "：此词混用了两种字母。";
}

// The letters that take a breathing at the start of a word, and the second
// vowels of the diphthongs, which carry it in the first vowel's stead.
constexpr std::u32string_view kBreathingTakers = U"αεηιουωρΑΕΗΙΟΥΩΡ";
constexpr std::u32string_view kDiphthongSeconds = U"ιυΙΥ";
constexpr char32_t kPsili = 0x0313, kDasia = 0x0314;

enum class Script { none, latin, greek };

bool isLetter(char32_t cp) {
    if (cp > 0x10FFFF) return false;  // a stray byte
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO: return true;
    default: return false;
    }
}

// By block: Basic Latin, Latin-1, Latin Extended-A and -B and Additional;
// Greek and Coptic, Greek Extended.
Script scriptOf(char32_t cp) {
    if (!isLetter(cp)) return Script::none;
    if (cp < 0x250 || (cp >= 0x1E00 && cp <= 0x1EFF)) return Script::latin;
    if ((cp >= 0x370 && cp <= 0x3FF) || (cp >= 0x1F00 && cp <= 0x1FFF)) return Script::greek;
    return Script::none;
}

// The letter without its marks, and whether a breathing is among them.
struct Decomposed {
    char32_t base = 0;
    bool breathing = false;
};
Decomposed decompose(char32_t cp) {
    if (cp > 0x10FFFF) return {cp, false};
    std::array<utf8proc_int32_t, 8> parts{};
    int boundClass = 0;
    const auto n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(cp), parts.data(), parts.size(),
                                           UTF8PROC_DECOMPOSE, &boundClass);
    if (n < 1 || n > static_cast<utf8proc_ssize_t>(parts.size())) return {cp, false};
    Decomposed d{static_cast<char32_t>(parts[0]), false};
    for (utf8proc_ssize_t i = 1; i < n; ++i) d.breathing |= parts[i] == kPsili || parts[i] == kDasia;
    return d;
}

// Greek letters start with one of the bytes CD to CF (U+0340 to U+03FF) or
// with E1 BC to E1 BF (U+1F00 to U+1FFF): a word without them, as most Latin
// names, has no Greek letter, which a look at its bytes tells.
bool mayHoldGreek(std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto b = static_cast<unsigned char>(word[i]);
        if (b >= 0xCD && b <= 0xCF) return true;
        if (b == 0xE1 && i + 1 < word.size() && static_cast<unsigned char>(word[i + 1]) >= 0xBC &&
            static_cast<unsigned char>(word[i + 1]) <= 0xBF)
            return true;
    }
    return false;
}

char32_t onlyCodePoint(std::string_view text) {
    if (text.empty() || sequenceLength(text, 0) != text.size()) return 0;
    return codePointAt(text, 0);
}

}  // namespace

LookAlikes::LookAlikes(const ReplaceSet& pairs) {
    for (const Rule& pair : pairs) {
        const char32_t latin = onlyCodePoint(pair.left), greek = onlyCodePoint(pair.right);
        if (scriptOf(latin) != Script::latin || scriptOf(greek) != Script::greek ||
            !byLatin_.emplace(latin, &pair).second || !byGreek_.emplace(greek, &pair).second)
            throw TableError("look-alike pair is not a Latin and a Greek letter, each used once (" +
                             std::string(pair.source.file) + ":" + std::to_string(pair.source.line) + ")");
    }
}

const Rule* LookAlikes::ofLatin(char32_t letter) const {
    auto it = byLatin_.find(letter);
    return it == byLatin_.end() ? nullptr : it->second;
}

const Rule* LookAlikes::ofGreek(char32_t letter) const {
    auto it = byGreek_.find(letter);
    return it == byGreek_.end() ? nullptr : it->second;
}

std::optional<InputNote> mixedScriptNote(std::string_view word, const LookAlikes& lookAlikes) {
    if (!mayHoldGreek(word)) return std::nullopt;
    // Letters of each script, and those of them that look like no letter of
    // the other: the script with more of the latter is the one meant, for a
    // stray letter is one that was taken for its look-alike.
    struct Count {
        int letters = 0, unmistakable = 0;
    } latin, greek;
    for (std::size_t i = 0; i < word.size(); i += sequenceLength(word, i)) {
        const char32_t cp = codePointAt(word, i);
        switch (scriptOf(cp)) {
        case Script::latin: ++latin.letters, latin.unmistakable += lookAlikes.ofLatin(cp) == nullptr; break;
        case Script::greek: ++greek.letters, greek.unmistakable += lookAlikes.ofGreek(cp) == nullptr; break;
        case Script::none: break;
        }
    }
    if (latin.letters == 0 || greek.letters == 0) return std::nullopt;
    const bool latinStrays = latin.unmistakable != greek.unmistakable ? latin.unmistakable < greek.unmistakable
                                                                      : latin.letters <= greek.letters;
    const Script stray = latinStrays ? Script::latin : Script::greek;
    for (std::size_t i = 0; i < word.size(); i += sequenceLength(word, i)) {
        const char32_t cp = codePointAt(word, i);
        if (scriptOf(cp) != stray) continue;
        if (const Rule* pair = latinStrays ? lookAlikes.ofLatin(cp) : lookAlikes.ofGreek(cp))
            return InputNote{latinStrays ? strayLatinNote(*pair) : strayGreekNote(*pair), pair};
    }
    return InputNote{std::string(kMixedScripts), nullptr};
}

std::optional<InputNote> missingBreathingNote(std::string_view word) {
    if (word.empty()) return std::nullopt;
    const Decomposed first = decompose(codePointAt(word, 0));
    if (kBreathingTakers.find(first.base) == std::u32string_view::npos || first.breathing) return std::nullopt;
    const std::size_t next = sequenceLength(word, 0);
    if (next < word.size()) {
        const Decomposed second = decompose(codePointAt(word, next));
        if (second.breathing && kDiphthongSeconds.find(second.base) != std::u32string_view::npos)
            return std::nullopt;
    }
    return InputNote{std::string(kMissingBreathing), nullptr};
}

}  // namespace zentok::engine
