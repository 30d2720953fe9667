// Crowds of clients that hold connections and never use them, or ask for
// the largest answers and never read them, against the real server: a
// normal request is still answered, and the server's threads, descriptors
// and memory stay within fixed bounds.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "support/peer.h"
#include "support/websocket_frames.h"
#include "support/zentok_process.h"
#include "zentok/translate.h"

namespace zentok::test {
namespace {

using namespace std::chrono_literals;

// The bound the server keeps whatever the number of clients.
constexpr long kResidentLimitKiB = 300 * 1024;
constexpr int kThreadLimit = 12;

// The test's own process holds one end of every connection.
bool canOpen(rlim_t descriptors) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    if (limit.rlim_cur >= descriptors) return true;
    if (limit.rlim_max < descriptors) return false;
    limit.rlim_cur = descriptors;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

Peer silentPageSocket(unsigned short port) {
    Peer ws(port);
    ws.send(websocketHandshake(port, "dGhlIHNhbXBsZSBub25jZQ==", "", ""));
    return ws;
}

// A locked-out client would wait for ever; the time it took is printed for
// the record (a loaded machine may stretch it), not held to a figure.
void expectAnswer(ZentokProcess& server) {
    const auto start = std::chrono::steady_clock::now();
    Peer client(server.port());
    client.send(translateRequest(server.port(), "Roma", false));
    const Response r = client.readResponse(5s);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.result_int(), 200);
    std::printf("a normal request answered in %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
}

// A silent process of the user's that holds many page sockets and idle
// connections (a browser opens six): the server closes the idlest to make
// room, and a request from the page is answered.
TEST(Crowds, SilentConnectionsLeaveRoomForTheRealClient) {
    constexpr int kEach = 2000;
    if (!canOpen(2 * kEach + 256)) GTEST_SKIP() << "this process may not open " << 2 * kEach << " connections";
    ZentokProcess server = ZentokProcess::serve();
    const int idleThreads = server.idleThreadCount();
    std::vector<Peer> crowd;
    crowd.reserve(2 * kEach);
    for (int i = 0; i < kEach; ++i) {
        crowd.push_back(silentPageSocket(server.port()));
        crowd.emplace_back(server.port());
    }
    expectAnswer(server);
    std::printf("%d silent page sockets and %d idle connections: %d threads (%d idle), %d descriptors, %ld KiB\n",
                kEach, kEach, server.threadCount(), idleThreads, server.openDescriptors(), server.residentKiB());
    EXPECT_LE(server.threadCount(), std::max(idleThreads, kThreadLimit));
    EXPECT_LE(server.openDescriptors(), 512 + 64);
#if !ZENTOK_SANITIZED
    EXPECT_LT(server.peakResidentKiB(), kResidentLimitKiB);
#endif
}

// With few descriptors to spare (a desktop's usual 1,024, or fewer), silent
// page sockets never lock the server out: it keeps to what it may open.
TEST(Crowds, FewDescriptorsLockNobodyOut) {
    ZentokProcess server = ZentokProcess::serve(256);
    std::vector<Peer> crowd;
    for (int i = 0; i < 400; ++i) crowd.push_back(silentPageSocket(server.port()));
    expectAnswer(server);
    EXPECT_LE(server.openDescriptors(), 256);
}

// Readers that ask for the largest answer there is (a body of the longest
// words translated, every "<" written as \u003c in eleven copies of each)
// and never read it.
TEST(Crowds, ReadersThatNeverReadHoldABoundedAmount) {
    // Under a sanitizer, where memory is not measured, 100 still hold far
    // more than the budget for unread answers, so the refusals past it come
    // into play as well.
    constexpr int kReaders = ZENTOK_SANITIZED ? 100 : 300;
    if (!canOpen(kReaders + 256)) GTEST_SKIP() << "this process may not open " << kReaders << " connections";
    ZentokProcess server = ZentokProcess::serve();
    const std::string word(kLongestWord, '<');
    constexpr int kWords = 15;  // as many as a body of 64 KiB holds
    std::string body = "{\"Words\":[";
    for (int i = 0; i < kWords; ++i) body += (i == 0 ? "\"" : ",\"") + word + "\"";
    body += "]}";
    const std::string request = "POST /translate-all HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                                "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\n\r\n" + body;
    std::vector<Peer> readers;
    for (int i = 0; i < kReaders; ++i) {
        readers.emplace_back(server.port());
        readers.back().send(request);
    }
    // Each has its answer begun (or a 503): every answer has been built.
    for (Peer& reader : readers) reader.readAtLeast(1);
    expectAnswer(server);
    std::printf("%d readers of a %zu-byte answer that never read: peak %ld KiB, now %ld KiB, %d threads\n", kReaders,
                kWords * 11 * 6 * word.size(), server.peakResidentKiB(), server.residentKiB(), server.threadCount());
#if !ZENTOK_SANITIZED
    EXPECT_LT(server.peakResidentKiB(), kResidentLimitKiB);
#endif
}

}  // namespace
}  // namespace zentok::test
