#pragma once
// The accept loop: every connection is served on a thread of its own, so a
// slow request (an update check, a websocket held for the page's life) holds
// nobody else up.
#include <atomic>
#include <memory>

#include "http_types.h"
#include "router.h"

namespace zentok::host {

// Opens a listener on 127.0.0.1 at `port` (0: the system picks one).
void listenOnLoopback(tcp::acceptor& acceptor, unsigned short port, beast::error_code& ec);

class Server {
public:
    explicit Server(std::shared_ptr<const Router> router) : router_(std::move(router)) {}

    // Returns only when accepting fails for good, or after stop().
    beast::error_code serve(tcp::acceptor& acceptor);

    // Ends serve() from another thread; connections already accepted go on.
    // `endpoint` is the listener's address, used to wake a blocked accept.
    void stop(const tcp::endpoint& endpoint);

private:
    std::shared_ptr<const Router> router_;
    std::atomic<bool> stopping_{false};
};

}  // namespace zentok::host
