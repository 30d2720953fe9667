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

inline bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace zentok::fuzz
