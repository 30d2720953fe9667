#pragma once
// Reading the bodies of /translate and /translate-all.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "http/beast.h"

namespace zentok::host {

// The JSON object of a request body, when there is one to read: the body is
// decoded only when its content type is JSON (application/json in any letter
// case, with any parameters), and only its first value counts.
std::optional<boost::json::object> requestRecord(const HttpRequest& req);

// The word of a /translate or /explain request body: the string member whose name is
// "Word" in any letter case, read only from a JSON body (the media type
// application/json, in any letter case, with any parameters). Anything unreadable (no
// body, another type, bad JSON, a word that is not a string) gives the empty
// word: the page then shows the empty word's answer, never an error.
std::string requestWord(const HttpRequest& req);

// Bounds of one /translate-all request. A page sends a long list in several
// requests; the bounds keep one request's work and answer small (a word's
// record is some ten times its size) while leaving room for a thousand long
// names at once.
inline constexpr std::size_t translateAllWordLimit = 1000;
inline constexpr std::size_t translateAllByteLimit = 64 * 1024;

struct RequestedWords {
    enum class Problem { none, unreadable, tooLarge };
    Problem problem = Problem::none;
    std::vector<std::string> words;
};

// The words of a /translate-all request body: a JSON object (read as for
// /translate) whose member "Words", in any letter case, is a list of texts.
// Unlike /translate, a body that is not such a record is a problem to
// answer, since an empty list would pass for a translated one; so is a body
// past translateAllByteLimit or a list past translateAllWordLimit.
RequestedWords requestWords(const HttpRequest& req);

}  // namespace zentok::host
