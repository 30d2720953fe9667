#pragma once
// Forms that text pasted from PDFs, word processors and Chinese input methods
// puts where the tables expect a plain letter: full-width Latin letters,
// Latin ligatures, and a breathing set as a spacing character before a
// capital instead of on it. They are brought to the letters meant before
// anything else looks at the word.
#include <string>
#include <string_view>

namespace zentok::engine {

struct PastedForm {
    std::string_view text;      // the word itself when it held none of these forms, else the buffer
    bool foldedLetters = false;  // a full-width letter or a ligature was replaced
};

// Folds full-width Latin letters (U+FF21..U+FF3A, U+FF41..U+FF5A) and the
// ligatures U+FB00..U+FB06 to plain letters, and joins a spacing breathing
// (U+1FBF, U+1FFE, or the koronis U+1FBD used as a smooth one) to the Greek
// capital right after it, as its combining mark, where Greek has that
// capital with that breathing. Nothing Greek is folded: the Greek
// compatibility letters stay what they are. A breathing that cannot be
// joined stays, for screening to refuse.
PastedForm unfoldPastedForms(std::string_view word, std::string& buffer);

// The first ASCII apostrophe or U+02BC of `word` that stands right before a
// Greek letter, a breathing typed as a quotation mark; empty when none does.
std::string_view apostropheBeforeGreek(std::string_view word);

}  // namespace zentok::engine
