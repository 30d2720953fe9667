#pragma once
// A loopback HTTP server that hands every request to one handler, and a
// client that sends raw request bytes and reads the answer back, so tests
// see exactly what goes over the socket.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message_generator.hpp>
#include <boost/beast/http/string_body.hpp>

namespace zentok::test {

namespace http = boost::beast::http;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

class HttpTestServer {
public:
    using Handler = std::function<http::message_generator(const Request&)>;

    explicit HttpTestServer(Handler handler);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    unsigned short port() const { return port_; }

private:
    void acceptLoop();
    void serve(boost::asio::ip::tcp::socket socket);

    Handler handler_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    std::mutex connectionsMutex_;
    std::vector<std::thread> connections_;
};

// Sends `raw` as it is and reads every answer it asks for (one per request
// in `raw`), then closes the connection.
std::vector<Response> sendAndRead(unsigned short port, std::string_view raw, std::size_t answers = 1);

// GET `target` with the given extra header lines ("Name: value").
Response get(unsigned short port, std::string_view target, const std::vector<std::string>& headerLines = {});

}  // namespace zentok::test
