// The connection's edge against the real server object: which Host values
// it serves, the body limit of the API, a second "Connection: close", a
// fault thrown while a request is read, and the time limits for requests,
// idle connections and readers (short ones here, so the tests stay quick),
// which the page's websocket never meets.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cstdio>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>

#include "desktop/route_table.h"
#include "http/connection_slots.h"
#include "http/request_limits.h"
#include "support/eventually.h"
#include "support/http_client.h"
#include "support/page_client.h"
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
    // `receiveBuffer`, when given, shrinks the client's receive window, so
    // that the kernel cannot take a large answer off the server's hands.
    explicit RawClient(unsigned short port, int receiveBuffer = 0) : socket_(io_) {
        socket_.open(tcp::v4());
        if (receiveBuffer > 0) socket_.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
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
    // The status line of the first answer, without waiting for the end.
    std::optional<std::string> readStatusLine(std::chrono::steady_clock::duration limit = patience) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (received_.find("\r\n") == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{socket_.native_handle(), POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            std::array<char, 4096> chunk;
            beast::error_code ec;
            const std::size_t n = socket_.read_some(asio::buffer(chunk), ec);
            received_.append(chunk.data(), n);
            if (ec) break;
        }
        return received_.substr(0, received_.find("\r\n"));
    }
    // One whole answer; nothing when the connection ends first.
    std::optional<http::response<http::string_body>> readAnswer() {
        http::response<http::string_body> answer;
        beast::error_code ec;
        http::read(socket_, answerBuffer_, answer, ec);
        if (ec) return std::nullopt;
        return answer;
    }
    tcp::socket& socket() { return socket_; }

private:
    asio::io_context io_;
    tcp::socket socket_;
    std::string received_;
    beast::flat_buffer answerBuffer_;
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

struct ProtocolCase {
    const char* name;
    std::string request;  // "{PORT}" stands for the server's port
    std::string statusLine;
};

void PrintTo(const ProtocolCase& c, std::ostream* os) { *os << c.name; }

class ProtocolAnswers : public ConnectionEdge, public testing::WithParamInterface<ProtocolCase> {};

std::string withPort(std::string text, unsigned short port) {
    for (std::size_t at; (at = text.find("{PORT}")) != std::string::npos;) text.replace(at, 6, std::to_string(port));
    return text;
}

// Targets in absolute form route by their path; transfer codings the server
// cannot undo are not taken as they come; the page socket opens only to the
// server's own http origin.
TEST_P(ProtocolAnswers, AnswerWithTheirStatus) {
    RawClient client(server.port());
    client.send(withPort(GetParam().request, server.port()));
    EXPECT_EQ(client.readStatusLine(), GetParam().statusLine);
}

const std::string ownOrigin = "Host: 127.0.0.1:{PORT}\r\nOrigin: ";

INSTANTIATE_TEST_SUITE_P(
    Requests, ProtocolAnswers,
    testing::Values(
        ProtocolCase{"absoluteFormPost", "POST http://127.0.0.1:{PORT}/translate HTTP/1.1\r\nHost: 127.0.0.1:{PORT}\r\n"
                                         "Content-Type: application/json\r\nContent-Length: 14\r\n\r\n{\"Word\":\"Rom\"}",
                     "HTTP/1.1 200 OK"},
        ProtocolCase{"absoluteFormWithQuery", "POST http://localhost:{PORT}/version?pretty HTTP/1.1\r\nHost: localhost:{PORT}\r\n"
                                              "Content-Length: 0\r\n\r\n", "HTTP/1.1 200 OK"},
        ProtocolCase{"absoluteFormWebsocket", "GET http://127.0.0.1:{PORT}/feeddog HTTP/1.1\r\nHost: 127.0.0.1:{PORT}\r\n" +
                                              upgrade + "\r\n", "HTTP/1.1 101 Switching Protocols"},
        ProtocolCase{"absoluteFormRoot", "GET http://127.0.0.1:{PORT} HTTP/1.1\r\nHost: 127.0.0.1:{PORT}\r\n\r\n",
                     "HTTP/1.1 200 OK"},
        ProtocolCase{"gzipThenChunked", "POST /translate HTTP/1.1\r\nHost: 127.0.0.1:{PORT}\r\nContent-Type: application/json\r\n"
                                        "Transfer-Encoding: gzip, chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
                     "HTTP/1.1 501 Not Implemented"},
        ProtocolCase{"chunkedInHttp10", "POST /translate HTTP/1.0\r\nHost: 127.0.0.1:{PORT}\r\nContent-Type: application/json\r\n"
                                        "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
                     "HTTP/1.1 400 Bad Request"},
        ProtocolCase{"chunkedTwice", "POST /translate HTTP/1.1\r\nHost: 127.0.0.1:{PORT}\r\n"
                                     "Transfer-Encoding: chunked, chunked\r\n\r\n0\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        ProtocolCase{"ownOrigin", "GET /feeddog HTTP/1.1\r\n" + ownOrigin + "http://127.0.0.1:{PORT}\r\n" + upgrade + "\r\n",
                     "HTTP/1.1 101 Switching Protocols"},
        ProtocolCase{"ownOriginByName", "GET /feeddog HTTP/1.1\r\n" + ownOrigin + "http://LocalHost:{PORT}\r\n" + upgrade + "\r\n",
                     "HTTP/1.1 101 Switching Protocols"},
        ProtocolCase{"extensionOrigin", "GET /feeddog HTTP/1.1\r\n" + ownOrigin + "chrome-extension://127.0.0.1:{PORT}\r\n" +
                                        upgrade + "\r\n", "HTTP/1.1 403 Forbidden"},
        ProtocolCase{"httpsOrigin", "GET /feeddog HTTP/1.1\r\n" + ownOrigin + "https://127.0.0.1:{PORT}\r\n" + upgrade + "\r\n",
                     "HTTP/1.1 403 Forbidden"},
        ProtocolCase{"originWithPath", "GET /feeddog HTTP/1.1\r\n" + ownOrigin + "http://127.0.0.1:{PORT}/x\r\n" + upgrade + "\r\n",
                     "HTTP/1.1 403 Forbidden"},
        ProtocolCase{"nullOriginWithoutHost", "GET /feeddog HTTP/1.0\r\nOrigin: null\r\n" + upgrade + "\r\n",
                     "HTTP/1.0 403 Forbidden"}),
    [](const testing::TestParamInfo<ProtocolCase>& info) { return std::string(info.param.name); });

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
    PageClient page("127.0.0.1", server.port());
    page.send("OK");                      // a page from its first message on
    std::this_thread::sleep_for(1500ms);  // quiet for longer than every limit
    EXPECT_EQ(watchdog->openPages(), 1);
    // Both throw if the server has closed the connection.
    page.send("OK");
    page.close(PageClient::CloseCode::normal);
    EXPECT_TRUE(eventually([&] { return watchdog->openPages() == 0; }));
}

