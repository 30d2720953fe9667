#include "http/websocket_handshake.h"

#include "http/field_text.h"

#include <string>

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
// "http://127.0.0.1:PORT" or "http://localhost:PORT", the host in any letter
// case. Another scheme (an extension's page), another host or port, and the
// opaque origin "null" are other origins. Without Origin (a client that is
// not a browser) there is nothing to check.
bool isOwnOrigin(const HttpRequest& req, unsigned short port) {
    const auto origin = req.find(http::field::origin);
    if (origin == req.end()) return true;
    const std::string portText = std::to_string(port);
    for (std::string_view host : {"127.0.0.1", "localhost"}) {
        if (equalsIgnoringCase(origin->value(), "http://" + std::string(host) + ":" + portText)) return true;
    }
    return false;
}

}  // namespace

std::optional<http::status> handshakeRefusal(const HttpRequest& req, unsigned short port) {
    if (!headerHasToken(req, http::field::connection, "upgrade")) return http::status::bad_request;
    if (!headerHasToken(req, http::field::upgrade, "websocket")) return http::status::bad_request;
    if (!headerHasToken(req, http::field::sec_websocket_version, "13")) return http::status::bad_request;
    if (!isOwnOrigin(req, port)) return http::status::forbidden;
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
