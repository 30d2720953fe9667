#pragma once
#include <boost/asio/ip/tcp.hpp>

namespace zentok::test {

// A loopback port that nothing listens on (it was free a moment ago).
inline unsigned short closedLoopbackPort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address_v4("127.0.0.1"), 0});
    return probe.local_endpoint().port();
}

}  // namespace zentok::test
