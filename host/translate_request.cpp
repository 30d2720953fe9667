#include "translate_request.h"

#include <boost/json/parser.hpp>

namespace zentok::host {
namespace {

bool isWordMemberName(std::string_view name) {
    constexpr std::string_view word = "word";
    if (name.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
        if (c != word[i]) return false;
    }
    return true;
}

}  // namespace

std::string requestWord(const HttpRequest& req) {
    const std::string& body = req.body();
    if (body.empty() || !req[http::field::content_type].starts_with("application/json")) return {};

    boost::json::parse_options options;
    options.max_depth = 10'000;         // deep nesting elsewhere in the body is no reason to drop the word
    options.allow_invalid_utf8 = true;  // stray bytes come back as U+FFFD in the answer
    boost::json::parser parser({}, options);
    boost::system::error_code ec;
    // The first JSON value is the record; whatever follows it is ignored.
    parser.write_some(body.data(), body.size(), ec);
    if (ec) return {};
    const boost::json::value record = parser.release();
    if (!record.is_object()) return {};

    std::string word;
    for (const auto& member : record.get_object()) {
        if (isWordMemberName(member.key()) && member.value().is_string()) word = member.value().get_string();
    }
    return word;
}

}  // namespace zentok::host