// A socket on /feeddog that says nothing for the page's silence limit is no
// page (the page speaks every second): it is closed, and the watchdog counts
// it no longer, while a page that speaks stays.
TEST(PageSilence, ASilentPageSocketIsClosedAndNoLongerCounts) {
    zentok::InitializeEngine();
    host::ConnectionLimits limits;
    limits.pageSilence = 500ms;
    const auto watchdog = std::make_shared<host::Watchdog>();
    RunningServer server(programRouter(watchdog), limits);
    PageClient page("127.0.0.1", server.port()), silent("127.0.0.1", server.port());
    page.send("OK");
    silent.send("OK");  // a page once, silent from now on
    ASSERT_TRUE(eventually([&] { return watchdog->openPages() == 2; }));
    const auto start = std::chrono::steady_clock::now();
    bool silentClosed = false;
    while (!silentClosed && std::chrono::steady_clock::now() - start < patience) {
        page.send("OK");
        std::this_thread::sleep_for(100ms);
        silentClosed = watchdog->openPages() == 1;
    }
    EXPECT_TRUE(silentClosed) << "a silent socket counts as a page for ever";
    EXPECT_FALSE(silent.read()) << "the silent socket is still open";
    page.send("OK");  // throws if the speaking page was closed too
    EXPECT_EQ(watchdog->state(), host::WatchdogState::connected);
}

