#pragma once
// The JSON record of an explanation, the same for POST /explain and for
// `zentok translate --explain --json`.
#include <boost/json/object.hpp>

#include "zentok/explain.h"

namespace zentok::host {

// The members of the /translate record (Word, Translated, Comment, Debug,
// Err), then SpecialInput, Screening (null unless they answered), Stages
// (null when the stages did not run or are left out; each stage with its
// number, Title, table Name and File), StagesOmitted (true
// when the word is too long to explain stage by stage) and Notes.
boost::json::object explanationJson(const zentok::Explanation& e);

// "U+0020", "U+1F71": how a code point is named to people.
std::string codePointName(char32_t codePoint);

}  // namespace zentok::host
