#include "desktop/page_socket.h"

#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket.hpp>

#include "http/connection_slots.h"
#include "http/websocket_handshake.h"

namespace zentok::host {
namespace {

namespace websocket = beast::websocket;

// The page's end of the connection. It first gives the bytes the server had
// read after the handshake (frames the page sent along with it), then reads
// the stream.
class PageStream {
public:
    using executor_type = beast::tcp_stream::executor_type;
    using next_layer_type = beast::tcp_stream;

    PageStream(beast::tcp_stream&& stream, std::string readAhead)
        : stream_(std::move(stream)), readAhead_(std::move(readAhead)) {}

    executor_type get_executor() { return stream_.get_executor(); }
    next_layer_type& next_layer() { return stream_; }

    template <class MutableBuffers, class Token>
    auto async_read_some(const MutableBuffers& buffers, Token&& token) {
        return asio::async_initiate<Token, void(beast::error_code, std::size_t)>(
            [this](auto handler, const MutableBuffers& buffers) {
                if (unread_ == readAhead_.size()) return stream_.async_read_some(buffers, std::move(handler));
                const std::size_t n = asio::buffer_copy(buffers, asio::buffer(readAhead_) + unread_);
                unread_ += n;
                asio::post(stream_.get_executor(), beast::bind_front_handler(std::move(handler), beast::error_code(), n));
            },
            token, buffers);
    }
    template <class ConstBuffers, class Token>
    auto async_write_some(const ConstBuffers& buffers, Token&& token) {
        return stream_.async_write_some(buffers, std::forward<Token>(token));
    }

private:
    beast::tcp_stream stream_;
    std::string readAhead_;
    std::size_t unread_ = 0;
};

// After the close frames have crossed, or after a protocol error, the
// websocket layer would by default wait for the peer to close its side of
// the TCP connection before the read reports the end; a peer that never does
// would keep the loss from the watchdog. The server may close at once, so it does.
template <class Handler>
void async_teardown(beast::role_type, PageStream& stream, Handler&& handler) {
    beast::error_code ignored;
    stream.next_layer().socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream.next_layer().socket().close(ignored);
    asio::post(stream.get_executor(), beast::bind_front_handler(std::forward<Handler>(handler), beast::error_code()));
}

// One page socket: its first message tells the watchdog a page is there, and
// every later one that it is still there; its end, that the page is gone. A
// socket that has said nothing is no page yet: a client that opens one and
// leaves at once (no page does) must not set the watchdog counting down.
// While the page speaks, the socket keeps its connection slot: a crowd of
// idle connections must not close the page and so end the program.
class PageSession : public std::enable_shared_from_this<PageSession> {
public:
    PageSession(TakenConnection connection, std::shared_ptr<Watchdog> watchdog)
        : ws_(PageStream(std::move(connection.stream), std::move(connection.readAhead))),
          slot_(std::move(connection.slot)), watchdog_(std::move(watchdog)),
          messageLimit_(connection.limits.pageMessageBytes), silence_(connection.limits.pageSilence) {
        // The page sends "OK" every second, nothing else: no compression
        // (a small message could inflate to gigabytes), a small message
        // bound (1009 past it), and a socket quiet for much longer than a
        // second is no page and is closed.
        ws_.read_message_max(connection.limits.pageMessageBytes);
        ws_.set_option(websocket::stream_base::timeout{connection.limits.requestArrival,
                                                       connection.limits.pageSilence, false});
    }

    void start(HttpRequest handshake) {
        handshake_ = std::move(handshake);
        slot_->onEviction([weak = weak_from_this(), executor = ws_.get_executor()] {
            asio::post(executor, [weak] {
                if (auto self = weak.lock()) beast::get_lowest_layer(self->ws_).close();
            });
        });
        slot_->busy();
        ws_.async_accept(handshake_, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return;  // the peer left during the handshake: no page was there
            self->read();
        });
    }

    ~PageSession() {
        if (opened_) watchdog_->pageClosed();
    }

private:
    // Pings and close frames are answered inside the read; a close, the
    // silence limit or any failure ends the reading with an error.
    void read() {
        slot_->idle();
        ws_.async_read_some(buffer_, messageLimit_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->end();
            if (self->atMessageStart_) self->spoke();
            self->atMessageStart_ = self->ws_.is_message_done();
            self->buffer_.clear();
            self->read();
        });
    }

    void spoke() {
        slot_->alive(silence_);
        if (opened_) return watchdog_->pageSpoke();
        opened_ = true;
        watchdog_->pageOpened();
    }

    void end() {
        if (opened_) watchdog_->pageClosed();
        opened_ = false;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    websocket::stream<PageStream> ws_;
    HttpRequest handshake_;
    std::shared_ptr<ConnectionSlot> slot_;
    std::shared_ptr<Watchdog> watchdog_;
    beast::flat_buffer buffer_;
    std::size_t messageLimit_;
    std::chrono::steady_clock::duration silence_;
    bool opened_ = false;
    bool atMessageStart_ = true;
};

}  // namespace

Handler pageSocketHandler(std::shared_ptr<Watchdog> watchdog) {
    return [watchdog = std::move(watchdog)](const HttpRequest& req, Connection& connection) -> HandlerResult {
        if (const auto refusal = handshakeRefusal(req, connection.localPort()))
            return handshakeRefusalAnswer(req, *refusal);
        HttpRequest handshake = normalizedHandshake(req);
        std::make_shared<PageSession>(connection.takeOver(), watchdog)->start(std::move(handshake));
        return std::nullopt;
    };
}

}  // namespace zentok::host