// More connections than the server serves at once: the idlest (kept-alive
// ones waiting for their next request) are closed to make room for silent
// newcomers and page sockets, and then for a client that asks.
TEST(ConnectionCap, IdleConnectionsMakeRoomForARealRequest) {
    zentok::InitializeEngine();
    host::ConnectionLimits limits;
    limits.connections = 16;
    RunningServer server(programRouter(), limits);
    const std::string ownHost = "127.0.0.1:" + std::to_string(server.port());
    std::vector<std::unique_ptr<RawClient>> keptAlive, newcomers;
    for (int i = 0; i < 16; ++i) {
        keptAlive.push_back(std::make_unique<RawClient>(server.port()));
        keptAlive.back()->send("POST /version HTTP/1.1\r\nHost: " + ownHost + "\r\nContent-Length: 0\r\n\r\n");
        ASSERT_EQ(keptAlive.back()->readStatusLine(), "HTTP/1.1 200 OK");
    }
    // Twice the cap of newcomers: a kept-alive connection counts as idle
    // only once the server has finished writing its answer, which on a
    // loaded machine may come after the first newcomers, whose room is then
    // made by a later one.
    for (int i = 0; i < 32; ++i) {
        newcomers.push_back(std::make_unique<RawClient>(server.port()));
        if (i % 2 == 0) {
            newcomers.back()->send("GET /feeddog HTTP/1.1\r\nHost: " + ownHost + "\r\n" + upgrade + "\r\n");
            EXPECT_EQ(newcomers.back()->readStatusLine(), "HTTP/1.1 101 Switching Protocols");
        }
    }
    for (auto& client : keptAlive) EXPECT_TRUE(client->readUntilClosed().has_value()) << "an idle connection was kept";
    EXPECT_EQ(postJson(server.port(), "/translate", R"({"Word":"Rom"})").result(), http::status::ok);
}

// The first of `clients` that the server closes, or nothing when none is
// closed within the patience.
std::optional<std::size_t> firstClosed(std::vector<std::unique_ptr<RawClient>>& clients) {
    std::vector<pollfd> sockets;
    for (auto& client : clients) sockets.push_back({client->socket().native_handle(), POLLIN, 0});
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        if (::poll(sockets.data(), sockets.size(), static_cast<int>(left.count())) <= 0) continue;
        for (std::size_t i = 0; i < sockets.size(); ++i)
            if (sockets[i].revents != 0) return i;
    }
}

// Exactly the cap's number of connections are served side by side; the one
// past it closes one of them (the idlest, connection_slots_test.cpp), and
// only one.
TEST(ConnectionCap, TheConnectionPastTheCapClosesAnIdleOne) {
    zentok::InitializeEngine();
    host::ConnectionLimits limits;
    limits.connections = 4;
    RunningServer server(programRouter(), limits);
    const std::string ask =
        "POST /version HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\nContent-Length: 0\r\n\r\n";
    const auto answered = [&](RawClient& client) {
        client.send(ask);
        const auto answer = client.readAnswer();
        return answer && answer->result() == http::status::ok;
    };
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 4; ++i) {
        clients.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(answered(*clients.back())) << "connection " << i;
    }
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(answered(*clients[i])) << "connection " << i << " was closed below the cap";
    RawClient past(server.port());
    ASSERT_TRUE(answered(past));
    const auto closed = firstClosed(clients);
    ASSERT_TRUE(closed.has_value()) << "the cap let in one connection more";
    EXPECT_TRUE(clients[*closed]->readUntilClosed().has_value());
    for (std::size_t i = 0; i < clients.size(); ++i)
        if (i != *closed) EXPECT_TRUE(answered(*clients[i])) << "connection " << i << " was closed too";
}

