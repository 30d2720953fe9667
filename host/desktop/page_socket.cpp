#include "page_socket.h"

#include <boost/beast/websocket.hpp>

#include "throw_on_error.h"
#include "websocket_handshake.h"

namespace zentok::host {
namespace {

namespace websocket = beast::websocket;

// The page's end of the connection. It first gives the bytes the server had
// read after the handshake (frames the page sent along with it), then reads
// the socket. After the close frames have crossed, or after a protocol
// error, the websocket layer would by default wait for the peer to close its
// side of the TCP connection before the read reports the end; a peer that
// never does would keep the loss from the watchdog, and the program alive,
// for good. The server may close at once, so it does.
class PageSocket : public tcp::socket {
public:
    PageSocket(tcp::socket&& socket, std::string readAhead)
        : tcp::socket(std::move(socket)), readAhead_(std::move(readAhead)) {}

    template <class MutableBuffers>
    std::size_t read_some(const MutableBuffers& buffers, beast::error_code& ec) {
        if (unread_ == readAhead_.size()) return tcp::socket::read_some(buffers, ec);
        ec = {};
        const std::size_t n = asio::buffer_copy(buffers, asio::buffer(readAhead_) + unread_);
        unread_ += n;
        return n;
    }
    template <class MutableBuffers>
    std::size_t read_some(const MutableBuffers& buffers) {
        return throwOnError([&](beast::error_code& ec) { return read_some(buffers, ec); });
    }

private:
    std::string readAhead_;
    std::size_t unread_ = 0;
};

void teardown(beast::role_type, PageSocket& socket, beast::error_code& ec) {
    socket.shutdown(tcp::socket::shutdown_both, ec);
    socket.close(ec);
}

void keepWatch(TakenConnection connection, const HttpRequest& handshake, Watchdog& watchdog) {
    websocket::stream<PageSocket> ws(PageSocket(std::move(connection.socket), std::move(connection.readAhead)));
    websocket::permessage_deflate deflate;
    deflate.server_enable = true;
    deflate.server_no_context_takeover = true;
    deflate.client_no_context_takeover = true;
    ws.set_option(deflate);
    // The page may stay for days and sends only "OK"; nothing it sends is
    // kept, so neither a time limit nor a size limit is needed.
    ws.set_option(websocket::stream_base::timeout{
        websocket::stream_base::none(), websocket::stream_base::none(), false});
    ws.read_message_max(0);

    beast::error_code ec;
    ws.accept(handshake, ec);
    if (ec) return;  // the peer left during the handshake: no page was there
    watchdog.pageOpened();

    // Pings and close frames are answered inside read_some; a close or any
    // failure ends the loop with an error.
    beast::flat_buffer discard;
    bool atMessageStart = true;
    for (;;) {
        ws.read_some(discard, 4096, ec);
        if (ec) break;
        if (atMessageStart) watchdog.pageSpoke();
        atMessageStart = ws.is_message_done();
        discard.clear();
    }
    watchdog.pageClosed();
    beast::error_code ignored;
    beast::get_lowest_layer(ws).close(ignored);
}

}  // namespace

Handler pageSocketHandler(std::shared_ptr<Watchdog> watchdog) {
    return [watchdog = std::move(watchdog)](const HttpRequest& req, Connection& connection) -> HandlerResult {
        if (const auto refusal = handshakeRefusal(req)) return handshakeRefusalAnswer(req, *refusal);
        keepWatch(connection.takeOver(), normalizedHandshake(req), *watchdog);
        return std::nullopt;
    };
}

}  // namespace zentok::host
