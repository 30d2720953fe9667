#pragma once
// One accepted connection as a handler sees it: normally the server writes the
// handler's answer, but a websocket handler takes the socket over and answers
// on it itself.
#include <optional>
#include <string>

#include "beast.h"

namespace zentok::host {

// A connection handed to a handler: its socket, back in blocking mode, and
// the bytes the client sent after the request, which the server had already
// read (a websocket frame sent along with the handshake, say).
struct TakenConnection {
    tcp::socket socket;
    std::string readAhead;
};

class Connection {
public:
    Connection(tcp::socket& socket, beast::flat_buffer& buffer) : socket_(socket), buffer_(buffer) {}

    // Hands the socket to the caller; after this the server writes nothing
    // more on it and ends the connection when the handler returns.
    TakenConnection takeOver() {
        takenOver_ = true;
        beast::error_code ignored;
        socket_.non_blocking(false, ignored);
        std::string readAhead = beast::buffers_to_string(buffer_.data());
        buffer_.clear();
        return {std::move(socket_), std::move(readAhead)};
    }
    bool takenOver() const { return takenOver_; }

private:
    tcp::socket& socket_;
    beast::flat_buffer& buffer_;
    bool takenOver_ = false;
};

// What a handler gives back: the answer for the server to write, or nothing
// when it has taken the connection over.
using HandlerResult = std::optional<http::message_generator>;

}  // namespace zentok::host
