/*
 * Builds JSON and error answers that follow the request's HTTP version and keep-alive wish. The
 * query is scanned for a parameter that selects indented text, and the response is then sized from
 * the finished body. Error answers reuse the same builder, except for HEAD, which gets a bodiless
 * response of its own.
 */
#include "http/json_response.h"

#include <boost/json/object.hpp>
#include <optional>
#include <string>

#include "json/json_text.h"

namespace zentok::host {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding of one query name: "%XX" escapes and "+" for a space; a bad
// escape makes the name unreadable.
std::optional<std::string> decodeQueryName(std::string_view raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '+') {
            out += ' ';
        } else if (raw[i] == '%') {
            // Both digits must lie inside the name: "a%4" has i = 1 and size 3, so it is refused
            // before raw[i + 2] is read.
            if (i + 2 >= raw.size()) return std::nullopt;
            const int hi = hexValue(raw[i + 1]), lo = hexValue(raw[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // "%70" gives 7 * 16 + 0 = 112, the letter p, so "%70retty" also matches.
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += raw[i];
        }
    }
    return out;
}

}  // namespace

bool wantsPretty(std::string_view target) {
    const std::size_t question = target.find('?');
    if (question == std::string_view::npos) return false;
    // Each "&"-separated parameter is read on its own, so one unreadable
    // parameter (a bad escape, a ";") does not hide the others.
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view param = query.substr(0, amp);
        // Advancing before the checks lets `continue` move on to the next parameter; without a
        // further "&" the query becomes empty and the loop ends.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (param.find(';') != std::string_view::npos) continue;
        const auto name = decodeQueryName(param.substr(0, param.find('=')));
        if (name && *name == "pretty") return true;
    }
    return false;
}

namespace {

http::response<http::string_body> jsonResponse(const HttpRequest& req, http::status status, const boost::json::value& body) {
    http::response<http::string_body> res{status, req.version()};
    res.set(http::field::content_type, "application/json; charset=UTF-8");
    res.keep_alive(req.keep_alive());
    if (req.method() != http::verb::head) res.body() = jsonText(body, wantsPretty(req.target()));
    // Sets Content-Length from the body, so it must follow the body's assignment; for HEAD it is
    // computed from an empty body.
    res.prepare_payload();
    return res;
}

}  // namespace

Answer jsonAnswer(const HttpRequest& req, http::status status, const boost::json::value& body) {
    return jsonResponse(req, status, body);
}

Answer errorAnswer(const HttpRequest& req, http::status status, const http::fields& headers) {
    if (req.method() == http::verb::head) {
        http::response<http::empty_body> res{status, req.version()};
        for (const auto& field : headers) res.insert(field.name_string(), field.value());
        res.keep_alive(req.keep_alive());
        res.content_length(0);
        return http::message_generator(std::move(res));
    }
    const auto reason = http::obsolete_reason(status);
    auto res = jsonResponse(req, status, boost::json::object{{"message", boost::json::string_view(reason.data(), reason.size())}});
    // insert adds a line rather than replacing one, so repeated names in `headers` are all kept.
    for (const auto& field : headers) res.insert(field.name_string(), field.value());
    return res;
}

}  // namespace zentok::host
