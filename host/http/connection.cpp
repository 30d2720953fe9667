#include "connection.h"

#include <boost/asio/write.hpp>

#include <array>
#include <chrono>

#include "deadline_stream.h"
#include "log.h"
#include "recovery.h"
#include "request_reader.h"

namespace zentok::host {
namespace {

void refuse(DeadlineStream& stream, tcp::socket& socket, http::status status) {
    const std::string answer = refusalAnswer(status);
    beast::error_code ec;
    asio::write(stream, asio::buffer(answer), ec);
    socket.shutdown(tcp::socket::shutdown_send, ec);
    // Closing with the rest of the request unread would reset the
    // connection, and the client could lose the answer with it: what it
    // still sends is read and dropped, for a short while and up to a bound.
    stream.expiresAfter(std::chrono::seconds(2));
    std::array<char, 16384> discard;
    for (std::size_t dropped = 0; !ec && dropped < (std::size_t(4) << 20);)
        dropped += stream.read_some(asio::buffer(discard), ec);
}

}  // namespace

void serveConnection(tcp::socket socket, const Router& router, const ConnectionLimits& limits) {
    beast::error_code ec;
    socket.set_option(tcp::no_delay(true), ec);
    const unsigned short port = socket.local_endpoint(ec).port();
    if (ec) return;
    DeadlineStream stream(socket);
    beast::flat_buffer buffer(limits.headerBytes);
    stream.expiresAfter(limits.requestArrival);
    for (bool first = true;; first = false) {
        if (!first) {
            // A kept-alive connection may wait longer for its next request
            // to begin than for a begun one to end.
            if (buffer.size() == 0) {
                stream.expiresAfter(limits.keepAliveIdle);
                if (!stream.waitForInput()) return;
            }
            stream.expiresAfter(limits.requestArrival);
        }
        RequestRead read = readRequest(stream, buffer, limits, port);
        if (!read.request) {
            if (read.refusal) refuse(stream, socket, *read.refusal);
            return;
        }
        const HttpRequest& req = *read.request;
        Connection connection(socket, buffer);
        HandlerResult answer = withRecovery(req, connection, [&] { return router.dispatch(req, connection); });
        if (connection.takenOver() || !answer) return;

        const bool keepAlive = answer->keep_alive();
        stream.expiresAfter(limits.answerAcceptance);
        try {
            beast::write(stream, std::move(*answer), ec);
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
