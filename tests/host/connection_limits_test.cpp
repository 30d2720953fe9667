// The connection's edge against the real server object: which Host values
// it serves, the body limit of the API, a second "Connection: close", a
// fault thrown while a request is read, and the time limits for requests,
// idle connections and readers (short ones here, so the tests stay quick),
// which the page's websocket never meets.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/websocket.hpp>

#include "request_limits.h"
#include "route_table.h"
#include "support/eventually.h"
#include "support/http_client.h"
#include "support/running_server.h"
#include "zentok/translate.h"

namespace {

using namespace zentok::test;
using namespace std::chrono_literals;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace host = zentok::host;
using tcp = asio::ip::tcp;

std::shared_ptr<host::Router> programRouter(std::shared_ptr<host::Watchdog> watchdog = std::make_shared<host::Watchdog>()) {
    return host::makeRouter({"http://127.0.0.1:1/", "https://example.org/r", std::chrono::seconds(10)}, std::move(watchdog));
}

// A raw client: sends bytes, reads whatever comes until the server closes.
class RawClient {
public:
    explicit RawClient(unsigned short port) : socket_(io_) {
        socket_.connect({asio::ip::make_address_v4("127.0.0.1"), port});
    }
    void send(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }

    // Everything until the server closes, or nothing if it has not closed
    // within `limit`.
    std::optional<std::string> readUntilClosed(std::chrono::steady_clock::duration limit = patience) {
        std::string all;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{socket_.native_handle(), POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            std::array<char, 65536> chunk;
            beast::error_code ec;
            const std::size_t n = socket_.read_some(asio::buffer(chunk), ec);
            all.append(chunk.data(), n);
            if (ec) return all;
        }
    }
    tcp::socket& socket() { return socket_; }

private:
    asio::io_context io_;
    tcp::socket socket_;
};

class ConnectionEdge : public testing::Test {
protected:
    static void SetUpTestSuite() { zentok::InitializeEngine(); }
    std::string ownHost() const { return "127.0.0.1:" + std::to_string(server.port()); }

