#pragma once
// Why a word came out as it did: every step Translate took for it, rule by
// rule, each rule with the table line it was written on. Built by running
// Translate's own code with an observer, so it always agrees with Translate.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zentok/translate.h"

namespace zentok {

// One rule as written in its table file.
struct TableLine {
    std::string_view file;  // such as "greek.txt"
    int line = 0;           // from 1
    std::string left;       // the pattern, the syllable key, or the transliteration
    std::string right;      // the replacement, the syllable's characters, or the traditional name
};

// A replacement rule that changed the text.
struct RuleApplication {
    TableLine rule;
    std::string before;
    std::string after;
};

// One cut of the syllable stage: the key that consumed `consumed` and wrote
// `written`, or, with no key, a character that no key fits, carried over.
struct SyllableCut {
    std::optional<TableLine> key;
    std::string consumed;
    std::string written;
};

struct StageExplanation {
    int number = 0;          // from 1
    std::string_view name;   // the stage's table, such as "accentSets"
    std::string_view file;   // the file it is written in, such as "accent.txt"
    std::string_view title;  // what people call the stage, such as "重音统一"
    std::string input;
    std::string output;
    std::vector<RuleApplication> rules;  // replacement stages: the rules that changed the text, in order
    std::vector<SyllableCut> cuts;       // syllable mapping: the keys used, left to right
};

struct NoteExplanation {
    std::string_view reason;        // "greek-name", "mixed-scripts", "missing-breathing",
                                    // "final-syllable" or "old-name"
    std::string text;               // the note as Translate gives it
    std::optional<TableLine> line;  // the old-names line, for an old-name note; the
                                    // look-alike pair, for a mixed-scripts note that names one
};

struct SpecialInputExplanation {
    std::string phrase;
    std::string note;
};

struct ScreeningExplanation {
    std::string_view set;        // the set's name, such as "spellingChars"
    std::string character;       // the member of the set found in the word
    char32_t codePoint = 0;      // that character's code point
    const ScreeningError* error = nullptr;
};

// Longer words are explained without their stages: every rule application
// keeps two copies of the text, so a long word would cost memory without
// end, and no name comes near this length.
inline constexpr std::size_t kLongestExplainedWord = 256;  // bytes

struct Explanation {
    std::string word;
    Translation translation;  // exactly what Translate(word) answers
    std::optional<SpecialInputExplanation> specialInput;
    std::optional<ScreeningExplanation> screening;
    std::vector<StageExplanation> stages;  // every stage in order; empty when they did not run
    bool stagesOmitted = false;            // they ran, but the word is longer than kLongestExplainedWord
    std::vector<NoteExplanation> notes;    // the notes added after the stages, in order
};

// Never throws for any word, like Translate.
Explanation Explain(std::string_view word);

}  // namespace zentok
