#pragma once
// The JSON API the page calls: POST /translate, /version and /latest.
#include <string_view>

#include "http_types.h"
#include "update_check.h"
#include "version.h"

namespace zentok::host {

http::message_generator translateAnswer(const HttpRequest& req);
http::message_generator versionAnswer(const HttpRequest& req);
http::message_generator latestAnswer(const HttpRequest& req, const UpdateCheckSettings& settings);

}  // namespace zentok::host
