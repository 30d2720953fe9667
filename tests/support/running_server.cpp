/*
 * Runs a host::Server on a second thread behind a loopback port that is read back once listening
 * has begun.
 */
#include "running_server.h"

#include <stdexcept>

namespace zentok::test {

RunningServer::RunningServer(std::shared_ptr<const host::Router> router, host::ConnectionLimits limits)
    : acceptor_(io_), server_(std::move(router), limits) {
    boost::beast::error_code ec;
    host::listenOnLoopback(acceptor_, 0, ec);
    if (ec) throw std::runtime_error("listen: " + ec.message());
    port_ = acceptor_.local_endpoint().port();
    // Started last, so a failed listen throws with no thread left to join.
    thread_ = std::thread([this] { server_.serve(acceptor_); });
}

RunningServer::~RunningServer() {
    // Must precede join, which waits for serve to return.
    server_.stop(acceptor_.local_endpoint());
    thread_.join();
}

}  // namespace zentok::test
