#include "session.h"

#include <boost/beast/core/string.hpp>

#include "log.h"
#include "recovery.h"

namespace zentok::host {
namespace {

// Requests are small JSON records and GETs; the limits only keep one client
// from holding unbounded memory.
constexpr std::uint32_t headerLimit = 1 << 20;
constexpr std::uint64_t bodyLimit = 8 << 20;

// A request the parser refuses gets a bare answer, and the connection ends:
// after a framing error the stream cannot be trusted.
void answerUnreadable(tcp::socket& socket, const beast::error_code& ec) {
    if (ec.category() != http::make_error_code(http::error::bad_target).category()) return;
    if (ec == http::error::end_of_stream || ec == http::error::partial_message) return;
    std::string_view answer =
        "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\n\r\n400 Bad Request";
    if (ec == http::error::header_limit) {
        answer = "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: text/plain; charset=utf-8\r\n"
                 "Connection: close\r\n\r\n431 Request Header Fields Too Large";
    } else if (ec == http::error::body_limit) {
        answer = "HTTP/1.1 413 Request Entity Too Large\r\nContent-Type: text/plain; charset=utf-8\r\n"
                 "Connection: close\r\n\r\n413 Request Entity Too Large";
    }
    beast::error_code ignored;
    asio::write(socket, asio::buffer(answer), ignored);
    socket.shutdown(tcp::socket::shutdown_send, ignored);
}

bool expectsContinue(const http::request_parser<http::string_body>& parser) {
    const auto expect = parser.get()[http::field::expect];
    return parser.get().version() >= 11 && beast::iequals(expect, "100-continue");
}

}  // namespace

void serveConnection(tcp::socket socket, const Router& router) {
    beast::error_code ec;
    socket.set_option(tcp::no_delay(true), ec);
    beast::flat_buffer buffer;
    for (;;) {
        http::request_parser<http::string_body> parser;
        parser.header_limit(headerLimit);
        parser.body_limit(bodyLimit);
        http::read_header(socket, buffer, parser, ec);
        if (ec) return answerUnreadable(socket, ec);
        // curl and other clients hold back a larger body until told to go on.
        if (expectsContinue(parser)) {
            asio::write(socket, asio::buffer(std::string_view("HTTP/1.1 100 Continue\r\n\r\n")), ec);
            if (ec) return;
        }
        http::read(socket, buffer, parser, ec);
        if (ec) return answerUnreadable(socket, ec);

        const HttpRequest req = parser.release();
        Connection connection(socket);
        HandlerResult answer = withRecovery(req, connection, [&] { return router.dispatch(req, connection); });
        if (connection.takenOver() || !answer) return;

        const bool keepAlive = answer->keep_alive();
        try {
            beast::write(socket, std::move(*answer), ec);
        } catch (...) {
            // The answer has begun, so the client cannot be told; a body
            // that fails part way through ends the connection.
            logRecord(LogLevel::error, "writing the answer to " + std::string(req.target()) +
                                           " failed: " + currentExceptionText());
            return;
        }
        if (ec) return;
        if (!keepAlive) {
            socket.shutdown(tcp::socket::shutdown_send, ec);
            return;
        }
    }
}

}  // namespace zentok::host
