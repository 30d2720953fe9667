#pragma once
// One connection served in memory by the server's own connection code
// (connection_session.h), for the fuzz targets and the tests: the client's
// bytes go in, everything the server writes comes out, and what a handler
// took over is kept to look at. Only they include it.
#include <boost/asio/io_context.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/_experimental/test/stream.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "http/answer_budget.h"
#include "http/connection_session.h"
#include "http/connection_slots.h"

namespace zentok::host {

// What a handler took over from an in-memory connection: the bytes the
// server had read past the request, then those it had not read.
struct InMemoryHandover {
    std::string readAhead;
    std::string unread;
};

// The server's end of an in-memory connection. Its client has said all it
// will say before the connection starts, so no read waits on it and time
// limits have nothing to end.
class InMemoryStream : public beast::test::stream {
public:
    InMemoryStream(beast::test::stream stream, unsigned short port,
                   std::shared_ptr<std::optional<InMemoryHandover>> handover)
        : beast::test::stream(std::move(stream)), port_(port), handover_(std::move(handover)) {}

    unsigned short port() const { return port_; }
    std::optional<InMemoryHandover>& handover() { return *handover_; }

private:
    unsigned short port_;
    std::shared_ptr<std::optional<InMemoryHandover>> handover_;
};

// A handler taking the connection over gets a socket that was never opened,
// on the connection's strand: a stream in memory is no socket. What the
// stream still held is kept in the exchange for the caller.
template <>
struct StreamControl<InMemoryStream> {
    static std::optional<unsigned short> open(InMemoryStream& stream) { return stream.port(); }
    static void limitTime(InMemoryStream&, std::chrono::steady_clock::duration) {}
    static void unlimitTime(InMemoryStream&) {}
    static void endSending(InMemoryStream& stream) { stream.close(); }
    static void close(InMemoryStream& stream) { stream.close(); }
    static TakenConnection handOver(InMemoryStream&& stream, std::string readAhead, std::shared_ptr<ConnectionSlot> slot,
                                    const ConnectionLimits& limits) {
        stream.handover().emplace(InMemoryHandover{std::move(readAhead), stream.str()});
        return {beast::tcp_stream(stream.get_executor()), {}, std::move(slot), limits};
    }
};

struct InMemoryExchange {
    std::string answered;  // every byte the server wrote, in order
    std::optional<InMemoryHandover> handover;
};

// Serves `sent` as one connection on `port` with `router`, until the server
// has nothing more to read or write.
inline InMemoryExchange exchangeInMemory(std::string_view sent, std::shared_ptr<const Router> router,
                                         unsigned short port, const ConnectionLimits& limits = {}) {
    asio::io_context io;
    beast::test::stream client(io);
    beast::test::stream server(asio::make_strand(io));
    server.connect(client);
    server.append(sent);
    server.close_remote();  // the client has said all it will say, and still reads

    auto handover = std::make_shared<std::optional<InMemoryHandover>>();
    const auto context = std::make_shared<const ServingContext>(
        ServingContext{std::move(router), limits, std::make_shared<AnswerBudget>(limits.answerBytes), io.get_executor()});
    const auto slots = std::make_shared<ConnectionSlots>(limits.connections);
    serveStream(InMemoryStream(std::move(server), port, handover), context,
                slots->admit(std::chrono::milliseconds(0)));
    io.run();
    return {client.str(), std::move(*handover)};
}

}  // namespace zentok::host
