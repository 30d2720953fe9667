/*
 * Builds a listener in steps that each need the one before; the first error ends it and stays in
 * ec.
 */
#include "platform/sockets.h"

#include "platform/internal/listening_socket.h"

namespace zentok::host {

void openListener(tcp::acceptor& acceptor, const tcp::endpoint& endpoint, error_code& ec) {
    openListeningSocket(acceptor, endpoint.protocol(), ec);
    if (ec) return;
    acceptor.bind(endpoint, ec);
    if (ec) return;
    acceptor.listen(asio::socket_base::max_listen_connections, ec);
}

}  // namespace zentok::host
