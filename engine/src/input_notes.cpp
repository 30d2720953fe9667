/*
 * Finds the stray letter in a word of two scripts and words the advice about it. The look-alike
 * pairs are indexed once from each side; the note function then reads the word twice, first to
 * count letters and decide which script strayed, then to find a letter of that script to name. The
 * note carries the pair it names, so that a caller can trace it to its table line.
 */
#include "input_notes.h"

#include "utf8.h"
#include "word_survey.h"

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

// Gives 0 unless the text is exactly one character: for "ab" the first sequence is 1 byte long and
// the text 2.
char32_t onlyCodePoint(std::string_view text) {
    if (text.empty() || sequenceLength(text, 0) != text.size()) return 0;
    return codePointAt(text, 0);
}

}  // namespace

// The maps keep pointers to the rules in `pairs`, so that set must stay in place as long as this
// object. A letter used twice on the same side makes emplace report false, which is refused like a
// letter of the wrong script.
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
    // Latin with 3 letters, 0 of them unmistakable, strays against Greek with 2 letters, 1
    // unmistakable, although it has more letters. Only when the unmistakable counts are equal do
    // the letter totals decide, and a full tie goes to Latin.
    const bool latinStrays = latin.unmistakable != greek.unmistakable ? latin.unmistakable < greek.unmistakable
                                                                      : latin.letters <= greek.letters;
    const Script stray = latinStrays ? Script::latin : Script::greek;
    for (std::size_t i = 0; i < word.size(); i += sequenceLength(word, i)) {
        const char32_t cp = codePointAt(word, i);
        if (scriptOf(cp) != stray) continue;
        // A stray letter without a look-alike is passed over, so the note names the first one that
        // has a pair. If none has, the general sentence below is given, with no pair.
        if (const Rule* pair = latinStrays ? lookAlikes.ofLatin(cp) : lookAlikes.ofGreek(cp))
            return InputNote{latinStrays ? strayLatinNote(*pair) : strayGreekNote(*pair), pair};
    }
    return InputNote{std::string(kMixedScripts), nullptr};
}

InputNote missingBreathingNote() { return InputNote{std::string(kMissingBreathing), nullptr}; }

}  // namespace zentok::engine
