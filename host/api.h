#pragma once
// The JSON API the page calls: POST /translate, /explain, /version and /latest.
#include <string_view>

#include "http_types.h"
#include "update_check.h"

namespace zentok::host {

inline constexpr std::string_view versionText = "v1.1（公开测试版）";

http::message_generator translateAnswer(const HttpRequest& req);
// The explanation of the word read as /translate reads it.
http::message_generator explainAnswer(const HttpRequest& req);
http::message_generator versionAnswer(const HttpRequest& req);
http::message_generator latestAnswer(const HttpRequest& req, const UpdateCheckSettings& settings);

}  // namespace zentok::host
