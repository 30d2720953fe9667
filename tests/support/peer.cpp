/*
 * Talks to a server over a blocking IPv4 loopback socket and hands out the received bytes in the
 * portions a test asks for. The read methods use up pending_ first and call receive when it runs
 * short, so bytes that arrive early stay there for a later read. Each fixes one deadline on entry
 * and shares it among its receive calls, so a server that trickles bytes cannot stretch the limit.
 * The free functions at the end build the JSON and the request text to send.
 */
#include "peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <boost/beast/http/parser.hpp>

namespace zentok::test {
namespace http = boost::beast::http;

namespace {

std::runtime_error socketError(const char* what) { return std::runtime_error(std::string(what) + ": " + std::strerror(errno)); }

}  // namespace

Peer::Peer(unsigned short port) {
    // Close-on-exec keeps a child process started by the test from inheriting the socket, which
    // would hold the connection open after this side closes it.
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) throw socketError("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // The message is built before close(), which may overwrite the errno it reads.
        const auto error = socketError("connect");
        close(fd_);
        throw error;
    }
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
Peer::Peer(Peer&& other) noexcept : fd_(std::exchange(other.fd_, -1)), pending_(std::move(other.pending_)) {}

Peer::~Peer() {
    if (fd_ >= 0) close(fd_);
}

bool Peer::trySend(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into EPIPE; otherwise SIGPIPE would
        // end the whole test program. One call may take only part of the bytes, hence the loop.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EPIPE || errno == ECONNRESET)) return false;
        if (sent < 0) throw socketError("send");
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void Peer::send(std::string_view bytes) {
    if (!trySend(bytes)) throw std::runtime_error("the server closed the connection while we were sending");
}

void Peer::shutdownWrite() { ::shutdown(fd_, SHUT_WR); }

void Peer::reset() {
    // Linger switched on with a time of zero makes close() discard unsent data and send RST.
    linger hard{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    close(fd_);
    fd_ = -1;
}

std::string Peer::receive(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Recomputed on each pass, so interrupted or empty polls use up the same limit. Less than
        // a whole millisecond rounds down to 0 and counts as out of time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("no answer in time");
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) throw socketError("poll");
        if (ready == 0) continue;
        char chunk[65536];
        const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR) continue;
        // A reset is reported like an orderly end: callers see "" in both cases, and never for
        // received data, which is at least one byte long.
        if (got < 0 && errno == ECONNRESET) return {};
        if (got < 0) throw socketError("recv");
        return std::string(chunk, static_cast<std::size_t>(got));
    }
}

Response Peer::readResponse(std::chrono::steady_clock::duration limit, bool headRequest) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    http::response_parser<http::string_body> parser;
    parser.body_limit(boost::none);
    parser.eager(true);
    // The answer to a HEAD request may announce a Content-Length but carries no body; without this
    // the parser would wait for bytes that never come.
    parser.skip(headRequest);
    for (;;) {
        if (!pending_.empty()) {
            boost::beast::error_code ec;
            const std::size_t used = parser.put(boost::asio::buffer(pending_), ec);
            // need_more only says that the parser wants further input; what it left unused stays
            // in pending_ and is offered again with the next bytes.
            if (ec && ec != http::error::need_more) throw std::runtime_error("malformed answer: " + ec.message());
            pending_.erase(0, used);
            if (parser.is_done()) return parser.release();
            // The parser may stop after part of the input, so the rest is offered again before
            // waiting on the socket.
            if (used > 0 && !pending_.empty()) continue;
        }
        std::string more = receive(deadline);
        if (more.empty()) {
            // An answer without a length ends where the connection does.
            boost::beast::error_code ec;
            parser.put_eof(ec);
            if (!ec && parser.is_done()) return parser.release();
            throw std::runtime_error("the server closed the connection before the answer was whole");
        }
        pending_ += more;
    }
}

std::string Peer::readAtLeast(std::size_t bytes, std::chrono::steady_clock::duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (pending_.size() < bytes) {
        std::string more = receive(deadline);
        if (more.empty()) throw std::runtime_error("the server closed the connection early");
        pending_ += more;
    }
    // Hands over everything buffered, which can be more than `bytes`, and leaves nothing for the
    // next read.
    return std::exchange(pending_, {});
}

std::string Peer::readExactly(std::size_t bytes, std::chrono::steady_clock::duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (pending_.size() < bytes) {
        std::string more = receive(deadline);
        if (more.empty()) throw std::runtime_error("the server closed the connection early");
        pending_ += more;
    }
    std::string head = pending_.substr(0, bytes);
    pending_.erase(0, bytes);
    return head;
}

std::string Peer::readUntilClosed(std::chrono::steady_clock::duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string all = std::move(pending_);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    pending_.clear();
    for (std::string more; !(more = receive(deadline)).empty();) all += more;
    return all;
}

bool Peer::closedWithin(std::chrono::steady_clock::duration limit) {
    // A timeout reaches here as the exception from receive. What had arrived by then is gone, so a
    // later read starts with newer bytes.
    try {
        readUntilClosed(limit);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string translateRequest(unsigned short port, std::string_view word, bool keepAlive) {
    // The length is taken after escaping and in bytes: the word hi gives {"Word":"hi"} and
    // Content-Length 13.
    const std::string body = "{\"Word\":" + jsonString(word) + "}";
    return "POST /translate HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + (keepAlive ? "" : "Connection: close\r\n") + "\r\n" + body;
}

}  // namespace zentok::test
