/*
 * Fits a TCP socket to the stream-independent session code: the socket is wrapped in a Beast
 * stream, and the session reaches its time limits, shutdown and handover through the functions
 * here.
 */
#include "http/connection.h"

#include "http/connection_session.h"

namespace zentok::host {

// A socket's time limits are its stream's own; a connection handed over
// takes the socket with it.
template <>
struct StreamControl<beast::tcp_stream> {
    static std::optional<unsigned short> open(beast::tcp_stream& stream) {
        beast::error_code ec;
        stream.socket().set_option(tcp::no_delay(true), ec);
        // This call sets ec afresh, so a failure to set no_delay alone does not turn the
        // connection away.
        const unsigned short port = stream.socket().local_endpoint(ec).port();
        if (ec) return std::nullopt;
        return port;
    }
    // The limit is one deadline for all operations that follow, until it is set again.
    static void limitTime(beast::tcp_stream& stream, std::chrono::steady_clock::duration limit) {
        stream.expires_after(limit);
    }
    static void unlimitTime(beast::tcp_stream& stream) { stream.expires_never(); }
    // Only the sending side is shut, so the session can still read and drop what the client sends
    // after a refusal.
    static void endSending(beast::tcp_stream& stream) {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }
    static void close(beast::tcp_stream& stream) { stream.close(); }
    static TakenConnection handOver(beast::tcp_stream&& stream, std::string readAhead,
                                    std::shared_ptr<ConnectionSlot> slot, const ConnectionLimits& limits) {
        return {std::move(stream), std::move(readAhead), std::move(slot), limits};
    }
};

void serveConnection(tcp::socket socket, std::shared_ptr<const ServingContext> context,
                     std::shared_ptr<ConnectionSlot> slot) {
    serveStream(beast::tcp_stream(std::move(socket)), std::move(context), std::move(slot));
}

}  // namespace zentok::host
