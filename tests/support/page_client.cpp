/*
 * Plays the page's side of the WebSocket connection with Beast. The constructor connects and
 * completes the handshake, so an object that exists has had an open socket; after that the calls
 * block, except that pingIsAnswered runs the io context itself to have a time limit. That call
 * also ends the connection, so it has to be the last use of a client.
 */
#include "page_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

namespace zentok::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// The stream uses the io context, so io is declared first: it is built before ws and destroyed
// after it.
struct PageClient::Socket {
    asio::io_context io;
    websocket::stream<tcp::socket> ws{io};
};

PageClient::PageClient(const std::string& host, unsigned short port, const PageOptions& options, Response* handshake)
    : socket_(std::make_unique<Socket>()) {
    auto& ws = socket_->ws;
    asio::connect(ws.next_layer(), tcp::resolver(socket_->io).resolve(host, std::to_string(port)));
    if (options.offerDeflate) {
        websocket::permessage_deflate deflate;
        deflate.client_enable = true;
        ws.set_option(deflate);
    }
    if (!options.origin.empty()) {
        ws.set_option(websocket::stream_base::decorator(
            [origin = options.origin](websocket::request_type& req) { req.set(http::field::origin, origin); }));
    }
    // Beast stores the server's answer even when it refuses the upgrade and the handshake throws,
    // so a caller who passed a response can still inspect it.
    Response ignored;
    ws.handshake(handshake ? *handshake : ignored, host + ":" + std::to_string(port), "/feeddog");
}

// Defined here, where Socket is a complete type, as unique_ptr needs to delete it.
PageClient::~PageClient() = default;

void PageClient::send(const std::string& text) {
    socket_->ws.write(asio::buffer(text));
}

void PageClient::ping(const std::string& payload) {
    socket_->ws.ping(websocket::ping_data(payload.c_str()));
}

bool PageClient::read() {
    beast::flat_buffer buffer;
    beast::error_code ec;
    socket_->ws.read(buffer, ec);
    return !ec;
}

// Meaningful once a read has failed because the server's close frame arrived.
PageClient::CloseCode PageClient::closeCode() const {
    return static_cast<CloseCode>(socket_->ws.reason().code);
}

bool PageClient::pingIsAnswered(const std::string& payload, std::chrono::steady_clock::duration patience) {
    auto& ws = socket_->ws;
    bool pong = false;
    ws.control_callback([&](websocket::frame_type kind, beast::string_view) {
        if (kind == websocket::frame_type::pong) pong = true;
    });
    ping(payload);
    // The pong is taken in while a read waits; the server sends nothing else.
    beast::flat_buffer buffer;
    // The handler does nothing, since the control callback is what records the pong.
    ws.async_read(buffer, [](beast::error_code, std::size_t) {});
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Each turn runs for 50 ms at most, so the deadline is checked even when nothing arrives.
    while (!pong && std::chrono::steady_clock::now() < deadline)
        socket_->io.run_one_for(std::chrono::milliseconds(50));
    drop();
    // The pending read refers to the local buffer, so it must complete before this function
    // returns.
    socket_->io.run();  // lets the cancelled read finish
    ws.control_callback();
    return pong;
}

void PageClient::close(CloseCode code) {
    socket_->ws.close(code);
}

// Closes the TCP socket with no close frame, unlike close(), which performs the closing handshake.
void PageClient::drop() {
    beast::error_code ignored;
    socket_->ws.next_layer().close(ignored);
}

}  // namespace zentok::test
