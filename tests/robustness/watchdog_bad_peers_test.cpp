// The desktop program ends itself only by the watchdog's rules, whatever
// bad peers do: refused handshakes and stuck HTTP clients do not count as a
// page, a page that has spoken and then falls silent keeps it alive, and a
// page that vanishes, resets or half-closes counts as gone. Runs the real program with a stand-in browser.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/peer.h"
#include "support/websocket_frames.h"
#include "support/zentok_process.h"

namespace zentok::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The rules' own numbers (15 s for the first page, a grace of 3 s, a tick of
// 2 s) in the program under test, whose time limits are shortened to
// ZENTOK_TIME_LIMIT_PERCENT per cent, and a bound on how late it may end.
constexpr std::chrono::milliseconds shortened(std::chrono::milliseconds limit) {
    return limit * ZENTOK_TIME_LIMIT_PERCENT / 100;
}
constexpr auto kFirstPageLimit = shortened(15s);
constexpr auto kLossGrace = shortened(3s);
constexpr auto kTick = shortened(2s);
constexpr auto kExitPatience = kFirstPageLimit + kTick + 60s;

Peer openPage(unsigned short port) {
    Peer ws(port);
    ws.send(websocketHandshake(port));
    if (ws.readResponse().result_int() != 101) throw std::runtime_error("the page's handshake was refused");
    ws.send(clientFrame(Opcode::text, "OK"));  // a socket that has said nothing is no page yet
    return ws;
}

// Peers that must not count as a page, each left open and stuck.
std::vector<Peer> badPeers(unsigned short port) {
    std::vector<Peer> peers;
    auto refused = [&](std::string request, int status) {
        peers.emplace_back(port);
        peers.back().send(request);
        EXPECT_EQ(peers.back().readResponse().result_int(), status);
    };
    refused(websocketHandshake(port, "not-a-key"), 400);
    refused(websocketHandshake(port, "dGhlIHNhbXBsZSBub25jZQ==", "http://127.0.0.1:1"), 403);
    refused(websocketHandshake(port, "dGhlIHNhbXBsZSBub25jZQ==", "http://evil.example"), 403);
    refused("GET /feeddog HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n", 400);
    std::string foreignHost = websocketHandshake(port, "dGhlIHNhbXBsZSBub25jZQ==", "");
    foreignHost.replace(foreignHost.find("127.0.0.1"), 9, "evil.example");  // a rebound name: Host and Origin agree
    refused(foreignHost, 403);
    refused("GARBAGE\r\n\r\n", 400);
    for (const char* stuck : {"POST /translate HTTP/1.1\r\nContent-Length: 100\r\n\r\n{", "GET /feeddog HTTP/1.1\r\nUpgr", ""}) {
        peers.emplace_back(port);
        peers.back().send(stuck);
    }
    return peers;
}

TEST(WatchdogUnderBadPeers, ProgramWithoutAPageEndsWhateverBadPeersDo) {
    ZentokProcess program = ZentokProcess::desktop();
    std::vector<Peer> peers = badPeers(program.port());
    const auto status = program.waitForExit(kExitPatience);
    ASSERT_TRUE(status) << "bad peers kept the program alive";
    EXPECT_EQ(*status, 0);
    EXPECT_GT(Clock::now() - program.startedAt(), kFirstPageLimit);
}

// What a page may do to go away; each must end the program after the grace.
enum class Departure { reset, halfClose, closeFrame, protocolError };

const char* nameOf(Departure d) {
    switch (d) {
    case Departure::reset: return "Reset";
    case Departure::halfClose: return "HalfClose";
    case Departure::closeFrame: return "CloseFrame";
    case Departure::protocolError: return "ProtocolError";
    }
    return "";
}
void PrintTo(Departure d, std::ostream* os) { *os << nameOf(d); }

class PageDeparture : public ::testing::TestWithParam<Departure> {};

TEST_P(PageDeparture, SilentPageKeepsTheProgramUntilItGoes) {
    ZentokProcess program = ZentokProcess::desktop();
    std::vector<Peer> peers = badPeers(program.port());
    Peer page = openPage(program.port());
    // A page that writes nothing after its first message still holds the
    // program past the first page's limit (it exits at the first tick after
    // it otherwise).
    while (Clock::now() - program.startedAt() < kFirstPageLimit + 2 * kTick) {
        ASSERT_TRUE(program.running()) << "the program ended with a page connected";
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(program.running());

    const auto gone = Clock::now();
    switch (GetParam()) {
    case Departure::reset: page.reset(); break;
    case Departure::halfClose: page.shutdownWrite(); break;
    case Departure::closeFrame: page.send(clientClose()); break;
    case Departure::protocolError: page.send(clientFrame(static_cast<Opcode>(0x3), "?")); break;
    }
    const auto status = program.waitForExit(kLossGrace + kTick + 60s);
    ASSERT_TRUE(status) << "the program outlived its page";
    EXPECT_EQ(*status, 0);
    EXPECT_GT(Clock::now() - gone, kLossGrace);
}

INSTANTIATE_TEST_SUITE_P(Ways, PageDeparture,
                         ::testing::Values(Departure::reset, Departure::halfClose, Departure::closeFrame,
                                           Departure::protocolError),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// Other connections that end set the loss too; a live page's next message
// sets it right again, well within the grace, so the program stays.
TEST(WatchdogUnderBadPeers, LivePageOutlastsBadWebsocketsAroundIt) {
    ZentokProcess program = ZentokProcess::desktop();
    Peer page = openPage(program.port());
    std::atomic<bool> feeding{true};
    std::atomic<bool> fed{true};
    std::thread feeder([&] {
        // More often than the page's once a second, so that a loaded machine
        // cannot stretch a gap past the grace.
        while (feeding) {
            if (!page.trySend(clientFrame(Opcode::text, "OK"))) fed = false;
            std::this_thread::sleep_for(200ms);
        }
    });

    const auto started = Clock::now();
    while (Clock::now() - started < kLossGrace + 2 * kTick) {
        {
            Peer halfOpen = openPage(program.port());
            halfOpen.shutdownWrite();
            halfOpen.closedWithin(answerPatience);
        }
        {
            Peer broken = openPage(program.port());
            broken.trySend(clientFrame(Opcode::text, "\xff"));
            broken.closedWithin(answerPatience);
        }
        openPage(program.port()).reset();
        std::vector<Peer> stuck = badPeers(program.port());
        ASSERT_TRUE(program.running()) << "bad websockets ended the program while a page was live";
        std::this_thread::sleep_for(500ms);
    }
    ASSERT_TRUE(program.running());

    feeding = false;
    feeder.join();
    EXPECT_TRUE(fed);
    page.send(clientClose());
    const auto gone = Clock::now();
    const auto status = program.waitForExit(kLossGrace + kTick + 60s);
    ASSERT_TRUE(status) << "the program outlived its page";
    EXPECT_EQ(*status, 0);
    EXPECT_GT(Clock::now() - gone, kLossGrace);
}

}  // namespace
}  // namespace zentok::test
