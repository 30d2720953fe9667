#pragma once
// Advisory notes on how a word was typed, for slips that change the
// translation without any error: a Latin letter among Greek ones (or the
// other way round) that looks just like the letter meant, and a Greek word
// whose first vowel or rho has no breathing. The translation stays as the
// word was typed; the notes only point at the slip.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "replace_set.h"

namespace zentok::engine {

// The pairs of look_alike.txt: a Latin letter on the left, the Greek letter
// it looks like on the right.
class LookAlikes {
public:
    // Throws TableError naming the line when a side is not one letter of its script.
    explicit LookAlikes(const ReplaceSet& pairs);

    // The pair that holds `letter` on its Latin side, or on its Greek side.
    const Rule* ofLatin(char32_t letter) const;
    const Rule* ofGreek(char32_t letter) const;

private:
    std::unordered_map<char32_t, const Rule*> byLatin_, byGreek_;
};

struct InputNote {
    std::string text;
    const Rule* line = nullptr;  // the look-alike pair the note names, if any
};

// For a word that holds both Latin and Greek letters: the first letter of the
// script that has fewer of them that has a look-alike, with that look-alike.
// Asked only of such words (surveyWord tells them), for it reads every letter.
std::optional<InputNote> mixedScriptNote(std::string_view word, const LookAlikes& lookAlikes);

// For a word that begins with a Greek vowel or rho with no breathing on it, nor
// on the second vowel of a diphthong (surveyWord tells them).
InputNote missingBreathingNote();

}  // namespace zentok::engine
