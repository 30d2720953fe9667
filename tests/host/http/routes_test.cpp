// Routing, the shared error answer and the recovery layer, over real sockets.
#include <gtest/gtest.h>

#include "desktop/route_table.h"
#include "http/json_response.h"
#include "support/http_client.h"
#include "support/running_server.h"
#include "zentok/translate.h"

namespace {

using namespace zentok::test;
namespace http = boost::beast::http;
namespace host = zentok::host;

// Compared as a whole string, so the case and spacing of the charset count too.
constexpr const char* jsonType = "application/json; charset=UTF-8";

// The engine is set up once for the suite, while each test builds its own router and server, so
// routes added by one test do not reach another.
class Routes : public testing::Test {
protected:
    // Recovery inherits this, and gtest runs it once for each suite, so a full run calls
    // InitializeEngine twice in one process.
    static void SetUpTestSuite() { zentok::InitializeEngine(); }

    // The program's routes, plus the test's own on paths the program leaves free.
    static std::shared_ptr<host::Router> routerWith(const std::function<void(host::Router&)>& extra) {
        // A fresh Watchdog for each router keeps its state from carrying over between tests.
        auto router = host::makeRouter({"http://127.0.0.1:1/", "https://example.org/r", std::chrono::seconds(10)},
                                       std::make_shared<host::Watchdog>());
        // The extra routes go in before the router is returned, hence before a server is started
        // on it.
        extra(*router);
        return router;
    }
};

struct MethodCase {
    std::string method;
    std::string target;
    std::string allow;  // the methods the path does take
};

TEST_F(Routes, WrongMethodOnAPathWithRoutesIs405AndNamesTheMethodsItTakes) {
    RunningServer server(routerWith([](host::Router&) {}));
    // The GET fallback covers paths without a route of their own, so POST /nothing-here is told
    // GET, and so is /Translate, since paths are case-sensitive. A path with its own route is left
    // out of the fallback: GET /translate is told POST alone. Methods are case-sensitive as well,
    // so "get" is refused on a path that takes GET, and the query plays no part in the match.
    const std::vector<MethodCase> cases = {
        {"GET", "/translate", "POST"},   {"GET", "/version", "POST"},       {"GET", "/latest", "POST"},
        {"PUT", "/latest", "POST"},      {"POST", "/", "GET"},              {"POST", "/index.html", "GET"},
        {"POST", "/feeddog", "GET"},     {"DELETE", "/feeddog", "GET"},     {"OPTIONS", "/", "GET"},
        {"PATCH", "/translate", "POST"}, {"POST", "/nothing-here", "GET"},  {"BREW", "/", "GET"},
        {"get", "/", "GET"},             {"GET", "/translate?x=1", "POST"}, {"POST", "/Translate", "GET"}};
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.method + " " + c.target);
        const Response res = roundTrip(server.port(), rawRequest(c.method, c.target));
        EXPECT_EQ(res.result(), http::status::method_not_allowed);
        EXPECT_EQ(res[http::field::content_type], jsonType);
        EXPECT_EQ(res[http::field::allow], c.allow);
        EXPECT_EQ(res.body(), "{\"message\":\"Method Not Allowed\"}\n");
    }
}

TEST_F(Routes, ErrorAnswersFollowPrettyToo) {
    RunningServer server(routerWith([](host::Router&) {}));
    // The bare flag without a value is enough to switch the indented form on.
    const Response res = roundTrip(server.port(), rawRequest("GET", "/translate?pretty"));
    EXPECT_EQ(res.body(), "{\n  \"message\": \"Method Not Allowed\"\n}\n");
}

// HEAD is not treated as a GET without its body: even "/", which takes GET, refuses it. The
// refusal still carries one Allow line, but no content type.
TEST_F(Routes, HeadGetsTheStatusAlone) {
    RunningServer server(routerWith([](host::Router&) {}));
    for (const char* target : {"/", "/translate", "/feeddog", "/nothing-here", "/index.html"}) {
        SCOPED_TRACE(target);
        const Response res = roundTrip(server.port(), rawRequest("HEAD", target), true);
        EXPECT_EQ(res.result(), http::status::method_not_allowed);
        EXPECT_EQ(res[http::field::content_length], "0");
        EXPECT_EQ(res.count(http::field::content_type), 0u);
        EXPECT_EQ(res.count(http::field::allow), 1u);
    }
}

TEST_F(Routes, EveryOtherGetGoesToTheFileService) {
    RunningServer server(routerWith([](host::Router&) {}));
    // Paths are matched as sent: an escaped letter is another path.
    for (const char* target : {"/nothing-here", "/translat%65", "/translate/", "/static/index.html"}) {
        // Had "/translat%65" been decoded to "/translate", the answer would be 405 with a JSON
        // body; the plain-text 404 shows that it went to the file service instead.
        SCOPED_TRACE(target);
        const Response res = roundTrip(server.port(), rawRequest("GET", target));
        EXPECT_EQ(res.result(), http::status::not_found);
        EXPECT_EQ(res[http::field::content_type], "text/plain; charset=utf-8");
        EXPECT_EQ(res.body(), "404 page not found\n");
    }
}

