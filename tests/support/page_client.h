#pragma once
// The page's side of the /feeddog websocket, for the tests and the stand-in
// browser that play the page over a real socket. Beast's websocket client is
// compiled here once instead of in each of them: under the sanitizers it was
// a large part of their compile time.
#include <chrono>
#include <memory>
#include <string>

#include <boost/beast/websocket/rfc6455.hpp>

#include "http_client.h"

namespace zentok::test {

struct PageOptions {
    // The Origin header, as a browser sends it; none when empty.
    std::string origin;
    // Offer permessage-deflate, as browsers do.
    bool offerDeflate = false;
};

class PageClient {
public:
    using CloseCode = boost::beast::websocket::close_code;

    // Connects to `host`:`port` and opens /feeddog with Host `host`:`port`;
    // throws if either fails. `handshake`, when given, receives the server's
    // answer.
    PageClient(const std::string& host, unsigned short port, const PageOptions& options = {},
               Response* handshake = nullptr);
    ~PageClient();
    PageClient(const PageClient&) = delete;
    PageClient& operator=(const PageClient&) = delete;

    // Throws if the socket has been closed.
    void send(const std::string& text);
    void ping(const std::string& payload = "");

    // Waits for the next message: false if the socket ends instead, and then
    // closeCode() tells what the server's close frame said.
    bool read();
    CloseCode closeCode() const;

    // Pings and waits for the pong while a read is pending, as a browser's
    // socket always has one; true if it came within `patience`. The
    // connection is dropped afterwards.
    bool pingIsAnswered(const std::string& payload, std::chrono::steady_clock::duration patience);

    // Sends a close frame and waits for the server's.
    void close(CloseCode code);
    // Ends the connection without a close frame, as a browser that crashed.
    void drop();

private:
    struct Socket;
    std::unique_ptr<Socket> socket_;
};

}  // namespace zentok::test
