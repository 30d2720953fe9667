#pragma once
// A plain client for talking to a server under test over a real socket.
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>

namespace zentok::test {

using Response = boost::beast::http::response<boost::beast::http::string_body>;

// Sends `rawRequest` on a new connection and reads one answer, the port of
// the server added to a first "Host: 127.0.0.1" line that lacks it (the
// server serves only requests that name its own address); otherwise exactly
// as given. `headRequest` tells the reader that no body follows the header.
Response roundTrip(unsigned short port, const std::string& rawRequest, bool headRequest = false);

// A request in the usual form, with Host (127.0.0.1, for roundTrip to
// complete), Content-Length and Connection: close.
std::string rawRequest(const std::string& method, const std::string& target, const std::string& contentType = "",
                       const std::string& body = "", const std::string& extraHeaders = "");

// `request` with the port added to its first, port-less "Host: 127.0.0.1".
std::string withServerPort(std::string request, unsigned short port);

// POST with a JSON body ("application/json").
Response postJson(unsigned short port, const std::string& target, const std::string& body);

}  // namespace zentok::test
