#include "listening_socket.h"
#include "sockets.h"

#include <winsock2.h>

namespace zentok::host {

// Windows passes no handle to a child unless asked to (the browser launch
// asks for none), so the sockets are Asio's own.
void openListeningSocket(tcp::acceptor& acceptor, const tcp& protocol, error_code& ec) {
    acceptor.open(protocol, ec);
}

tcp::socket acceptConnection(tcp::acceptor& acceptor, asio::io_context& context, error_code& ec) {
    return acceptor.accept(context, ec);
}

SocketWait waitForSocket(tcp::socket& socket, bool forWriting, std::chrono::milliseconds limit) {
    WSAPOLLFD p{socket.native_handle(), static_cast<SHORT>(forWriting ? POLLWRNORM : POLLRDNORM), 0};
    const int ready = WSAPoll(&p, 1, static_cast<INT>(limit.count()));
    if (ready > 0) return SocketWait::ready;
    return ready == 0 ? SocketWait::timedOut : SocketWait::failed;
}

}  // namespace zentok::host
