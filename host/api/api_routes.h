#pragma once
// The JSON API the page calls: POST /translate, /translate-all, /explain, /version and /latest.
#include <string_view>

#include "beast.h"
#include "update_check.h"
#include "version.h"

namespace zentok::host {

http::message_generator translateAnswer(const HttpRequest& req);
// The explanation of the word read as /translate reads it.
http::message_generator explainAnswer(const HttpRequest& req);
// A list of words in one request: the list of their records in the same
// order, each the record /translate answers for that word. 400 for a body
// that is not such a list, 413 past the bounds of translate_request.h.
http::message_generator translateAllAnswer(const HttpRequest& req);
http::message_generator versionAnswer(const HttpRequest& req);
http::message_generator latestAnswer(const HttpRequest& req, const UpdateCheckSettings& settings);

}  // namespace zentok::host
