#pragma once
// Requests from raw bytes, answers to raw bytes and back: the fuzz targets
// of the host see exactly what travels on the connection.
#include <optional>
#include <string>
#include <string_view>

#include <boost/beast/http.hpp>

namespace zentok::fuzz {

namespace beast = boost::beast;
namespace http = beast::http;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// Everything the generator would write on the connection.
inline std::string serialize(http::message_generator answer) {
    std::string out;
    beast::error_code ec;
    while (!answer.is_done()) {
        const auto buffers = answer.prepare(ec);
        if (ec) return out;
        std::size_t n = 0;
        for (const auto& b : buffers) {
            out.append(static_cast<const char*>(b.data()), b.size());
            n += b.size();
        }
        answer.consume(n);
    }
    return out;
}

// Reading answers as a browser does. A redirect repeats the target, which
// may be up to 8 KiB; browsers take answer headers far longer than the
// parser's own 8 KiB default.
inline void readAsABrowser(http::response_parser<http::string_body>& parser) {
    parser.header_limit(256 * 1024);
    parser.body_limit(boost::none);
    parser.eager(true);
}

// The answer as a client reads it; nothing if it is not well-formed HTTP.
inline std::optional<Response> parseResponse(std::string_view bytes, bool headRequest = false) {
    http::response_parser<http::string_body> parser;
    readAsABrowser(parser);
    parser.skip(headRequest);
    beast::error_code ec;
    const std::size_t n = parser.put(boost::asio::buffer(bytes.data(), bytes.size()), ec);
    if (!ec && !parser.is_done()) parser.put_eof(ec);
    if (ec || !parser.is_done() || n != bytes.size()) return std::nullopt;
    return parser.release();
}

}  // namespace zentok::fuzz
