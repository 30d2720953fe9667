/*
 * Each function builds a JSON value and passes it to jsonAnswer with status 200, whatever
 * Translate or the version check returned.
 */
#include "api.h"

#include <boost/json/string.hpp>

#include "json_answer.h"
#include "json_form.h"
#include "translate_request.h"
#include "zentok/translate.h"

namespace zentok::host {
namespace {

boost::json::string_view jsonView(std::string_view s) { return {s.data(), s.size()}; }

}  // namespace

http::message_generator translateAnswer(const HttpRequest& req) {
    // Read once, so the record names the very text that was translated.
    const std::string word = requestWord(req);
    return jsonAnswer(req, http::status::ok, translateResponseJson(word, zentok::Translate(word)));
}

http::message_generator versionAnswer(const HttpRequest& req) {
    return jsonAnswer(req, http::status::ok, boost::json::string(jsonView(versionText)));
}

http::message_generator latestAnswer(const HttpRequest& req, const UpdateCheckSettings& settings) {
    // The fetch is an argument here, so the answer waits until it returns.
    return jsonAnswer(req, http::status::ok, latestResponseJson(fetchLatestVersion(settings), settings.releasesPageUrl));
}

}  // namespace zentok::host
