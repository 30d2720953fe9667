#pragma once
// How a form chosen elsewhere (a name index's second column) stands beside
// the scheme's translation of the name.
#include <string_view>

#include "zentok/translate.h"

namespace zentok::host {

enum class FormCheck {
    none,      // no form was given
    same,      // the scheme's form, code point for code point
    advised,   // the scheme's form with its final 昂 made 翁, as a note advises for a man's name
    oldName,   // the old name a note offers: a form of its own, so it differs
    differs,   // anything else
    refused,   // the scheme refuses the name: the form cannot be checked, and differs
};

// `form` as read from the index (trimmed already).
FormCheck checkForm(const Translation& translation, std::string_view form);

// The check of a row of an index: an empty row is no name, and a form on it
// nothing to check.
inline FormCheck checkRow(std::string_view name, const Translation& translation, std::string_view form) {
    return name.empty() ? FormCheck::none : checkForm(translation, form);
}

// Whether a form so checked agrees with the scheme (the export's 是).
inline bool agrees(FormCheck check) { return check == FormCheck::same || check == FormCheck::advised; }

// The short name of a check, as the JSON records give it ("old-name").
std::string_view checkCode(FormCheck check);

}  // namespace zentok::host
