#include "listening_socket.h"
#include "sockets.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace zentok::host {
namespace {

error_code lastError() { return {errno, boost::system::system_category()}; }

}  // namespace

void openListeningSocket(tcp::acceptor& acceptor, const tcp& protocol, error_code& ec) {
    // Asio opens sockets without close-on-exec; a socket opened here has it
    // from the start, so no child started meanwhile can inherit it.
    const int fd = ::socket(protocol.family(), SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        ec = lastError();
        return;
    }
    acceptor.assign(protocol, fd, ec);
    if (ec) {
        ::close(fd);
        return;
    }
    // Lets `serve --port N` start again at once on a port left in TIME_WAIT.
    acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
}

tcp::socket acceptConnection(tcp::acceptor& acceptor, asio::io_context& context, error_code& ec) {
    tcp::socket socket(context);
    int fd;
    while ((fd = ::accept4(acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC)) < 0 && errno == EINTR) {
    }
    if (fd < 0) {
        ec = lastError();
        return socket;
    }
    socket.assign(tcp::v4(), fd, ec);
    if (ec) ::close(fd);
    return socket;
}

SocketWait waitForSocket(tcp::socket& socket, bool forWriting, std::chrono::milliseconds limit) {
    pollfd p{socket.native_handle(), static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
    const int ready = ::poll(&p, 1, static_cast<int>(limit.count()));
    if (ready > 0) return SocketWait::ready;  // an error or hang-up shows in the read or write that follows
    if (ready == 0) return SocketWait::timedOut;
    return errno == EINTR ? SocketWait::ready : SocketWait::failed;
}

}  // namespace zentok::host
