// Clients that break the rules, against the real server: whatever one of
// them does, it gets at most its own refusal, everyone else goes on being
// served, and nothing it leaves behind outlives its connection.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/peer.h"
#include "support/websocket_frames.h"
#include "support/zentok_process.h"

namespace zentok::test {
namespace {

constexpr std::string_view kLargeFile = "/3rd/element-plus/index.full.js";

class BadPeers : public ::testing::Test {
protected:
    // Somebody else, arriving now, still gets a correct translation.
    void expectOthersServed(int clients = 4) {
        std::vector<std::thread> threads;
        std::atomic<int> served{0};
        for (int c = 0; c < clients; ++c)
            threads.emplace_back([&] {
                try {
                    Peer other(server.port());
                    other.send(translateRequest(server.port(), "Roma", false));
                    Response r = other.readResponse();
                    if (r.result_int() == 200 && r.body().find("\"Translated\":\"若玛\"") != std::string::npos) ++served;
                } catch (const std::exception&) {
                }
            });
        for (auto& t : threads) t.join();
        EXPECT_EQ(served, clients) << "a well-behaved client was not served";
    }

    // Threads and sockets of gone peers are gone too (the server closes a
    // socket a moment after its peer has gone).
    void expectNothingLeftBehind() {
        EXPECT_TRUE(server.settlesTo(idleThreads)) << server.threadCount() << " threads, " << idleThreads << " when idle";
        const auto deadline = std::chrono::steady_clock::now() + answerPatience;
        while (server.openDescriptors() > idleDescriptors && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Idle was counted when the first request's socket may not yet have
        // been closed, so fewer is fine too.
        EXPECT_LE(server.openDescriptors(), idleDescriptors) << server.descriptorTargets();
    }

    // Idle is measured after a first request: some of the server's own
    // descriptors are opened on first use and kept.
    void SetUp() override {
        idleThreads = server.idleThreadCount();
        ASSERT_TRUE(server.settlesTo(idleThreads));
        idleDescriptors = server.openDescriptors();
    }

    ZentokProcess server = ZentokProcess::serve();
    int idleThreads = 0;
    int idleDescriptors = 0;
};

struct Malformed {
    const char* name;
    std::string bytes;
    int status;
};

void PrintTo(const Malformed& m, std::ostream* os) { *os << m.name; }

class MalformedRequests : public BadPeers, public ::testing::WithParamInterface<Malformed> {};

// "{HOST}" in a request stands for the server's own address.
TEST_P(MalformedRequests, AreRefusedAndTheirConnectionEnds) {
    std::string bytes = GetParam().bytes;
    if (const auto at = bytes.find("{HOST}"); at != std::string::npos)
        bytes.replace(at, 6, "127.0.0.1:" + std::to_string(server.port()));
    Peer peer(server.port());
    peer.trySend(bytes);
    const Response r = peer.readResponse();
    EXPECT_EQ(r.result_int(), GetParam().status);
    EXPECT_TRUE(peer.closedWithin(answerPatience)) << "a connection whose framing broke stays open";
    expectOthersServed();
    expectNothingLeftBehind();
}

std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Framing, MalformedRequests,
    ::testing::Values(
        Malformed{"Garbage", "GARBAGE\r\n\r\n", 400},
        Malformed{"BinaryBytes", std::string("\x00\x01\x02\xff\r\n\r\n", 8), 400},
        Malformed{"NoVersion", "GET /\r\n\r\n", 400},
        Malformed{"UnknownVersion", "GET / HTTP/9.9\r\nHost: x\r\n\r\n", 400},
        Malformed{"BadMethodCharacter", "G(T / HTTP/1.1\r\n\r\n", 400},
        Malformed{"ControlInTarget", "GET \x7f HTTP/1.1\r\n\r\n", 400},
        Malformed{"HeaderWithoutColon", "GET / HTTP/1.1\r\nHost x\r\n\r\n", 400},
        Malformed{"SpaceInHeaderName", "GET / HTTP/1.1\r\nHo st: x\r\n\r\n", 400},
        Malformed{"ControlInHeaderValue", "GET / HTTP/1.1\r\nHost: x\x01y\r\n\r\n", 400},
        Malformed{"BareLineFeeds", "GET / HTTP/1.1\nHost: x\n\n", 400},
        Malformed{"NegativeLength", "POST /translate HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        Malformed{"LengthNotANumber", "POST /translate HTTP/1.1\r\nContent-Length: abc\r\n\r\n", 400},
        Malformed{"LengthOverflows", "POST /translate HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 400},
        Malformed{"TwoLengths", "POST /translate HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", 400},
        Malformed{"ChunkedAndLength",
                  "POST /translate HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n0\r\n\r\n", 400},
        Malformed{"BadChunkSize", "POST /translate HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        Malformed{"BodyOverTheLimit", "POST /translate HTTP/1.1\r\nContent-Length: 9000000\r\n\r\n", 413},
        Malformed{"HugeHeader", "GET / HTTP/1.1\r\nX: " + std::string(2 << 20, 'a') + "\r\n\r\n", 431},
        Malformed{"ManyHeaders", "GET / HTTP/1.1\r\n" + repeated("X-Many: 0123456789\r\n", 100'000) + "\r\n", 431},
        Malformed{"HugeTarget", "GET /" + std::string(2 << 20, 'a') + " HTTP/1.1\r\n\r\n", 414}),
    [](const auto& info) { return std::string(info.param.name); });

// Requests past the server's bounds: each is refused with its own status,
// never a crash, a stack trace or unbounded memory.
const std::string chunkedPost = "POST /translate HTTP/1.1\r\nHost: {HOST}\r\nContent-Type: application/json\r\n"
                                "Transfer-Encoding: chunked\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Bounds, MalformedRequests,
    ::testing::Values(
        Malformed{"FieldValueOver64KiB", "GET / HTTP/1.1\r\nHost: {HOST}\r\nX-Long: " + std::string(70'000, 'a') + "\r\n\r\n", 431},
        Malformed{"FieldValueOf200KB", "GET / HTTP/1.1\r\nHost: {HOST}\r\nX-Long: " + std::string(200'000, 'a') + "\r\n\r\n", 431},
        Malformed{"FieldNameOver64KiB", "GET / HTTP/1.1\r\nHost: {HOST}\r\n" + std::string(70'000, 'X') + ": 1\r\n\r\n", 431},
        Malformed{"LongQueryOnARedirect", "GET /3rd?" + std::string(70'000, 'q') + " HTTP/1.1\r\nHost: {HOST}\r\n\r\n", 414},
        Malformed{"TargetPastItsBound", "GET /" + std::string(9'000, 'a') + " HTTP/1.1\r\nHost: {HOST}\r\n\r\n", 414},
        Malformed{"ChunkSizeLineWithoutEnd", chunkedPost + "1;" + std::string(1 << 20, 'e'), 400},
        Malformed{"EndlessTrailers", chunkedPost + "2\r\n{}\r\n0\r\n" + repeated("X-Trailer: 0123456789\r\n", 50'000), 431},
        Malformed{"LastCodingNotChunked",
                  "POST /translate HTTP/1.1\r\nHost: {HOST}\r\nTransfer-Encoding: chunked, identity\r\n\r\n"
                  "GET /smuggled HTTP/1.1\r\nHost: {HOST}\r\n\r\n", 400},
        Malformed{"JsonBodyOverTheApiLimit",
                  "POST /translate HTTP/1.1\r\nHost: {HOST}\r\nContent-Type: application/json\r\nContent-Length: 65537\r\n\r\n", 413},
        Malformed{"Http11WithoutHost", "POST /translate HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}", 400},
        Malformed{"AnotherSitesHost", "POST /translate HTTP/1.1\r\nHost: attacker.example\r\nContent-Length: 2\r\n\r\n{}", 403}),
    [](const auto& info) { return std::string(info.param.name); });

// Peers that start a request and never finish it hold only their own
// connection, and only until its time limit: the server closes them.
TEST_F(BadPeers, UnfinishedRequestsAreClosedAfterTheirTimeLimit) {
    const std::vector<std::string> unfinished{
        "POST /translate HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 1000000\r\n\r\n{\"Word\":\"",
        "POST /translate HTTP/1.1\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n{\"Wo\r\n",
        "POST /translate HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Ty",
        "GET /index.ht",
        "",
    };
    std::vector<Peer> stuck;
    for (int round = 0; round < 20; ++round)
        for (const std::string& start : unfinished) {
            stuck.emplace_back(server.port());
            stuck.back().send(start);
        }
    expectOthersServed(16);
    // A request that keeps coming, slowly, holds nobody else either.
    for (int piece = 0; piece < 10; ++piece) {
        stuck.front().trySend("x");
        expectOthersServed(2);
    }
    for (Peer& peer : stuck) EXPECT_TRUE(peer.closedWithin(answerPatience)) << "an unfinished request is held for ever";
    expectNothingLeftBehind();
}

// No socket of the server passes to a program it starts.
TEST_F(BadPeers, SocketsAreCloseOnExec) {
    Peer open(server.port());
    open.send(translateRequest(server.port(), "Roma"));
    ASSERT_EQ(open.readResponse().result_int(), 200);
    EXPECT_EQ(server.inheritableSockets(), "");
}

// Clients that vanish at any point of a request or its answer, with a
// clean close or a reset.
TEST_F(BadPeers, ClientsVanishingMidwayLeaveNothingBehind) {
    const std::string request = translateRequest(server.port(), "Ἀριστοτέλης");
    for (std::size_t cut = 0; cut <= request.size(); cut += 7) {
        Peer peer(server.port());
        peer.send(std::string_view(request).substr(0, cut));
        if (cut % 2) {
            peer.reset();
        } else {
            peer.shutdownWrite();
            peer.closedWithin(answerPatience);
        }
    }
    // Gone while a large answer is being written, or with answers to
    // pipelined requests still unread.
    for (int i = 0; i < 10; ++i) {
        Peer peer(server.port());
        peer.send("GET " + std::string(kLargeFile) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        peer.readAtLeast(1);
        if (i % 2) {
            peer.reset();
        } else {
            peer.shutdownWrite();
        }
    }
    for (int i = 0; i < 10; ++i) {
        Peer peer(server.port());
        peer.send(repeated(request, 200));
        peer.readAtLeast(1);
        peer.reset();
    }
    expectOthersServed();
    expectNothingLeftBehind();
}

}  // namespace
}  // namespace zentok::test