TEST_F(Routes, KeepAliveServesSeveralRequestsOnOneConnection) {
    RunningServer server(routerWith([](host::Router&) {}));
    // Content-Length: 0 ends the first request at its blank line, so the second can follow
    // directly in the same write.
    const std::string one = withServerPort("POST /version HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n", server.port());
    namespace asio = boost::asio;
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address_v4("127.0.0.1"), server.port()});
    // Pipelined: both requests are sent before either answer is read.
    asio::write(socket, asio::buffer(one + one));
    // Shared by both reads, because the first may pull in bytes of the second answer; a buffer
    // made inside the loop would lose them.
    boost::beast::flat_buffer buffer;
    for (int i = 0; i < 2; ++i) {
        Response res;
        http::read(socket, buffer, res);
        EXPECT_EQ(res.body(), "\"v1.1（公开测试版）\"\n");
        EXPECT_TRUE(res.keep_alive());
    }
}

TEST_F(Routes, MalformedRequestIsABadRequest) {
    RunningServer server(routerWith([](host::Router&) {}));
    // The second header line has no colon, which makes the request unparsable.
    const Response res = roundTrip(server.port(), "GET / HTTP/1.1\r\nHost 127.0.0.1\r\n\r\n");
    EXPECT_EQ(res.result(), http::status::bad_request);
}

TEST_F(Routes, ExpectContinueIsAnsweredBeforeTheBody) {
    RunningServer server(routerWith([](host::Router&) {}));
    namespace asio = boost::asio;
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address_v4("127.0.0.1"), server.port()});
    const std::string body = R"({"Word":"Rom"})";
    asio::write(socket, asio::buffer(withServerPort("POST /translate HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                                    "Expect: 100-continue\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n",
                                                    server.port())));
    boost::beast::flat_buffer buffer;
    // An interim answer has no body. It is read before the body is sent, so a server that waited
    // for the body first would leave this read hanging.
    http::response<http::empty_body> interim;
    http::read(socket, buffer, interim);
    EXPECT_EQ(interim.result(), http::status::continue_);
    asio::write(socket, asio::buffer(body));
    Response res;
    http::read(socket, buffer, res);
    EXPECT_EQ(res.result(), http::status::ok);
    // The 14 characters are {"Word":"Rom", with the comma, which shows that more fields follow
    // without fixing their content.
    EXPECT_EQ(res.body().substr(0, 14), "{\"Word\":\"Rom\",");
}

class Recovery : public Routes {
protected:
    std::shared_ptr<host::Router> failingRouter() {
        return routerWith([](host::Router& router) {
            // The return type is spelled out because a lambda that only throws would otherwise be
            // deduced to return void.
            router.add(http::verb::post, "/fail", host::answering([](const host::HttpRequest&) -> http::message_generator {
                throw std::runtime_error("handler broke");
            }));
            router.add(http::verb::post, "/fail-oddly", host::answering([](const host::HttpRequest&) -> http::message_generator {
                // An int does not derive from std::exception and has no what(), so only a
                // catch-all handler stops it.
                throw 42;
            }));
        });
    }
};

TEST_F(Recovery, AFailingHandlerIsAnswered500AndLogged) {
    RunningServer server(failingRouter());
    // Capturing starts before the request and ends once the answer is in, so the server has to log
    // before it answers for the line to be caught reliably.
    testing::internal::CaptureStdout();
    const Response res = roundTrip(server.port(), rawRequest("POST", "/fail"));
    const std::string log = testing::internal::GetCapturedStdout();

    EXPECT_EQ(res.result(), http::status::internal_server_error);
    EXPECT_EQ(res[http::field::content_type], jsonType);
    EXPECT_EQ(res.body(), "{\"message\":\"Internal Server Error\"}\n");

    const std::string prefix = "[PANIC RECOVER] handler broke ";
    // Asserted rather than expected: the steps below take back() and cut at the prefix length,
    // which needs a log at least that long.
    ASSERT_EQ(log.substr(0, prefix.size()), prefix);
    ASSERT_EQ(log.back(), '\n');
    // Drops the prefix and the closing newline. With the 30-character prefix, a log of 131
    // characters leaves a trace of 100.
    const std::string trace = log.substr(prefix.size(), log.size() - prefix.size() - 1);
    EXPECT_FALSE(trace.empty());
    // The limit holds for the trace alone, not for the whole log line.
    EXPECT_LE(trace.size(), 4096u);
}

TEST_F(Recovery, AFaultThatIsNoStandardExceptionIsNamedAsUnknown) {
    RunningServer server(failingRouter());
    testing::internal::CaptureStdout();
    // The query also shows that the recovery layer's answer follows the pretty flag.
    const Response res = roundTrip(server.port(), rawRequest("POST", "/fail-oddly?pretty"));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(res.body(), "{\n  \"message\": \"Internal Server Error\"\n}\n");
    const std::string prefix = "[PANIC RECOVER] unknown exception ";
    EXPECT_EQ(log.substr(0, prefix.size()), prefix);
}

TEST_F(Recovery, TheServerGoesOnServing) {
    RunningServer server(failingRouter());
    testing::internal::CaptureStdout();
    // Failures alternate with ordinary translations, so a fault that harmed the server would show
    // in the very next request.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(roundTrip(server.port(), rawRequest("POST", "/fail")).result(), http::status::internal_server_error);
        EXPECT_EQ(postJson(server.port(), "/translate", R"({"Word":"Rom"})").result(), http::status::ok);
    }
    // The text is dropped, but the capture must be ended: gtest allows one at a time, and a later
    // CaptureStdout would abort the run.
    testing::internal::GetCapturedStdout();
}

}  // namespace
