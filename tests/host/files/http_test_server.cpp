/*
 * Runs a blocking HTTP server with one thread that accepts and one more for each connection, plus
 * a blocking client for it. The accept loop hands each socket to serve, which reads a request,
 * calls the handler and writes its answer until the connection ends. Connections run side by side,
 * so the handler may be called from several threads at once.
 */
#include "http_test_server.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace zentok::test {

namespace net = boost::asio;
using tcp = net::ip::tcp;

HttpTestServer::HttpTestServer(Handler handler)
    : handler_(std::move(handler)), acceptor_(io_, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0)) {
    // Port 0 above lets the system pick a free port. It is read back before the thread starts, so
    // port() never changes once the constructor is done.
    port_ = acceptor_.local_endpoint().port();
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
    // Must be set before the waker connects: otherwise the loop could take the waker for a client
    // and block in accept again.
    stopping_ = true;
    // Wakes the blocking accept; the loop sees the flag and ends.
    boost::system::error_code ignored;
    tcp::socket waker(io_);
    waker.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port_), ignored);
    acceptThread_.join();
    std::lock_guard lock(connectionsMutex_);
    // Waits for each serve to return, so a client that keeps its connection open and idle must
    // close it before the server is destroyed.
    for (std::thread& t : connections_) t.join();
}

void HttpTestServer::acceptLoop() {
    while (true) {
        boost::system::error_code ec;
        tcp::socket socket(io_);
        acceptor_.accept(socket, ec);
        if (stopping_ || ec) return;
        std::lock_guard lock(connectionsMutex_);
        connections_.emplace_back([this, s = std::move(socket)]() mutable { serve(std::move(s)); });
    }
}

void HttpTestServer::serve(tcp::socket socket) {
    // Lives as long as the connection: a read may take in the start of the next pipelined request,
    // which the next round needs.
    boost::beast::flat_buffer buffer;
    while (true) {
        boost::system::error_code ec;
        Request req;
        http::read(socket, buffer, req, ec);
        if (ec) return;
        http::message_generator answer = handler_(req);
        // Asked before the write, which moves the answer away.
        const bool keepAlive = answer.keep_alive();
        boost::beast::write(socket, std::move(answer), ec);
        if (ec || !keepAlive) return;
    }
}

std::vector<Response> sendAndRead(unsigned short port, std::string_view raw, std::size_t answers) {
    net::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    net::write(socket, net::buffer(raw.data(), raw.size()));
    boost::beast::flat_buffer buffer;
    std::vector<Response> responses;
    for (std::size_t i = 0; i < answers; ++i) {
        // A parser takes one message only, so each answer gets a new one, while the buffer carries
        // over.
        http::response_parser<http::string_body> parser;
        parser.body_limit(64 * 1024 * 1024);
        http::read(socket, buffer, parser);
        responses.push_back(parser.release());
    }
    return responses;
}

Response get(unsigned short port, std::string_view target, const std::vector<std::string>& headerLines) {
    std::string raw = "GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const std::string& line : headerLines) raw += line + "\r\n";
    // Makes the server's side end after this answer, so its thread can be joined.
    raw += "Connection: close\r\n\r\n";
    return sendAndRead(port, raw).front();
}

}  // namespace zentok::test
