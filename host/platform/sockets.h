#pragma once
// What the server needs of sockets beyond Asio: descriptors that no child
// process inherits (the browser the program starts may live for hours), and
// a server's way through running out of descriptors.
#include <cstddef>

#include <boost/asio/any_io_executor.hpp>

#include "platform/net.h"

namespace zentok::host {

// Opens, binds and listens on `endpoint`; the listener is not inherited.
void openListener(tcp::acceptor& acceptor, const tcp::endpoint& endpoint, error_code& ec);

// The next connection, as a socket on `executor` that is not inherited.
tcp::socket acceptConnection(tcp::acceptor& acceptor, const asio::any_io_executor& executor, error_code& ec);

// How many descriptors the process may have open at once; the largest size_t
// where there is no such limit.
std::size_t descriptorLimit();

// One descriptor held back while the process has room, so that a server out
// of descriptors can still take a waiting connection off the queue (and
// close it) instead of being locked out until some connection ends. Not
// inherited by any child process.
class SpareDescriptor {
public:
    SpareDescriptor() { take(); }
    ~SpareDescriptor() { give(); }
    SpareDescriptor(const SpareDescriptor&) = delete;
    SpareDescriptor& operator=(const SpareDescriptor&) = delete;

    void take();  // holds one again, if it can and does not already
    void give();  // lets it go for a moment

private:
    long handle_ = -1;
};

}  // namespace zentok::host
