// The /feeddog websocket against the real server object: the handshake, its
// refusals, and what connections tell the watchdog.
#include <gtest/gtest.h>

#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>

#include <array>
#include <functional>
#include <vector>

#include "desktop/route_table.h"
#include "support/eventually.h"
#include "support/http_client.h"
#include "support/page_client.h"
#include "support/running_server.h"

namespace {

using namespace zentok::test;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using zentok::host::WatchdogState;
using CloseCode = PageClient::CloseCode;

class PageSocket : public testing::Test {
protected:
    std::string hostHeader() const { return "127.0.0.1:" + std::to_string(server.port()); }

    // A client as a browser's page opens it, with the page's own origin.
    std::unique_ptr<PageClient> openPage(bool offerDeflate = false, Response* handshake = nullptr) {
        return std::make_unique<PageClient>("127.0.0.1", server.port(),
                                            PageOptions{"http://" + hostHeader(), offerDeflate}, handshake);
    }

    bool stateBecomes(WatchdogState expected) {
        return eventually([&] { return watchdog->state() == expected; });
    }

    asio::io_context io;
    std::shared_ptr<zentok::host::Watchdog> watchdog = std::make_shared<zentok::host::Watchdog>();
    RunningServer server{zentok::host::makeRouter({"http://127.0.0.1:1/", "https://example.org/r", std::chrono::seconds(10)},
                                                  watchdog)};
};

TEST_F(PageSocket, AFirstMessageConnectsAndAClosedSocketIsALoss) {
    auto page = openPage();
    page->send("OK");
    EXPECT_TRUE(stateBecomes(WatchdogState::connected));
    page->close(CloseCode::going_away);
    EXPECT_TRUE(stateBecomes(WatchdogState::lost));
}

// A socket opened and closed without a word is no page: the watchdog keeps
// waiting for the first one, with its first limit, instead of counting the
// short grace of a lost page.
TEST_F(PageSocket, ASocketThatNeverSpokeIsNoPage) {
    auto page = openPage();
    ASSERT_TRUE(page->pingIsAnswered("reading", patience));
    EXPECT_EQ(watchdog->state(), WatchdogState::waiting);
    EXPECT_EQ(watchdog->openPages(), 0);
    auto other = openPage();
    other->close(CloseCode::going_away);
    EXPECT_EQ(watchdog->state(), WatchdogState::waiting);
}

TEST_F(PageSocket, ADroppedConnectionIsALossToo) {
    auto page = openPage();
    page->send("OK");
    ASSERT_TRUE(stateBecomes(WatchdogState::connected));
    page->drop();  // no close frame: the browser crashed
    EXPECT_TRUE(stateBecomes(WatchdogState::lost));
}

TEST_F(PageSocket, OnlyTheLastPageClosingIsALoss) {
    auto quiet = openPage();
    auto other = openPage();
    quiet->send("OK");
    other->send("OK");
    // Both recorded before either closes, so the outcome does not hang on
    // which server thread runs first.
    ASSERT_TRUE(eventually([&] { return watchdog->openPages() == 2; }));
    other->close(CloseCode::going_away);
    ASSERT_TRUE(eventually([&] { return watchdog->openPages() == 1; }));
    EXPECT_EQ(watchdog->state(), WatchdogState::connected) << "a page that is still open was taken for gone";
    quiet->close(CloseCode::normal);
    EXPECT_TRUE(stateBecomes(WatchdogState::lost));
    EXPECT_EQ(watchdog->openPages(), 0);
}

TEST_F(PageSocket, FramesSentWithTheHandshakeAreRead) {
    // A ping sent in the same packet as the handshake: the bytes the server
    // read along with the request belong to the websocket.
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address_v4("127.0.0.1"), server.port()});
    const std::string ping("\x89\x80\x01\x02\x03\x04", 6);  // masked, no payload
    asio::write(socket, asio::buffer("GET /feeddog HTTP/1.1\r\nHost: " + hostHeader() +
                                     "\r\nConnection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
                                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n" + ping));
    std::string received;
    std::array<char, 512> chunk;
    std::function<void()> readMore = [&] {
        socket.async_read_some(asio::buffer(chunk), [&](beast::error_code ec, std::size_t n) {
            received.append(chunk.data(), n);
            if (!ec && received.find(std::string("\r\n\r\n\x8A\x00", 6)) == std::string::npos) readMore();
        });
    };
    readMore();
    io.run_for(patience);
    EXPECT_EQ(received.substr(0, 12), "HTTP/1.1 101");
    EXPECT_NE(received.find(std::string("\r\n\r\n\x8A\x00", 6)), std::string::npos) << "no pong for the ping";
}

// The page sends "OK": compression would only let a small message inflate
// to gigabytes, so an offer of it is not taken up.
TEST_F(PageSocket, CompressionIsNotTakenUp) {
    Response handshake;
    auto page = openPage(true, &handshake);
    EXPECT_EQ(handshake.result(), http::status::switching_protocols);
    EXPECT_EQ(handshake.count(http::field::sec_websocket_extensions), 0u);
    for (int i = 0; i < 3; ++i) page->send(std::string(200, 'O'));
    ASSERT_TRUE(stateBecomes(WatchdogState::connected));
    page->ping();
    page->close(CloseCode::normal);
    EXPECT_TRUE(stateBecomes(WatchdogState::lost));
}

// A message past the page's few bytes (256) ends the socket with 1009.
TEST_F(PageSocket, AMessageLargerThanThePageSendsIsClosedWith1009) {
    auto page = openPage();
    page->send(std::string(256, 'O'));
    ASSERT_TRUE(stateBecomes(WatchdogState::connected));
    page->send(std::string(257, 'O'));
    EXPECT_FALSE(page->read());
    EXPECT_EQ(page->closeCode(), CloseCode::too_big);
    EXPECT_TRUE(stateBecomes(WatchdogState::lost));
}

// A crowd of connections that each send a byte and wait, past the cap: the
// idle ones make room for each other, and the page that speaks keeps its
// socket, so the desktop program does not end under it.
TEST(PageSocketInACrowd, TheLivePageIsNeverClosedToMakeRoom) {
    auto watchdog = std::make_shared<zentok::host::Watchdog>();
    zentok::host::ConnectionLimits limits;
    limits.connections = 4;
    RunningServer server{zentok::host::makeRouter({"http://127.0.0.1:1/", "https://example.org/r", std::chrono::seconds(10)},
                                                  watchdog),
                         limits};
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    PageClient page("127.0.0.1", server.port(), PageOptions{origin});
    page.send("OK");
    ASSERT_TRUE(eventually([&] { return watchdog->state() == WatchdogState::connected; }));
    asio::io_context io;
    std::vector<asio::ip::tcp::socket> crowd;
    for (int i = 0; i < 12; ++i) {
        crowd.emplace_back(io).connect({asio::ip::make_address_v4("127.0.0.1"), server.port()});
        asio::write(crowd.back(), asio::buffer("G", 1));
    }
    // A round trip on the page's socket after the last newcomer was let in.
    roundTrip(server.port(), "GET /nothing HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                                 "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(watchdog->state(), WatchdogState::connected);
    EXPECT_TRUE(page.pingIsAnswered("still here", patience)) << "the page's socket was closed to make room";
}

TEST_F(PageSocket, PingsAreAnsweredWithPongs) {
    auto page = openPage();
    EXPECT_TRUE(page->pingIsAnswered("are you there", patience));
}

struct RefusalCase {
    const char* name;
    std::string headers;  // the handshake's headers apart from Host
    http::status status;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

const std::string goodKey = "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
const std::string upgrade = "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n";

class PageSocketRefusal : public PageSocket, public testing::WithParamInterface<RefusalCase> {};

TEST_P(PageSocketRefusal, AnswersWithTheStatusAndLeavesTheWatchdogAlone) {
    const RefusalCase& c = GetParam();
    std::string headers = c.headers;
    const std::string placeholder = "ORIGIN_OF_SERVER";
    if (const auto at = headers.find(placeholder); at != std::string::npos) headers.replace(at, placeholder.size(), hostHeader());
    const Response res = roundTrip(server.port(), "GET /feeddog HTTP/1.1\r\nHost: " + hostHeader() + "\r\n" + headers + "\r\n");
    EXPECT_EQ(res.result(), c.status);
    EXPECT_EQ(res["Sec-Websocket-Version"], "13");
    EXPECT_EQ(res[http::field::content_type], "text/plain; charset=utf-8");
    EXPECT_EQ(res.body(), std::string(http::obsolete_reason(c.status)) + "\n");
    EXPECT_EQ(watchdog->state(), WatchdogState::waiting);
}

INSTANTIATE_TEST_SUITE_P(
    Handshakes, PageSocketRefusal,
    testing::Values(
        RefusalCase{"plainGet", "", http::status::bad_request},
        RefusalCase{"noUpgradeToken", "Connection: keep-alive\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n" + goodKey,
                    http::status::bad_request},
        RefusalCase{"noWebsocketToken", "Connection: Upgrade\r\nUpgrade: h2c\r\nSec-WebSocket-Version: 13\r\n" + goodKey,
                    http::status::bad_request},
        RefusalCase{"oldVersion", "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 8\r\n" + goodKey,
                    http::status::bad_request},
        RefusalCase{"noKey", upgrade, http::status::bad_request},
        RefusalCase{"keyOfFifteenBytes", upgrade + "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25j\r\n", http::status::bad_request},
        RefusalCase{"keyNotBase64", upgrade + "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ!=\r\n", http::status::bad_request},
        RefusalCase{"originOtherPort", upgrade + goodKey + "Origin: http://127.0.0.1:1\r\n", http::status::forbidden},
        RefusalCase{"originOtherHost", upgrade + goodKey + "Origin: http://example.org\r\n", http::status::forbidden},
        RefusalCase{"originNull", upgrade + goodKey + "Origin: null\r\n", http::status::forbidden},
        RefusalCase{"originNotAUrl", upgrade + goodKey + "Origin: http://[::1\r\n", http::status::forbidden},
        RefusalCase{"originCheckedBeforeKey", upgrade + "Sec-WebSocket-Key: short\r\nOrigin: http://example.org\r\n",
                    http::status::forbidden}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Sends a handshake as written and reads the answer's header; the socket
// stays open so that the connection lives on.
Response rawHandshake(asio::ip::tcp::socket& socket, unsigned short port, const std::string& request) {
    socket.connect({asio::ip::make_address_v4("127.0.0.1"), port});
    asio::write(socket, asio::buffer(request));
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.skip(true);
    http::read_header(socket, buffer, parser);
    return parser.release();
}

TEST_F(PageSocket, HeaderTokensAreReadAsListsInAnyLetterCase) {
    asio::ip::tcp::socket socket(io);
    const Response res = rawHandshake(socket, server.port(),
                                      "GET /feeddog HTTP/1.1\r\nHost: " + hostHeader() +
                                          "\r\nConnection: keep-alive, UPGRADE\r\nUpgrade: WebSocket\r\n"
                                          "Sec-WebSocket-Version: 13\r\n" + goodKey +
                                          "Origin: HTTP://127.0.0.1:" + std::to_string(server.port()) + "\r\n\r\n");
    EXPECT_EQ(res.result(), http::status::switching_protocols);
    asio::write(socket, asio::buffer(std::string("\x81\x82\0\0\0\0OK", 8)));  // "OK", masked with zeros
    EXPECT_TRUE(stateBecomes(WatchdogState::connected));
}

TEST_F(PageSocket, TheAcceptKeyAnswersTheClientKey) {
    // The example key of RFC 6455 and its answer.
    asio::ip::tcp::socket socket(io);
    const Response res = rawHandshake(socket, server.port(),
                                      "GET /feeddog HTTP/1.1\r\nHost: " + hostHeader() + "\r\n" + upgrade + goodKey + "\r\n");
    EXPECT_EQ(res.result(), http::status::switching_protocols);
    EXPECT_EQ(res[http::field::sec_websocket_accept], "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

}  // namespace
