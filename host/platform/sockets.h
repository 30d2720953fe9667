#pragma once
// What the server needs of sockets beyond Asio: descriptors that no child
// process inherits (the browser the program starts may live for hours), and
// waiting for a socket with a time limit.
#include <chrono>

#include "net.h"

namespace zentok::host {

// Opens, binds and listens on `endpoint`; the listener is not inherited.
void openListener(tcp::acceptor& acceptor, const tcp::endpoint& endpoint, error_code& ec);

// The next connection, as a socket of `context` that is not inherited.
tcp::socket acceptConnection(tcp::acceptor& acceptor, asio::io_context& context, error_code& ec);

enum class SocketWait { ready, timedOut, failed };

// Waits until the socket can be read (or written, with `forWriting`) without
// blocking, for at most `limit`.
SocketWait waitForSocket(tcp::socket& socket, bool forWriting, std::chrono::milliseconds limit);

}  // namespace zentok::host
