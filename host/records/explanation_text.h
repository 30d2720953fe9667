#pragma once
// An explanation as text for people: a heading line, then one block per
// stage, headed by its number, title and table, with the rules (or syllable
// keys) that changed the text, each named by its table file and line, then
// the notes.
#include <string>

#include "zentok/explain.h"

namespace zentok::host {

std::string explanationText(const zentok::Explanation& e);

}  // namespace zentok::host
