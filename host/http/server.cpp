#include "server.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "log.h"
#include "recovery.h"
#include "connection.h"
#include "sockets.h"

namespace zentok::host {
namespace {

// Running out of descriptors or buffers passes once connections close, so
// accepting waits and tries again instead of ending the server.
bool isTemporary(const beast::error_code& ec) {
    return ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space ||
           ec == asio::error::no_memory || ec == asio::error::connection_aborted ||
           ec == asio::error::interrupted || ec == asio::error::try_again ||
           ec == std::errc::too_many_files_open_in_system;
}

// What a connection thread owns. Members are destroyed in reverse order, so
// the socket goes before the context it belongs to.
struct ConnectionJob {
    std::shared_ptr<asio::io_context> context;
    std::shared_ptr<const Router> router;
    ConnectionLimits limits;
    tcp::socket socket;

    // Nothing thrown while one connection is served may end the others:
    // the fault is logged and this connection alone ends.
    void operator()() {
        try {
            serveConnection(std::move(socket), *router, limits);
        } catch (...) {
            logRecord(LogLevel::error, "serving a connection: " + currentExceptionText());
        }
    }
};

}  // namespace

void listenOnLoopback(tcp::acceptor& acceptor, unsigned short port, beast::error_code& ec) {
    openListener(acceptor, tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), port), ec);
}

beast::error_code Server::serve(tcp::acceptor& acceptor) {
    auto backoff = std::chrono::milliseconds(5);
    for (;;) {
        beast::error_code ec;
        tcp::socket socket = acceptConnection(acceptor, *connectionContext_, ec);
        if (stopping_) return {};
        if (ec) {
            if (!isTemporary(ec)) return ec;
            logRecord(LogLevel::error, "accept: " + ec.message() + "; retrying");
            std::this_thread::sleep_for(backoff);
            backoff = std::min(backoff * 2, std::chrono::milliseconds(1000));
            continue;
        }
        backoff = std::chrono::milliseconds(5);
        try {
            std::thread(ConnectionJob{connectionContext_, router_, limits_, std::move(socket)}).detach();
        } catch (const std::system_error& e) {
            // No thread to serve it: the client sees the connection close.
            logRecord(LogLevel::error, std::string("starting a connection thread: ") + e.what());
        }
    }
}

void Server::stop(const tcp::endpoint& endpoint) {
    stopping_ = true;
    asio::io_context io;
    tcp::socket wake(io);
    beast::error_code ignored;
    wake.connect(endpoint, ignored);
}

}  // namespace zentok::host
