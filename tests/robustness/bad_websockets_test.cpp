// Websocket peers that go silent, half-close, break the protocol or send a
// message that is too large or compressed, against the real server: each ends at
// most its own connection, and the server goes on serving everyone else.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/peer.h"
#include "support/websocket_frames.h"
#include "support/zentok_process.h"

namespace zentok::test {
namespace {

class BadWebsockets : public ::testing::Test {
protected:
    void SetUp() override {
        idleThreads = server.idleThreadCount();
        ASSERT_TRUE(server.settlesTo(idleThreads));
    }

    Peer openWebsocket(std::string_view extraHeaders = "") {
        Peer ws(server.port());
        ws.send(websocketHandshake(server.port(), "dGhlIHNhbXBsZSBub25jZQ==", "same", extraHeaders));
        lastHandshake = ws.readResponse();
        if (lastHandshake.result_int() != 101) throw std::runtime_error("handshake refused");
        return ws;
    }

    // The connection is alive and read by the server: a ping gets its pong.
    static void expectPong(Peer& ws) {
        ws.send(clientFrame(Opcode::ping, "alive?"));
        const ServerFrame pong = readServerFrame(ws);
        EXPECT_EQ(pong.opcode, Opcode::pong);
        EXPECT_EQ(pong.payload, "alive?");
    }

    void expectOthersServed() {
        Peer other(server.port());
        other.send(translateRequest(server.port(), "Roma", false));
        const Response r = other.readResponse();
        EXPECT_EQ(r.result_int(), 200);
        EXPECT_NE(r.body().find("\"Translated\":\"若玛\""), std::string::npos) << r.body();
    }

    ZentokProcess server = ZentokProcess::serve();
    int idleThreads = 0;
    Response lastHandshake;
};

TEST_F(BadWebsockets, SilentOnesHoldOnlyTheirOwnConnections) {
    std::vector<Peer> silent;
    for (int i = 0; i < 20; ++i) silent.push_back(openWebsocket());
    // One that began a message and never finished it, too.
    silent.push_back(openWebsocket());
    silent.back().send(clientFrame(Opcode::text, "O", false));
    // And one whose frame announces 2^63 - 1 bytes and then sends a few:
    // the server would read them all, dropping them, as long as they come.
    Peer endless = openWebsocket();
    endless.send(std::string("\x82\xFF\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF" "mask" "payload", 21));
    for (int i = 0; i < 5; ++i) expectOthersServed();
    for (Peer& ws : silent) expectPong(ws);
    endless.reset();
    for (Peer& ws : silent) {
        ws.send(clientClose());
        EXPECT_EQ(readServerFrame(ws).opcode, Opcode::close);
        EXPECT_TRUE(ws.closedWithin(answerPatience));
    }
    // Closed by the server without waiting for our side of TCP to close.
    EXPECT_TRUE(server.settlesTo(idleThreads));
}

TEST_F(BadWebsockets, HalfOpenOnesAreClosedByTheServer) {
    for (int i = 0; i < 10; ++i) {
        Peer ws = openWebsocket();
        if (i % 2) ws.send(clientFrame(Opcode::text, "OK"));
        ws.shutdownWrite();
        EXPECT_TRUE(ws.closedWithin(answerPatience)) << "the server keeps a websocket whose peer has stopped sending";
    }
    expectOthersServed();
    EXPECT_TRUE(server.settlesTo(idleThreads));
}

struct Violation {
    const char* name;
    std::string frame;
};
void PrintTo(const Violation& v, std::ostream* os) { *os << v.name; }

class WebsocketViolations : public BadWebsockets, public ::testing::WithParamInterface<Violation> {};

// The server closes at once: it does not wait for the peer, still
// connected here, to end its side first.
TEST_P(WebsocketViolations, EndOnlyTheirOwnConnection) {
    Peer ws = openWebsocket();
    ws.trySend(GetParam().frame);
    EXPECT_TRUE(ws.closedWithin(answerPatience));
    expectOthersServed();
    EXPECT_TRUE(server.settlesTo(idleThreads));
}

std::string unmasked(std::string_view payload) {
    return std::string("\x81", 1) + static_cast<char>(payload.size()) + std::string(payload);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, WebsocketViolations,
    ::testing::Values(Violation{"Unmasked", unmasked("OK")},
                      Violation{"ReservedOpcode", clientFrame(static_cast<Opcode>(0x3), "OK")},
                      Violation{"ReservedBitWithoutExtension", clientFrame(Opcode::text, "OK", true, true)},
                      Violation{"ContinuationWithoutStart", clientFrame(Opcode::continuation, "OK")},
                      Violation{"FragmentedPing", clientFrame(Opcode::ping, "OK", false)},
                      Violation{"LongPing", clientFrame(Opcode::ping, std::string(200, 'p'))},
                      Violation{"TextNotUtf8", clientFrame(Opcode::text, "\xff\xfe")},
                      Violation{"BadCloseCode", clientFrame(Opcode::close, std::string("\x00\x05", 2))}),
    [](const auto& info) { return std::string(info.param.name); });

// An offer of compression is not taken up, so a compressed message that
// would inflate to far more than the server could hold is a protocol error:
// it costs the server nothing, and ends only its own connection.
TEST_F(BadWebsockets, InflatingMessageIsRefusedUnread) {
    Peer ws = openWebsocket(
        "Sec-WebSocket-Extensions: permessage-deflate; client_no_context_takeover; server_no_context_takeover\r\n");
    EXPECT_EQ(std::string(lastHandshake["Sec-WebSocket-Extensions"]), "");
    constexpr std::size_t inflated = std::size_t(512) << 20;
    ws.trySend(clientFrame(Opcode::binary, deflatedZeros(inflated), true, true));  // the server may close before the end
    EXPECT_TRUE(ws.closedWithin(answerPatience));
    expectOthersServed();
}

// The page sends "OK"; a message of more than a few hundred bytes is closed
// with 1009 (too big) before it is read.
TEST_F(BadWebsockets, LargeMessageIsClosedWith1009) {
    Peer ws = openWebsocket();
    ws.send(clientFrame(Opcode::binary, std::string(1000, 'x')));
    const ServerFrame close = readServerFrame(ws);
    EXPECT_EQ(close.opcode, Opcode::close);
    EXPECT_EQ(close.payload.substr(0, 2), std::string("\x03\xF1", 2));
    EXPECT_TRUE(ws.closedWithin(answerPatience));
    expectOthersServed();
}

}  // namespace
}  // namespace zentok::test