// Every place is held by a connection half-way through its request, past
// the cap by all the slack, and a flood of bare connects waits in the
// listen queue: each is refused at once, so a client behind them hears its
// 503 without waiting for every one of them in turn (half a second each).
TEST(ConnectionCap, AFloodOfConnectsPastTheSlackIsRefusedAtOnce) {
    zentok::InitializeEngine();
    host::ConnectionLimits limits;
    limits.connections = 2;
    // Half-way requests that stall long enough are closed to make room
    // (the test above); these must hold their places for the whole test.
    limits.requestStall = std::chrono::hours(1);
    RunningServer server(programRouter(), limits);
    const std::string start = "POST /version HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
    std::vector<std::unique_ptr<RawClient>> halfWay;
    for (std::size_t i = 0; i < limits.connections + host::ConnectionSlots::evictionSlack; ++i) {
        halfWay.push_back(std::make_unique<RawClient>(server.port()));
        halfWay.back()->send(start);
        std::this_thread::sleep_for(20ms);  // read, and so busy, before the next comes
    }
    ASSERT_EQ(RawClient(server.port()).readStatusLine(), "HTTP/1.1 503 Service Unavailable")
        << "the half-way requests do not fill every place";
    std::vector<std::unique_ptr<RawClient>> flood;
    for (int i = 0; i < 100; ++i) flood.push_back(std::make_unique<RawClient>(server.port()));
    RawClient behind(server.port());
    behind.send(start + "Content-Length: 0\r\n\r\n");
    EXPECT_EQ(behind.readStatusLine(patience), "HTTP/1.1 503 Service Unavailable")
        << "the newcomer waited behind the flood";
}

// Every place is held by a connection whose request never finishes
// arriving, past the cap by all the slack: once they have taken longer than
// a request may, a newcomer with a whole request closes one of them (the
// one begun first, connection_slots_test.cpp) and is answered.
TEST(ConnectionCap, RequestsThatNeverFinishArrivingMakeRoomWhenFull) {
    zentok::InitializeEngine();
    host::ConnectionLimits limits;
    limits.connections = 2;
    limits.requestStall = 1s;
    RunningServer server(programRouter(), limits);
    const std::string start = "POST /version HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
    std::vector<std::unique_ptr<RawClient>> trickling;
    for (std::size_t i = 0; i < limits.connections + host::ConnectionSlots::evictionSlack; ++i) {
        trickling.push_back(std::make_unique<RawClient>(server.port()));
        trickling.back()->send(i % 2 == 0 ? "PO" : start);  // the request line, or the header, unfinished
    }
    std::this_thread::sleep_for(limits.requestStall + 200ms);
    RawClient newcomer(server.port());
    newcomer.send(start + "Content-Length: 0\r\n\r\n");
    EXPECT_EQ(newcomer.readStatusLine(), "HTTP/1.1 200 OK") << "the trickling requests kept the newcomer out";
    EXPECT_TRUE(firstClosed(trickling).has_value());
}

