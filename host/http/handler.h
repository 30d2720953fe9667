#pragma once
// One request's connection as a handler sees it, and what a handler gives
// back. Normally the server writes the handler's answer; a websocket handler
// takes the connection over and serves it itself.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "http/beast.h"
#include "http/request_limits.h"

namespace zentok::host {

class ConnectionSlot;

// A connection handed to a handler: its stream (on the connection's strand,
// with no time limit running), the bytes the client sent after the request,
// which the server had already read (a websocket frame sent along with the
// handshake, say), the connection's place among those the server serves at
// once, and the server's limits.
struct TakenConnection {
    beast::tcp_stream stream;
    std::string readAhead;
    std::shared_ptr<ConnectionSlot> slot;
    ConnectionLimits limits;
};

// The connection of one request, as the server lends it to the handler.
class Connection {
public:
    virtual ~Connection() = default;
    // The port the connection came in on: the server's own.
    virtual unsigned short localPort() const = 0;
    // Hands the connection to the caller; after this the server writes
    // nothing more on it.
    virtual TakenConnection takeOver() = 0;
    virtual bool takenOver() const = 0;
};

// An answer for the server to write, and the memory it holds until it is
// written: an answer built in memory holds its body; files, served from the
// program's image, hold none.
class Answer {
public:
    Answer(http::message_generator message, std::size_t heldBytes = 0)
        : heldBytes_(heldBytes), message_(std::move(message)) {}
    template <class Fields>
    Answer(http::response<http::string_body, Fields>&& res)
        : heldBytes_(res.body().size()), message_(std::move(res)) {}

    Answer(Answer&&) = default;
    Answer& operator=(Answer&&) = default;

    std::size_t heldBytes() const { return heldBytes_; }
    http::message_generator& message() { return message_; }

private:
    // Declared in this order so that the size is read before the body moves.
    std::size_t heldBytes_ = 0;
    http::message_generator message_;
};

// Work whose cost grows with the request, such as the engine's: the server
// does it on the serving thread for a small request, and on threads apart
// for a large one, so that no short request waits behind long work
// (ConnectionLimits::shortWorkBytes), then writes the answer it gives.
using AnswerWork = std::function<Answer()>;

// What a handler gives back: the answer for the server to write, work that
// gives it, or nothing (std::nullopt) when the handler has taken the
// connection over.
using HandlerResult = std::variant<std::nullopt_t, Answer, AnswerWork>;

}  // namespace zentok::host
