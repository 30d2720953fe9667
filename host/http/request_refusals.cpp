#include "http/request_refusals.h"

#include "http/field_text.h"

#include <boost/url/parse.hpp>

#include <string>
#include <vector>

namespace zentok::host {
namespace {

std::string_view bufferText(const beast::flat_buffer& buffer) {
    return {static_cast<const char*>(buffer.data().data()), buffer.size()};
}

// The answer to a request's Transfer-Encoding, over all its lines: the
// codings must end with chunked, or the body's end is unknown and the rest of
// the stream could be read as a request of its own (400); chunked may come
// only once (400); any coding before it is one this server cannot undo (501).
std::optional<http::status> transferCodingRefusal(const HttpRequest& req) {
    std::vector<std::string_view> codings;
    for (auto [it, end] = req.equal_range(http::field::transfer_encoding); it != end; ++it) {
        anyListItem(it->value(), [&](std::string_view coding) {
            if (!coding.empty()) codings.push_back(trimmed(coding.substr(0, coding.find(';'))));
            return false;
        });
    }
    const auto isChunked = [](std::string_view coding) { return equalsIgnoringCase(coding, "chunked"); };
    if (codings.empty() || !isChunked(codings.back())) return http::status::bad_request;
    codings.pop_back();
    for (std::string_view coding : codings)
        if (isChunked(coding)) return http::status::bad_request;
    if (!codings.empty()) return http::status::not_implemented;
    return std::nullopt;
}

// "127.0.0.1:PORT" or "localhost:PORT" (any letter case); on port 80 the
// port may be left out, as browsers do.
bool isOwnAuthority(std::string_view authority, unsigned short port) {
    const std::string portText = std::to_string(port);
    for (std::string_view host : {"127.0.0.1", "localhost"}) {
        if (authority.size() < host.size() || !equalsIgnoringCase(authority.substr(0, host.size()), host)) continue;
        const std::string_view rest = authority.substr(host.size());
        if (rest == ":" + portText || (port == 80 && rest.empty())) return true;
    }
    return false;
}

}  // namespace

std::optional<http::status> readFailureRefusal(const beast::error_code& ec, const beast::flat_buffer& buffer,
                                               ReadPhase phase) {
    if (ec.category() != http::make_error_code(http::error::bad_target).category()) return std::nullopt;
    if (ec == http::error::end_of_stream || ec == http::error::partial_message) return std::nullopt;
    if (ec == http::error::body_limit) return http::status::payload_too_large;
    const bool tooLong = ec == http::error::header_limit || ec == http::error::buffer_overflow;
    if (!tooLong) return http::status::bad_request;
    // A request line that does not end within the header's bound holds an
    // over-long target; past it, the fields are too long.
    if (phase == ReadPhase::requestLine) return http::status::uri_too_long;
    if (phase == ReadPhase::fields) return http::status::request_header_fields_too_large;
    const std::string_view unread = bufferText(buffer);
    // In a chunked body only a chunk-size line (with its extensions) or the
    // trailer fields can outgrow the buffer: a line end after the chunk's
    // own leading one means the size line was whole, so trailers are too long.
    const std::string_view rest = unread.starts_with("\r\n") ? unread.substr(2) : unread;
    if (rest.find('\n') != std::string_view::npos) return http::status::request_header_fields_too_large;
    return http::status::bad_request;
}

std::optional<http::status> headerRefusal(const HttpRequest& req, const ConnectionLimits& limits, unsigned short port) {
    if (req.find(http::field::transfer_encoding) != req.end()) {
        // HTTP/1.0 has no chunked framing: a 1.0 peer or a proxy between
        // would read the body by another rule than ours.
        if (req.version() < 11) return http::status::bad_request;
        if (const auto refusal = transferCodingRefusal(req)) return refusal;
    }
    if (req.target().size() > limits.targetBytes) return http::status::uri_too_long;

    const auto hosts = req.count(http::field::host);
    if (req.version() >= 11 && hosts != 1) return http::status::bad_request;
    if (hosts > 1) return http::status::bad_request;
    // A target in absolute form names the authority itself, in place of Host.
    std::string_view authority = req[http::field::host];
    if (!req.target().starts_with('/')) {
        if (const auto absolute = boost::urls::parse_absolute_uri(req.target()); absolute && absolute->has_authority())
            authority = absolute->encoded_authority();
    }
    if (hosts == 0 && req.version() < 11 && req.target().starts_with('/')) return std::nullopt;
    if (!isOwnAuthority(authority, port)) return http::status::forbidden;
    return std::nullopt;
}

void useOriginForm(HttpRequest& req) {
    if (req.target().starts_with('/')) return;
    const auto absolute = boost::urls::parse_absolute_uri(req.target());
    if (!absolute) return;
    std::string target(absolute->encoded_path());
    if (target.empty()) target = "/";
    if (absolute->has_query()) target += "?" + std::string(absolute->encoded_query());
    req.target(target);
}

std::string refusalAnswer(http::status status) {
    const std::string text = std::to_string(static_cast<unsigned>(status)) + " " + std::string(http::obsolete_reason(status));
    return "HTTP/1.1 " + text + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n" + text;
}

}  // namespace zentok::host
