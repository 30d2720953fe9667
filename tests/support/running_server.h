#pragma once
// The real server object on a loopback port of its own, for the length of a test.
#include <memory>
#include <thread>

#include "http/router.h"
#include "http/server.h"

namespace zentok::test {

class RunningServer {
public:
    explicit RunningServer(std::shared_ptr<const host::Router> router, host::ConnectionLimits limits = {});
    ~RunningServer();
    unsigned short port() const { return port_; }

private:
    boost::asio::io_context io_;
    host::tcp::acceptor acceptor_;
    host::Server server_;
    unsigned short port_ = 0;
    std::thread thread_;
};

}  // namespace zentok::test