    RunningServer server{programRouter()};
};

TEST_F(ConnectionEdge, ServesItsOwnAddressUnderEitherName) {
    const std::string port = std::to_string(server.port());
    for (const std::string host : {"127.0.0.1:" + port, "localhost:" + port, "LocalHost:" + port}) {
        SCOPED_TRACE(host);
        const Response res = roundTrip(server.port(), "POST /version HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(res.result(), http::status::ok);
    }
    // HTTP/1.0 needs no Host.
    EXPECT_EQ(roundTrip(server.port(), "POST /version HTTP/1.0\r\nContent-Length: 0\r\n\r\n").result(), http::status::ok);
}

struct ForeignHost {
    const char* name;
    std::string request;  // "{PORT}" stands for the server's port
    http::status status;
};

void PrintTo(const ForeignHost& c, std::ostream* os) { *os << c.name; }

class ForeignHosts : public ConnectionEdge, public testing::WithParamInterface<ForeignHost> {};

// A page of another site whose name now points at 127.0.0.1 sends its own
// name as Host: it reaches nothing, the websocket included.
TEST_P(ForeignHosts, AreRefusedAndTheConnectionEnds) {
    std::string request = GetParam().request;
    for (std::size_t at; (at = request.find("{PORT}")) != std::string::npos;)
        request.replace(at, 6, std::to_string(server.port()));
    RawClient client(server.port());
    client.send(request);
    const auto answer = client.readUntilClosed();
    ASSERT_TRUE(answer.has_value()) << "the connection stays open";
    const std::string statusLine = "HTTP/1.1 " + std::to_string(static_cast<int>(GetParam().status)) + " ";
    EXPECT_EQ(answer->substr(0, statusLine.size()), statusLine) << *answer;
}

const std::string translateBody = "Content-Type: application/json\r\nContent-Length: 15\r\n\r\n{\"Word\":\"Rom\"}";
const std::string upgrade =
    "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";

INSTANTIATE_TEST_SUITE_P(
    Requests, ForeignHosts,
    testing::Values(
        ForeignHost{"otherName", "POST /translate HTTP/1.1\r\nHost: attacker.example:{PORT}\r\n" + translateBody,
                    http::status::forbidden},
        ForeignHost{"otherPort", "POST /translate HTTP/1.1\r\nHost: 127.0.0.1:1\r\n" + translateBody, http::status::forbidden},
        ForeignHost{"noPort", "POST /translate HTTP/1.1\r\nHost: 127.0.0.1\r\n" + translateBody, http::status::forbidden},
        ForeignHost{"nameWithOwnPortInside", "POST /translate HTTP/1.1\r\nHost: 127.0.0.1:{PORT}.attacker.example\r\n" + translateBody,
                    http::status::forbidden},
        ForeignHost{"absoluteTargetOfAnotherHost",
                    "POST http://attacker.example:{PORT}/translate HTTP/1.1\r\nHost: 127.0.0.1:{PORT}\r\n" + translateBody,
                    http::status::forbidden},
        ForeignHost{"websocketOfAnotherSite",
                    "GET /feeddog HTTP/1.1\r\nHost: attacker.example:{PORT}\r\nOrigin: http://attacker.example:{PORT}\r\n" +
                        upgrade + "\r\n",
                    http::status::forbidden},
        ForeignHost{"noHostInHttp11", "GET / HTTP/1.1\r\n\r\n", http::status::bad_request},
        ForeignHost{"twoHosts", "GET / HTTP/1.1\r\nHost: 127.0.0.1:{PORT}\r\nHost: 127.0.0.1:{PORT}\r\n\r\n",
                    http::status::bad_request}),
    [](const testing::TestParamInfo<ForeignHost>& info) { return std::string(info.param.name); });

TEST_F(ConnectionEdge, TheApiReadsBodiesUpToItsLimit) {
    // A word that fills the limit is still translated; one byte more is refused.
    const std::string frame = R"({"Word":""})";
    const std::string fits(host::apiBodyLimit - frame.size(), 'x');
    const Response res = postJson(server.port(), "/translate", R"({"Word":")" + fits + R"("})");
    EXPECT_EQ(res.result(), http::status::ok);
    const Response over = postJson(server.port(), "/translate", R"({"Word":")" + fits + R"(x"})");
    EXPECT_EQ(over.result(), http::status::payload_too_large);
    // Chunks count the same.
    RawClient chunked(server.port());
    std::string request = "POST /translate HTTP/1.1\r\nHost: " + ownHost() +
                          "\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t sent = 0; sent <= host::apiBodyLimit; sent += 4096) request += "1000\r\n" + std::string(4096, 'x') + "\r\n";
    chunked.send(request);
    const auto answer = chunked.readUntilClosed();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->substr(0, 13), "HTTP/1.1 413 ") << *answer;
}

TEST_F(ConnectionEdge, ASecondConnectionCloseIsHonoured) {
    RawClient client(server.port());
    client.send("POST /version HTTP/1.1\r\nHost: " + ownHost() +
                "\r\nConnection: keep-alive\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    const auto answer = client.readUntilClosed();
    ASSERT_TRUE(answer.has_value()) << "the connection was kept alive";
    EXPECT_NE(answer->find("Connection: close\r\n"), std::string::npos) << *answer;
}

// A field longer than Beast's field store holds makes it throw while the
// request is read (the server's own header bound keeps such fields out; a
// larger bound lets one through here): that connection alone ends, and the
// fault is logged.
TEST(ConnectionFaults, AFaultWhileReadingEndsOnlyThatConnection) {
    zentok::InitializeEngine();
    host::ConnectionLimits roomy;
    roomy.headerBytes = 1 << 20;
    RunningServer server(programRouter(), roomy);
    RawClient client(server.port());
    client.send("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\nX-Long: " +
                std::string(70'000, 'a') + "\r\n\r\n");
    EXPECT_TRUE(client.readUntilClosed().has_value());
    EXPECT_EQ(postJson(server.port(), "/translate", R"({"Word":"Rom"})").result(), http::status::ok);
}

class TimeLimits : public testing::Test {
protected:
    static host::ConnectionLimits shortLimits() {
        host::ConnectionLimits limits;
        limits.requestArrival = 300ms;
        limits.keepAliveIdle = 300ms;
        limits.answerAcceptance = 300ms;
        return limits;
    }
    std::string ownHost() const { return "127.0.0.1:" + std::to_string(server.port()); }

    std::shared_ptr<host::Watchdog> watchdog = std::make_shared<host::Watchdog>();
    RunningServer server{programRouter(watchdog), shortLimits()};
};

TEST_F(TimeLimits, HalfRequestsAndSilentConnectionsAreClosed) {
    const std::vector<std::string> unfinished{
        "",
        "POST /translate HTTP/1.1\r\nHost: 127.0.0.1",
        "POST /translate HTTP/1.1\r\nHost: " + ownHost() + "\r\nContent-Length: 100\r\n\r\n{\"Word\":",
    };
    for (const std::string& start : unfinished) {
        SCOPED_TRACE(start);
        RawClient client(server.port());
        client.send(start);
        EXPECT_TRUE(client.readUntilClosed().has_value()) << "a request that never ends holds its connection";
    }
}

TEST_F(TimeLimits, AnIdleKeptAliveConnectionIsClosed) {
    RawClient client(server.port());
    client.send("POST /version HTTP/1.1\r\nHost: " + ownHost() + "\r\nContent-Length: 0\r\n\r\n");
    const auto all = client.readUntilClosed();
    ASSERT_TRUE(all.has_value()) << "an idle connection stays open";
    EXPECT_EQ(all->substr(0, 15), "HTTP/1.1 200 OK");
}

TEST_F(TimeLimits, AReaderThatStopsReadingIsCutOff) {
    // Many large answers asked for at once: far more than the kernel's
    // buffers hold, so the server must wait for a reader who does not read.
    constexpr int asked = 20;
    constexpr std::size_t fileSize = 2'096'761;  // /3rd/element-plus/index.full.js
    RawClient client(server.port());
    std::string requests;
    for (int i = 0; i < asked; ++i)
        requests += "GET /3rd/element-plus/index.full.js HTTP/1.1\r\nHost: " + ownHost() + "\r\n\r\n";
    client.send(requests);
    std::this_thread::sleep_for(2s);  // long past the answer's limit
    const auto all = client.readUntilClosed();
    ASSERT_TRUE(all.has_value()) << "the server waits for its reader for ever";
    EXPECT_LT(all->size(), asked * fileSize);
}

TEST_F(TimeLimits, ThePagesWebsocketMayStayQuiet) {
    asio::io_context io;
    beast::websocket::stream<tcp::socket> page(io);
    page.next_layer().connect({asio::ip::make_address_v4("127.0.0.1"), server.port()});
    page.handshake(ownHost(), "/feeddog");
    std::this_thread::sleep_for(1500ms);  // quiet for longer than every limit
    EXPECT_EQ(watchdog->openPages(), 1);
    // Both throw if the server has closed the connection.
    page.write(asio::buffer(std::string("OK")));
    page.close(beast::websocket::close_code::normal);
    EXPECT_TRUE(eventually([&] { return watchdog->openPages() == 0; }));
}

}  // namespace
