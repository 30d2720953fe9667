/*
 * Accepts loopback connections on one background thread and handles them one after another: read a
 * request, note its target, ask the script, then send its reply or park the socket. The mutex
 * guards targets_ and stopping_, which the test's thread also uses; silent_ belongs to the
 * background thread until it is joined.
 */
#include "scripted_http_server.h"

#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>

namespace zentok::test {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

ScriptedHttpServer::ScriptedHttpServer(Script script) : script_(std::move(script)), acceptor_(io_) {
    const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), 0);
    acceptor_.open(endpoint.protocol());
    acceptor_.bind(endpoint);
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    thread_ = std::thread([this] { run(); });
}

ScriptedHttpServer::~ScriptedHttpServer() {
    {
        std::lock_guard guard(lock_);
        // Set before the wake-up connection: the other way round, run could accept it, still see
        // false and block in accept again.
        stopping_ = true;
    }
    // Wake the blocked accept with a connection of our own.
    asio::io_context io;
    tcp::socket wake(io);
    boost::system::error_code ignored;
    wake.connect(acceptor_.local_endpoint(), ignored);
    thread_.join();
}

std::string ScriptedHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> ScriptedHttpServer::targets() const {
    std::lock_guard guard(lock_);
    return targets_;
}

std::string ScriptedHttpServer::answer(int status, const std::string& body, const std::string& extraHeaders) {
    // Each line in extraHeaders must bring its own "\r\n", or it runs into the Connection header.
    return "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body;
}

void ScriptedHttpServer::run() {
    for (;;) {
        boost::system::error_code ec;
        tcp::socket socket = acceptor_.accept(ec);
        {
            std::lock_guard guard(lock_);
            if (stopping_) return;
        }
        if (ec) continue;
        boost::beast::flat_buffer buffer;
        Request request;
        http::read(socket, buffer, request, ec);
        if (ec) continue;
        {
            std::lock_guard guard(lock_);
            // Recorded before the reply goes out, so a test that has its answer finds the target
            // in targets(). The lock is released before the script runs, which may therefore call
            // targets() itself.
            targets_.emplace_back(request.target());
        }
        const std::optional<std::string> reply = script_(request);
        if (!reply) {
            // Keeping the socket stops its destructor from closing the connection, which the
            // client would notice.
            silent_.push_back(std::move(socket));
            continue;
        }
        asio::write(socket, asio::buffer(*reply), ec);
        socket.shutdown(tcp::socket::shutdown_both, ec);
    }
}

}  // namespace zentok::test
