#pragma once
// What the pipeline did to one word, step by step, for whoever wants to follow
// it. Translate runs with NoObserver, whose empty calls compile away; an
// explanation runs the very same code with a TranslationObserver that writes
// each step down.
#include <string_view>

#include "replace_set.h"
#include "zentok/translate.h"

namespace zentok::engine {

// Why a note was added after the stages.
enum class NoteReason {
    pastedForms,       // full-width letters or ligatures were folded to plain letters
    severalWords,      // a line of several words, refused, and its form word by word
    greekName,         // the word holds "rh" in some letter case
    mixedScripts,      // the word holds Latin and Greek letters
    missingBreathing,  // the word begins with a Greek vowel or rho that has no breathing
    finalSyllable,     // the translation ends in 昂
    oldName,           // the translation is a transliteration of the old-names table
    untranslated,      // the translation holds characters that are not Chinese characters
};

class TranslationObserver {
public:
    virtual ~TranslationObserver() = default;
    // The whole word is one of the fixed phrases.
    virtual void specialInput(std::string_view phrase, std::string_view note) = 0;
    // `character`, a member of the screening set `set`, occurs in the word.
    virtual void screened(std::string_view set, std::string_view character, const ScreeningError& error) = 0;
    virtual void stageBegins(int stage, std::string_view input) = 0;
    // A replacement rule changed the text from `before` to `after`.
    virtual void ruleApplied(const Rule& rule, std::string_view before, std::string_view after) = 0;
    // The syllable key `rule` consumed the front of what was left.
    virtual void keyUsed(const Rule& rule) = 0;
    // No key fits `character`; it is carried over as it is.
    virtual void characterCarried(std::string_view character) = 0;
    virtual void stageEnds(int stage, std::string_view output) = 0;
    // `line` is the old-names line for an old-name note, the look-alike pair
    // for a mixed-scripts note that names one, else nullptr.
    virtual void noteAdded(NoteReason reason, std::string_view note, const Rule* line) = 0;
};

struct NoObserver {
    void specialInput(std::string_view, std::string_view) {}
    void screened(std::string_view, std::string_view, const ScreeningError&) {}
    void stageBegins(int, std::string_view) {}
    void ruleApplied(const Rule&, std::string_view, std::string_view) {}
    void keyUsed(const Rule&) {}
    void characterCarried(std::string_view) {}
    void stageEnds(int, std::string_view) {}
    void noteAdded(NoteReason, std::string_view, const Rule*) {}
};

}  // namespace zentok::engine
