#include "api/translate_request.h"

#include "http/field_text.h"

#include <optional>

#include <boost/json/parser.hpp>

namespace zentok::host {

std::optional<boost::json::object> requestRecord(const HttpRequest& req) {
    const std::string& body = req.body();
    if (body.empty() || !hasMediaType(req[http::field::content_type], "application/json")) return std::nullopt;

    boost::json::parse_options options;
    options.max_depth = 10'000;         // deep nesting elsewhere in the body is no reason to drop the words
    options.allow_invalid_utf8 = true;  // stray bytes come back as U+FFFD in the answer
    boost::json::parser parser({}, options);
    boost::system::error_code ec;
    // The first JSON value is the record; whatever follows it is ignored.
    parser.write_some(body.data(), body.size(), ec);
    if (ec) return std::nullopt;
    boost::json::value record = parser.release();
    if (!record.is_object()) return std::nullopt;
    return std::move(record.get_object());
}

std::string requestWord(const HttpRequest& req) {
    const auto record = requestRecord(req);
    if (!record) return {};
    std::string word;
    for (const auto& member : *record) {
        if (equalsIgnoringCase(member.key(), "word") && member.value().is_string()) word = member.value().get_string();
    }
    return word;
}

RequestedWords requestWords(const HttpRequest& req) {
    using Problem = RequestedWords::Problem;
    if (req.body().size() > translateAllByteLimit) return {Problem::tooLarge, {}};
    const auto record = requestRecord(req);
    if (!record) return {Problem::unreadable, {}};

    // As with "Word", the last member of that name counts.
    const boost::json::value* list = nullptr;
    for (const auto& member : *record) {
        if (equalsIgnoringCase(member.key(), "words")) list = &member.value();
    }
    if (!list || !list->is_array()) return {Problem::unreadable, {}};
    if (list->get_array().size() > translateAllWordLimit) return {Problem::tooLarge, {}};

    RequestedWords requested;
    requested.words.reserve(list->get_array().size());
    for (const boost::json::value& word : list->get_array()) {
        if (!word.is_string()) return {Problem::unreadable, {}};
        requested.words.emplace_back(word.get_string());
    }
    return requested;
}

}  // namespace zentok::host
