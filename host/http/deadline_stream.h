#pragma once
// A connection's socket read and written with a deadline: a synchronous
// stream for Beast's reads and writes that gives up with
// beast::error::timeout once the deadline has passed, so that a client that
// sends half a request or stops reading its answer holds a thread only so long.
// The socket is put in non-blocking mode; waits go through waitForSocket.
#include <algorithm>
#include <chrono>

#include "beast.h"
#include "sockets.h"
#include "throw_on_error.h"

namespace zentok::host {

class DeadlineStream {
public:
    using Clock = std::chrono::steady_clock;

    explicit DeadlineStream(tcp::socket& socket) : socket_(socket) {
        beast::error_code ignored;
        socket_.non_blocking(true, ignored);
    }

    void expiresAfter(Clock::duration limit) { deadline_ = Clock::now() + limit; }

    // Waits for the first byte of something more to read; false when none
    // comes before the deadline or the connection ends.
    bool waitForInput() { return waitUntilReady(false); }

    template <class MutableBuffers>
    std::size_t read_some(const MutableBuffers& buffers, beast::error_code& ec) {
        return transfer(false, ec, [&](beast::error_code& e) { return socket_.read_some(buffers, e); });
    }
    template <class ConstBuffers>
    std::size_t write_some(const ConstBuffers& buffers, beast::error_code& ec) {
        return transfer(true, ec, [&](beast::error_code& e) { return socket_.write_some(buffers, e); });
    }
    template <class MutableBuffers>
    std::size_t read_some(const MutableBuffers& buffers) {
        return throwOnError([&](beast::error_code& ec) { return read_some(buffers, ec); });
    }
    template <class ConstBuffers>
    std::size_t write_some(const ConstBuffers& buffers) {
        return throwOnError([&](beast::error_code& ec) { return write_some(buffers, ec); });
    }

private:
    bool waitUntilReady(bool forWriting) {
        constexpr std::chrono::milliseconds longestWait = std::chrono::minutes(1);  // fits any poll()
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0) return false;
            switch (waitForSocket(socket_, forWriting, std::min(left, longestWait))) {
            case SocketWait::ready: return true;
            case SocketWait::failed: return false;
            case SocketWait::timedOut: break;
            }
        }
    }

    template <class Operation>
    std::size_t transfer(bool forWriting, beast::error_code& ec, Operation operation) {
        for (;;) {
            // A reader that has let the deadline pass gets no more, even if
            // it has started reading again.
            if (Clock::now() >= deadline_) {
                ec = beast::error::timeout;
                return 0;
            }
            const std::size_t n = operation(ec);
            if (ec != asio::error::would_block && ec != asio::error::try_again) return n;
            if (!waitUntilReady(forWriting) && Clock::now() < deadline_) {
                ec = asio::error::connection_aborted;
                return 0;
            }
        }
    }

    tcp::socket& socket_;
    Clock::time_point deadline_ = Clock::time_point::max();
};

}  // namespace zentok::host
