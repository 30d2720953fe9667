#pragma once
// One look at each character of a word, before anything else reads it: almost
// every name arrives in NFC and in one script, and saying so from a table
// costs far less than normalising it and counting its letters by script.
#include <string_view>

namespace zentok::engine {

struct WordSurvey {
    // Every character is one that NFC leaves as it is wherever it stands (a
    // starter of the Latin or Greek blocks that no mark follows): the word is
    // its own NFC. False says only that NFC must look.
    bool surelyNfc = true;
    bool latinLetters = false;
    bool greekLetters = false;
    // The first character is a Greek vowel or rho without a breathing, and
    // the second is no diphthong's second vowel carrying one in its stead.
    bool missingBreathing = false;
    // Some character may be one that unfoldPastedForms brings to the letter
    // meant (a full-width letter, a ligature, a spacing breathing).
    bool mayHoldPastedForm = false;
    // An apostrophe, ASCII or U+02BC, which may stand for a breathing.
    bool apostrophes = false;
};

WordSurvey surveyWord(std::string_view word);

// By block: Basic Latin, Latin-1, Latin Extended-A and -B and Additional;
// Greek and Coptic, Greek Extended. Only letters have a script.
enum class Script { none, latin, greek };
Script scriptOf(char32_t codePoint);

}  // namespace zentok::engine
