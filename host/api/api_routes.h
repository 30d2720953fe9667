#pragma once
// The JSON API the page calls: POST /translate, /translate-all, /explain, /version and /latest.
#include <string_view>

#include "api/update_check.h"
#include "http/beast.h"
#include "http/handler.h"
#include "http/router.h"
#include "records/version.h"

namespace zentok::host {

Answer translateAnswer(const HttpRequest& req);
// The explanation of the word read as /translate reads it.
Answer explainAnswer(const HttpRequest& req);
// A list of words in one request: the list of their records in the same
// order, each the record /translate answers for that word. 400 for a body
// that is not such a list, 413 past the bounds of translate_request.h.
Answer translateAllAnswer(const HttpRequest& req);
Answer versionAnswer(const HttpRequest& req);
// POST /latest. When the kept version must be asked for, the request takes
// its connection over and is answered when the check ends, its connection
// then closed; no server thread waits for the release site.
Handler latestHandler(UpdateCheckSettings settings);

}  // namespace zentok::host
