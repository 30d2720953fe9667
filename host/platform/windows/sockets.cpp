#include "platform/internal/listening_socket.h"
#include "platform/sockets.h"

#include <winsock2.h>

#include <cstdint>

namespace zentok::host {

// Windows passes no handle to a child unless asked to (the browser launch
// asks for none), so the sockets are Asio's own.
void openListeningSocket(tcp::acceptor& acceptor, const tcp& protocol, error_code& ec) {
    acceptor.open(protocol, ec);
}

tcp::socket acceptConnection(tcp::acceptor& acceptor, const asio::any_io_executor& executor, error_code& ec) {
    return acceptor.accept(executor, ec);
}

// Windows sockets are not counted against a small per-process limit.
std::size_t descriptorLimit() { return SIZE_MAX; }
void SpareDescriptor::take() {}
void SpareDescriptor::give() {}

}  // namespace zentok::host
