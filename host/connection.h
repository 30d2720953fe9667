#pragma once
// One accepted connection as a handler sees it: normally the server writes the
// handler's answer, but a websocket handler takes the socket over and answers
// on it itself.
#include <optional>

#include "http_types.h"

namespace zentok::host {

class Connection {
public:
    explicit Connection(tcp::socket& socket) : socket_(socket) {}

    // Hands the socket to the caller; after this the server writes nothing
    // more on it and ends the connection when the handler returns.
    tcp::socket takeOver() {
        takenOver_ = true;
        return std::move(socket_);
    }
    bool takenOver() const { return takenOver_; }

private:
    tcp::socket& socket_;
    bool takenOver_ = false;
};

// What a handler gives back: the answer for the server to write, or nothing
// when it has taken the connection over.
using HandlerResult = std::optional<http::message_generator>;

}  // namespace zentok::host
