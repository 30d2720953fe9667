/*
 * Composes HTTP requests as text and sends each over a connection of its own to a loopback port,
 * blocking until the answer is parsed. rawRequest leaves the port out of the Host line because it
 * does not know it; roundTrip fills it in just before writing. Network and parse errors surface as
 * exceptions.
 */
#include "http_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>

namespace zentok::test {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

std::string withServerPort(std::string request, unsigned short port) {
    const std::string portless = "\r\nHost: 127.0.0.1\r\n";
    // The match must start before the blank line that ends the header, so the same text inside a
    // body stays untouched. Subtracting 2 puts the port ahead of the line's own CRLF.
    if (const std::size_t at = request.find(portless); at != std::string::npos && at < request.find("\r\n\r\n"))
        request.insert(at + portless.size() - 2, ":" + std::to_string(port));
    return request;
}

Response roundTrip(unsigned short port, const std::string& request, bool headRequest) {
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), port));
    asio::write(socket, asio::buffer(withServerPort(request, port)));
    boost::beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(64 << 20);
    // An answer to HEAD may state a Content-Length with no body behind it; without the skip the
    // read would wait for those bytes.
    parser.skip(headRequest);
    http::read(socket, buffer, parser);
    return parser.release();
}

std::string rawRequest(const std::string& method, const std::string& target, const std::string& contentType,
                       const std::string& body, const std::string& extraHeaders) {
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!contentType.empty()) request += "Content-Type: " + contentType + "\r\n";
    // A POST with an empty body still states its length, as 0.
    if (!body.empty() || method == "POST") request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += extraHeaders;
    request += "Connection: close\r\n\r\n";
    request += body;
    return request;
}

Response postJson(unsigned short port, const std::string& target, const std::string& body) {
    return roundTrip(port, rawRequest("POST", target, "application/json", body));
}

}  // namespace zentok::test
