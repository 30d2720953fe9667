// The connection's own reading and answering, on a stream in memory: every
// byte the client sends is there before the server reads, so where one
// request ends and the next begins, and what a handler taking the connection
// over is given, are known exactly.
#include <gtest/gtest.h>

#include <boost/beast/_experimental/test/stream.hpp>

#include <optional>
#include <string>
#include <vector>

#include "http/in_memory_connection.h"
#include "http/router.h"

namespace {

namespace host = zentok::host;
namespace beast = boost::beast;
namespace http = beast::http;

constexpr unsigned short port = 8080;
const std::string hostLine = "Host: 127.0.0.1:8080\r\n";

// GET /echo answers its query; GET /socket takes the connection over.
std::shared_ptr<const host::Router> testRouter() {
    auto router = std::make_shared<host::Router>();
    router->add(http::verb::get, "/echo", host::answering([](const host::HttpRequest& req) -> host::Answer {
                    http::response<http::string_body> res{http::status::ok, req.version()};
                    res.keep_alive(req.keep_alive());
                    const std::string_view target = req.target();
                    res.body() = std::string(target.substr(target.find('?') + 1));
                    res.prepare_payload();
                    return res;
                }));
    router->add(http::verb::get, "/socket", [](const host::HttpRequest&, host::Connection& connection) -> host::HandlerResult {
        connection.takeOver();
        return std::nullopt;
    });
    return router;
}

// Each answer as "STATUS BODY", read as a client reads them.
std::vector<std::string> answersIn(const std::string& answered) {
    boost::asio::io_context io;
    beast::test::stream client(io);
    client.append(answered);
    client.close_remote();
    beast::flat_buffer buffer;
    std::vector<std::string> answers;
    for (;;) {
        http::response_parser<http::string_body> parser;
        beast::error_code ec;
        http::read(client, buffer, parser, ec);
        if (ec == http::error::end_of_stream) return answers;
        if (ec) {
            ADD_FAILURE() << "an answer is cut short: " << ec.message();
            return answers;
        }
        answers.push_back(std::to_string(parser.get().result_int()) + " " + parser.get().body());
    }
}

struct ExchangeCase {
    std::string what;
    std::string sent;
    std::vector<std::string> answers;
    std::optional<std::string> handedOver;  // the bytes after the request, given to the handler
};

TEST(Connection, AnswersEachRequestInTurnAndEndsWhereTheClientOrARefusalSays) {
    const std::string longFrames(40000, 'f');  // past what the server reads ahead
    const std::vector<ExchangeCase> cases = {
        {"pipelined requests", "GET /echo?1 HTTP/1.1\r\n" + hostLine + "\r\nGET /echo?2 HTTP/1.1\r\n" + hostLine + "\r\n",
         {"200 1", "200 2"}, std::nullopt},
        {"a later Connection line that closes",
         "GET /echo?1 HTTP/1.1\r\n" + hostLine + "Connection: keep-alive\r\nConnection: close\r\n\r\n" +
             "GET /echo?2 HTTP/1.1\r\n" + hostLine + "\r\n",
         {"200 1"}, std::nullopt},
        {"a refusal", "GET /echo?1 HTTP/1.1\r\nHost: example.org\r\n\r\nGET /echo?2 HTTP/1.1\r\n" + hostLine + "\r\n",
         {"403 403 Forbidden"}, std::nullopt},
        {"a client waiting to be told to go on",
         "GET /echo?1 HTTP/1.1\r\n" + hostLine + "Expect: 100-continue\r\nContent-Length: 2\r\n\r\nhi",
         {"100 ", "200 1"}, std::nullopt},
        {"a frame sent along with the handshake", "GET /socket HTTP/1.1\r\n" + hostLine + "\r\n\x81\x02OK", {},
         std::string("\x81\x02OK")},
        {"frames past the read-ahead", "GET /socket HTTP/1.1\r\n" + hostLine + "\r\n" + longFrames, {}, longFrames},
        {"a handshake after an answer",
         "GET /echo?1 HTTP/1.1\r\n" + hostLine + "\r\nGET /socket HTTP/1.1\r\n" + hostLine + "\r\nframes",
         {"200 1"}, std::string("frames")},
    };
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const host::InMemoryExchange exchange = host::exchangeInMemory(c.sent, testRouter(), port);
        EXPECT_EQ(answersIn(exchange.answered), c.answers);
        ASSERT_EQ(exchange.handover.has_value(), c.handedOver.has_value());
        if (c.handedOver) EXPECT_EQ(exchange.handover->readAhead + exchange.handover->unread, *c.handedOver);
    }
}

}  // namespace
