#include "platform/internal/listening_socket.h"
#include "platform/sockets.h"

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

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

tcp::socket acceptConnection(tcp::acceptor& acceptor, const asio::any_io_executor& executor, error_code& ec) {
    tcp::socket socket(executor);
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

std::size_t descriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    return static_cast<std::size_t>(limit.rlim_cur);
}

void SpareDescriptor::take() {
    if (handle_ < 0) handle_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

void SpareDescriptor::give() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    handle_ = -1;
}

}  // namespace zentok::host
