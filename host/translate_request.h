#pragma once
#include <string>

#include "http_types.h"

namespace zentok::host {

// The word of a /translate or /explain request body: the string member whose name is
// "Word" in any letter case, read only from a JSON body (content type
// beginning with "application/json", exactly so). Anything unreadable (no
// body, another type, bad JSON, a word that is not a string) gives the empty
// word: the page then shows the empty word's answer, never an error.
std::string requestWord(const HttpRequest& req);

}  // namespace zentok::host
