#pragma once
// The accept loop and the threads that serve. Connections are served
// asynchronously by a small fixed pool of threads, however many there are;
// each connection runs on a strand of its own, within the limits of
// request_limits.h, and the connections served at once are counted.
#include <atomic>
#include <memory>

#include "http/beast.h"
#include "http/request_limits.h"
#include "http/router.h"

namespace zentok::host {

// Opens a listener on 127.0.0.1 at `port` (0: the system picks one), not
// inherited by any child process.
void listenOnLoopback(tcp::acceptor& acceptor, unsigned short port, beast::error_code& ec);

class Server {
public:
    explicit Server(std::shared_ptr<const Router> router, ConnectionLimits limits = {})
        : router_(std::move(router)), limits_(limits) {}

    // Accepts on the calling thread and serves until accepting fails for
    // good, or until stop(); then ends every connection before returning.
    beast::error_code serve(tcp::acceptor& acceptor);

    // Ends serve() from another thread. `endpoint` is the listener's
    // address, used to wake a blocked accept.
    void stop(const tcp::endpoint& endpoint);

    // The connections served at once: the configured number, or fewer when
    // the process may not open enough descriptors for them.
    static std::size_t connectionCapacity(const ConnectionLimits& limits);

private:
    std::shared_ptr<const Router> router_;
    ConnectionLimits limits_;
    std::atomic<bool> stopping_{false};
};

}  // namespace zentok::host
