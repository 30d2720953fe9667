#pragma once
// The accept loop: every connection is served on a thread of its own, so a
// slow request (an update check, a websocket held for the page's life) holds
// nobody else up.
#include <atomic>
#include <memory>

#include "beast.h"
#include "request_limits.h"
#include "router.h"

namespace zentok::host {

// Opens a listener on 127.0.0.1 at `port` (0: the system picks one), not
// inherited by any child process.
void listenOnLoopback(tcp::acceptor& acceptor, unsigned short port, beast::error_code& ec);

class Server {
public:
    explicit Server(std::shared_ptr<const Router> router, ConnectionLimits limits = {})
        : router_(std::move(router)), limits_(limits), connectionContext_(std::make_shared<asio::io_context>()) {}

    // Returns only when accepting fails for good, or after stop().
    beast::error_code serve(tcp::acceptor& acceptor);

    // Ends serve() from another thread; connections already accepted go on.
    // `endpoint` is the listener's address, used to wake a blocked accept.
    void stop(const tcp::endpoint& endpoint);

private:
    std::shared_ptr<const Router> router_;
    ConnectionLimits limits_;
    // Accepted sockets belong to this context, which every connection thread
    // keeps alive: a socket must never outlive its context, and connection
    // threads may outlive the Server and its listener.
    std::shared_ptr<asio::io_context> connectionContext_;
    std::atomic<bool> stopping_{false};
};

}  // namespace zentok::host
