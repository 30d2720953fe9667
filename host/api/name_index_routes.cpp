/*
 * Reads a request body either as raw bytes or as a JSON record of form pairs, and answers in JSON.
 * Both handlers return at the first refusal, so the readers run only on a body that passed the
 * earlier test.
 */
#include "api/name_index_routes.h"

#include <boost/json/object.hpp>
#include <boost/json/string.hpp>

#include <string>

#include "api/translate_request.h"
#include "http/field_text.h"
#include "http/json_response.h"
#include "name_index/name_index_json.h"

namespace zentok::host {
namespace {

// The status's reason phrase leads the text: a 400 gives "Bad Request: the body must be ...".
Answer refused(const HttpRequest& req, http::status status, std::string_view why) {
    const auto reason = http::obsolete_reason(status);
    const std::string message = std::string(reason.data(), reason.size()) + ": " + std::string(why);
    return jsonAnswer(req, status, boost::json::object{{"message", boost::json::string_view(message.data(), message.size())}});
}

}  // namespace

Answer nameIndexAnswer(const HttpRequest& req) {
    if (!hasMediaType(req[http::field::content_type], "application/octet-stream"))
        return refused(req, http::status::unsupported_media_type, "the body must be the file's bytes, as application/octet-stream");
    return jsonAnswer(req, http::status::ok, nameIndexJson(readNameIndex(req.body())));
}

Answer checkFormsAnswer(const HttpRequest& req) {
    // Tested before parsing; a body of exactly the limit goes on. Too many forms in a small body
    // are not caught here.
    if (req.body().size() > translateAllByteLimit)
        return refused(req, http::status::payload_too_large,
                       "at most " + std::to_string(formCheckPairLimit) + " forms and " +
                           std::to_string(translateAllByteLimit) + " bytes in one request");
    const auto record = requestRecord(req);
    // An unread record and unusable pairs both end as nullopt, so one 400 covers them and *pairs
    // below holds a value.
    const auto pairs = record ? formPairsOf(*record) : std::nullopt;
    if (!pairs)
        return refused(req, http::status::bad_request,
                       "the body must be a JSON object whose members Words and Forms are lists of texts of the same "
                       "length, at most " + std::to_string(formCheckPairLimit) + " each");
    return jsonAnswer(req, http::status::ok, formChecksJson(*pairs));
}

}  // namespace zentok::host
