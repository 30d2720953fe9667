#include "websocket_handshake.h"

#include "field_text.h"

#include <boost/url/parse.hpp>

namespace zentok::host {
namespace {

// Whether any of the header's lines, read as a comma-separated list, holds `token`.
bool headerHasToken(const HttpRequest& req, http::field field, std::string_view token) {
    for (auto [it, end] = req.equal_range(field); it != end; ++it) {
        if (anyListItem(it->value(), [&](std::string_view item) { return equalsIgnoringCase(item, token); }))
            return true;
    }
    return false;
}

bool isBase64Of16Bytes(std::string_view key) {
    // 16 bytes are 22 digits and "==" in standard Base64.
    if (key.size() != 24 || key.substr(22) != "==") return false;
    for (char c : key.substr(0, 22)) {
        const bool digit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (!digit) return false;
    }
    return true;
}

// A page may open the socket only from the origin the server itself serves:
// host and port of Origin must be those of Host. Without Origin (a client
// that is not a browser) there is nothing to check.
bool isSameOrigin(const HttpRequest& req) {
    const auto origin = req.find(http::field::origin);
    if (origin == req.end()) return true;
    const auto url = boost::urls::parse_uri_reference(origin->value());
    if (!url) return false;
    const std::string_view originHost = url->has_authority() ? std::string_view(url->encoded_host_and_port()) : std::string_view();
    return equalsIgnoringCase(originHost, req[http::field::host]);
}

}  // namespace

std::optional<http::status> handshakeRefusal(const HttpRequest& req) {
    if (!headerHasToken(req, http::field::connection, "upgrade")) return http::status::bad_request;
    if (!headerHasToken(req, http::field::upgrade, "websocket")) return http::status::bad_request;
    if (!headerHasToken(req, http::field::sec_websocket_version, "13")) return http::status::bad_request;
    if (!isSameOrigin(req)) return http::status::forbidden;
    if (!isBase64Of16Bytes(req[http::field::sec_websocket_key])) return http::status::bad_request;
    return std::nullopt;
}

http::message_generator handshakeRefusalAnswer(const HttpRequest& req, http::status status) {
    http::response<http::string_body> res{status, req.version()};
    res.set("Sec-Websocket-Version", "13");
    res.set(http::field::content_type, "text/plain; charset=utf-8");
    res.set("X-Content-Type-Options", "nosniff");
    res.keep_alive(req.keep_alive());
    if (req.method() != http::verb::head) res.body() = std::string(http::obsolete_reason(status)) + "\n";
    res.prepare_payload();
    return res;
}

HttpRequest normalizedHandshake(const HttpRequest& req) {
    HttpRequest copy = req;
    copy.version(11);
    copy.method(http::verb::get);
    copy.set(http::field::connection, "upgrade");
    copy.set(http::field::upgrade, "websocket");
    copy.set(http::field::sec_websocket_version, "13");
    if (copy.find(http::field::host) == copy.end()) copy.set(http::field::host, "");
    return copy;
}

}  // namespace zentok::host
