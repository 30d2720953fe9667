#include "http/server.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/strand.hpp>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "http/connection.h"
#include "http/connection_slots.h"
#include "http/recovery.h"
#include "http/request_refusals.h"
#include "platform/log.h"
#include "platform/sockets.h"

namespace zentok::host {
namespace {

// Descriptors kept free of connections, for the listener, the spare, the
// event loop, the update check and the standard streams.
constexpr std::size_t descriptorHeadroom = 64;

// How long a newcomer may wait for the closings that make room for it.
constexpr std::chrono::milliseconds admissionPatience{500};

bool isOutOfDescriptors(const beast::error_code& ec) {
    return ec == asio::error::no_descriptors || ec == std::errc::too_many_files_open_in_system;
}

// Running out of buffers or memory passes once connections close, so
// accepting waits and tries again instead of ending the server.
bool isTemporary(const beast::error_code& ec) {
    return isOutOfDescriptors(ec) || ec == asio::error::no_buffer_space || ec == asio::error::no_memory ||
           ec == asio::error::connection_aborted || ec == asio::error::interrupted || ec == asio::error::try_again;
}

// A thread of the pool. Nothing thrown while one connection is served may
// end the others: the fault is logged, that connection's handler (and with
// it the connection) is dropped, and the thread goes on.
void runPoolThread(asio::io_context& io) {
    for (;;) {
        try {
            io.run();
            return;
        } catch (...) {
            logRecord(LogLevel::error, "serving a connection: " + currentExceptionText());
        }
    }
}

// Every place is taken by a busy connection: the newcomer hears so at once.
// A fresh connection's send buffer is empty, so the short answer goes out
// without waiting.
void refuseBusy(tcp::socket& socket) {
    beast::error_code ec;
    socket.non_blocking(true, ec);
    const std::string answer = refusalAnswer(http::status::service_unavailable);
    socket.write_some(asio::buffer(answer), ec);
    socket.shutdown(tcp::socket::shutdown_send, ec);
    socket.close(ec);
}

}  // namespace

void listenOnLoopback(tcp::acceptor& acceptor, unsigned short port, beast::error_code& ec) {
    openListener(acceptor, tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), port), ec);
}

std::size_t Server::connectionCapacity(const ConnectionLimits& limits) {
    // Connections may pass the capacity by the slack while the idlest close.
    const std::size_t descriptors = descriptorLimit();
    const std::size_t reserved = descriptorHeadroom + ConnectionSlots::evictionSlack;
    const std::size_t room = descriptors > 2 * reserved ? descriptors - reserved : descriptors / 4;
    return std::max<std::size_t>(1, std::min(limits.connections, room));
}

beast::error_code Server::serve(tcp::acceptor& acceptor) {
    asio::io_context io(static_cast<int>(limits_.serverThreads));
    auto work = asio::make_work_guard(io);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < limits_.serverThreads; ++i) pool.emplace_back([&io] { runPoolThread(io); });
    // Declared after `io`, and so gone before it: work still queued at the
    // end holds connections of `io`.
    asio::io_context longWork(static_cast<int>(limits_.longWorkThreads));
    auto longWorkGuard = asio::make_work_guard(longWork);
    std::vector<std::thread> longWorkPool;
    for (unsigned i = 0; i < std::max(1u, limits_.longWorkThreads); ++i)
        longWorkPool.emplace_back([&longWork] { runPoolThread(longWork); });

    const auto context = std::make_shared<const ServingContext>(ServingContext{
        router_, limits_, std::make_shared<AnswerBudget>(limits_.answerBytes), longWork.get_executor()});
    const auto slots = std::make_shared<ConnectionSlots>(connectionCapacity(limits_), limits_.requestStall);
    SpareDescriptor spare;

    beast::error_code failure;
    auto backoff = std::chrono::milliseconds(5);
    while (!stopping_) {
        beast::error_code ec;
        tcp::socket socket = acceptConnection(acceptor, asio::make_strand(io), ec);
        if (stopping_) break;
        if (ec && isOutOfDescriptors(ec)) {
            // The spare descriptor makes room to take the waiting connection
            // off the queue and close it; the idlest connection is closed so
            // that the next one finds room.
            spare.give();
            tcp::socket waiting = acceptConnection(acceptor, io.get_executor(), ec);
            if (!ec) refuseBusy(waiting);
            spare.take();
            if (slots->evictIdlest()) continue;
            ec = asio::error::no_descriptors;
        }
        if (ec) {
            if (!isTemporary(ec)) {
                failure = ec;
                break;
            }
            logRecord(LogLevel::error, "accept: " + ec.message() + "; retrying");
            std::this_thread::sleep_for(backoff);
            backoff = std::min(backoff * 2, std::chrono::milliseconds(1000));
            continue;
        }
        backoff = std::chrono::milliseconds(5);
        auto slot = slots->admit(admissionPatience);
        if (!slot) {
            refuseBusy(socket);
            continue;
        }
        serveConnection(std::move(socket), context, std::move(slot));
    }

    longWorkGuard.reset();
    longWork.stop();
    for (std::thread& thread : longWorkPool) thread.join();
    work.reset();
    io.stop();
    for (std::thread& thread : pool) thread.join();
    return failure;
}

void Server::stop(const tcp::endpoint& endpoint) {
    stopping_ = true;
    asio::io_context io;
    tcp::socket wake(io);
    beast::error_code ignored;
    wake.connect(endpoint, ignored);
}

}  // namespace zentok::host
