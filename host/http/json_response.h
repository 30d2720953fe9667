#pragma once
// Answers in the JSON text form of json_text.h, and the shared error answer.
#include <string_view>

#include <boost/json/value.hpp>

#include "http/beast.h"
#include "http/handler.h"

namespace zentok::host {

// True when the query string holds the parameter `pretty`, with any value or none.
bool wantsPretty(std::string_view target);

// `status` with the JSON text of `body`, indented when the request asks for it.
Answer jsonAnswer(const HttpRequest& req, http::status status, const boost::json::value& body);

// {"message": <reason phrase>} with `status` and any `headers` given; a HEAD
// request gets the status and headers alone.
Answer errorAnswer(const HttpRequest& req, http::status status, const http::fields& headers = {});

}  // namespace zentok::host
