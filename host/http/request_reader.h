#pragma once
// Reading one request off a connection within the connection's limits, for
// the server and, over an in-memory stream, for the fuzz targets.
#include <optional>
#include <string_view>

#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>

#include "beast.h"
#include "request_limits.h"
#include "request_refusals.h"

namespace zentok::host {

// Exactly one of the two, or neither when there is nobody to answer (the
// peer left or went quiet): then the connection just ends.
struct RequestRead {
    std::optional<HttpRequest> request;
    std::optional<http::status> refusal;  // answer refusalAnswer(*refusal) and end the connection
};

// `buffer` must have been made with `limits.headerBytes` as its bound
// (beast::flat_buffer buffer(limits.headerBytes)): it bounds every line of
// the request, chunk-size lines and trailers included. Bytes that follow the
// request stay in it. `port` is the one the connection came in on.
template <class SyncStream>
RequestRead readRequest(SyncStream& stream, beast::flat_buffer& buffer, const ConnectionLimits& limits,
                        unsigned short port) {
    http::request_parser<http::string_body> parser;
    parser.header_limit(limits.headerBytes);
    parser.body_limit(limits.bodyBytes);
    beast::error_code ec;
    http::read_header(stream, buffer, parser, ec);
    if (ec) {
        // The parser reads the request line as soon as it is whole.
        const ReadPhase phase = parser.get().target().empty() ? ReadPhase::requestLine : ReadPhase::fields;
        if (phase == ReadPhase::fields && parser.get().target().size() > limits.targetBytes)
            return {std::nullopt, http::status::uri_too_long};
        return {std::nullopt, readFailureRefusal(ec, buffer, phase)};
    }
    if (const auto refusal = headerRefusal(parser.get(), limits, port)) return {std::nullopt, refusal};

    // curl and other clients hold back a larger body until told to go on.
    if (parser.get().version() >= 11 && beast::iequals(parser.get()[http::field::expect], "100-continue")) {
        constexpr std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
        asio::write(stream, asio::buffer(goOn.data(), goOn.size()), ec);
        if (ec) return {};
    }
    http::read(stream, buffer, parser, ec);
    if (ec) return {std::nullopt, readFailureRefusal(ec, buffer, ReadPhase::body)};

    // The parser reads every Connection line; the message's own view of
    // keep-alive sees only the first, so a later "close" is made to count.
    const bool keepAlive = parser.keep_alive();
    HttpRequest req = parser.release();
    if (!keepAlive) req.keep_alive(false);
    return {std::move(req), std::nullopt};
}

}  // namespace zentok::host
