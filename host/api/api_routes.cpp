#include "api/api_routes.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>

#include "api/translate_request.h"
#include "http/json_response.h"
#include "records/explanation_json.h"
#include "records/translate_record.h"
#include "zentok/explain.h"
#include "zentok/translate.h"

namespace zentok::host {
namespace {

boost::json::string_view jsonView(std::string_view s) { return {s.data(), s.size()}; }

Answer refusedBatch(const HttpRequest& req, http::status status, const std::string& why) {
    const auto reason = http::obsolete_reason(status);
    const std::string message = std::string(reason.data(), reason.size()) + ": " + why;
    return jsonAnswer(req, status, boost::json::object{{"message", jsonView(message)}});
}

}  // namespace

Answer translateAnswer(const HttpRequest& req) {
    const std::string word = requestWord(req);
    return jsonAnswer(req, http::status::ok, translateResponseJson(word, zentok::Translate(word)));
}

Answer explainAnswer(const HttpRequest& req) {
    return jsonAnswer(req, http::status::ok, explanationJson(zentok::Explain(requestWord(req))));
}

Answer translateAllAnswer(const HttpRequest& req) {
    using Problem = RequestedWords::Problem;
    const RequestedWords requested = requestWords(req);
    if (requested.problem == Problem::tooLarge) {
        return refusedBatch(req, http::status::payload_too_large,
                            "at most " + std::to_string(translateAllWordLimit) + " words and " +
                                std::to_string(translateAllByteLimit) + " bytes in one request");
    }
    if (requested.problem == Problem::unreadable) {
        return refusedBatch(req, http::status::bad_request,
                            "the body must be a JSON object whose member Words is a list of texts");
    }
    boost::json::array records;
    records.reserve(requested.words.size());
    for (const std::string& word : requested.words) records.emplace_back(translateResponseJson(word, zentok::Translate(word)));
    return jsonAnswer(req, http::status::ok, records);
}

Answer versionAnswer(const HttpRequest& req) {
    return jsonAnswer(req, http::status::ok, boost::json::string(jsonView(versionText)));
}

Answer latestAnswer(const HttpRequest& req, const UpdateCheckSettings& settings) {
    return jsonAnswer(req, http::status::ok, latestResponseJson(settings.kept->latest(settings), settings.releasesPageUrl));
}

}  // namespace zentok::host