// Long requests, many times as many as the threads that serve, and then the
// page's /translate of one short name: it is answered while the long ones
// are worked on, not after those that came before it. How long it took is
// printed for the record (the benchmarks hold figures), not held to one.
TEST(LongWork, AShortRequestIsNotAnsweredBehindLongOnes) {
    zentok::InitializeEngine();
    const host::ConnectionLimits limits;
    RunningServer server(programRouter(), limits);
    const std::string ownHost = "127.0.0.1:" + std::to_string(server.port());
    const auto post = [&](const std::string& target, const std::string& body) {
        return "POST " + target + " HTTP/1.1\r\nHost: " + ownHost +
               "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    std::string words;
    for (std::size_t i = 0; i < 1000; ++i)
        words += std::string(words.empty() ? "" : ",") + "\"Constantinopolitanusaurelianusmaximilian" +
                 char('a' + i % 26) + char('a' + i / 26 % 26) + "us\"";
    const std::string longBody = "{\"Words\":[" + words + "]}";
    ASSERT_LE(longBody.size(), 64u * 1024);

    std::vector<std::unique_ptr<RawClient>> longOnes;
    for (unsigned i = 0; i < 8 * limits.serverThreads; ++i) {
        longOnes.push_back(std::make_unique<RawClient>(server.port()));
        longOnes.back()->send(post("/translate-all", longBody));
    }
    const auto answeredLong = [&] {
        std::size_t answered = 0;
        for (auto& client : longOnes) {
            pollfd p{client->socket().native_handle(), POLLIN, 0};
            if (::poll(&p, 1, 0) > 0) ++answered;
        }
        return answered;
    };
    std::this_thread::sleep_for(50ms);  // the long requests arrive first
    const std::size_t answeredBefore = answeredLong();
    const auto start = std::chrono::steady_clock::now();
    RawClient page(server.port());
    page.send(post("/translate", R"({"Word":"Caesar"})"));
    const auto answer = page.readAnswer();
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->result(), http::status::ok);
    const std::size_t answeredMeanwhile = answeredLong() - answeredBefore;
    std::printf("/translate beside %zu long requests (%zu answered): %lld ms, while %zu more were answered\n",
                longOnes.size(), answeredBefore,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()),
                answeredMeanwhile);
    EXPECT_LT(answeredMeanwhile, limits.serverThreads) << "the short request waited for the long ones before it";
    for (auto& client : longOnes) {
        const auto done = client->readAnswer();
        ASSERT_TRUE(done.has_value());
        EXPECT_EQ(done->result(), http::status::ok);
    }
}

// Each answer gives its bytes back once written: answers read in turn, far
// more than the budget in all, are all served.
TEST(AnswerBudget, AnswersReadInTurnGiveTheirBytesBack) {
    zentok::InitializeEngine();
    host::ConnectionLimits limits;
    limits.answerBytes = 1 << 20;
    RunningServer server(programRouter(), limits);
    const std::string word(3000, '<');  // each "<" is written as \u003c eleven times
    for (int i = 0; i < 16; ++i) {
        const Response res = postJson(server.port(), "/translate", R"({"Word":")" + word + R"("})");
        ASSERT_EQ(res.result(), http::status::ok) << "answer " << i;
        ASSERT_GT(res.body().size(), std::size_t(64 * 1024)) << "a small answer is never counted";
    }
}

// Answers built in memory and not yet read count against one budget: past
// it, a request is answered 503 at once instead of holding yet another.
TEST(AnswerBudget, ReadersThatDoNotReadHoldOnlyTheBudget) {
    zentok::InitializeEngine();
    host::ConnectionLimits limits;
    limits.answerBytes = 8 << 20;
    RunningServer server(programRouter(), limits);
    const std::string ownHost = "127.0.0.1:" + std::to_string(server.port());
    // As many of the longest words translated as a body holds; each "<" is
    // written as \u003c eleven times: answers of 4 MB.
    const std::string word(zentok::kLongestWord, '<');
    std::string body = R"({"Words":[)";
    for (int i = 0; i < 15; ++i) body += (i == 0 ? "\"" : ",\"") + word + "\"";
    body += "]}";
    std::vector<std::unique_ptr<RawClient>> readers;
    std::optional<std::string> refused;
    for (int i = 0; i < 8 && !refused; ++i) {
        readers.push_back(std::make_unique<RawClient>(server.port(), 4096));
        readers.back()->send("POST /translate-all HTTP/1.1\r\nHost: " + ownHost + "\r\nContent-Type: application/json\r\n"
                             "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        std::this_thread::sleep_for(200ms);
        RawClient probe(server.port());
        probe.send("POST /translate-all HTTP/1.1\r\nHost: " + ownHost + "\r\nContent-Type: application/json\r\n"
                   "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        if (auto status = probe.readStatusLine(); status && *status == "HTTP/1.1 503 Service Unavailable") refused = status;
    }
    EXPECT_TRUE(refused.has_value()) << "answers held for readers that do not read have no bound";
    // Small answers still go out.
    EXPECT_EQ(postJson(server.port(), "/translate", R"({"Word":"Rom"})").result(), http::status::ok);
}

}  // namespace
