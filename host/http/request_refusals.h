#pragma once
// The requests the server refuses before any handler sees them, and with
// which status. Each refusal ends the connection: after it the stream cannot
// be trusted, or the client is not one this server serves.
#include <optional>

#include "http/beast.h"
#include "http/request_limits.h"

namespace zentok::host {

// How far a request had been read when reading failed.
enum class ReadPhase { requestLine, fields, body };

// The status for a read that failed with `ec` in `phase`, given what is left
// in `buffer`; nothing when there is nobody to answer (the peer left, went
// quiet, or the connection broke).
std::optional<http::status> readFailureRefusal(const beast::error_code& ec, const beast::flat_buffer& buffer,
                                               ReadPhase phase);

// The status that refuses a request whose header has been read, before its
// body is: framing that could hide a second request in the body (400), an
// over-long target (414), a transfer coding other than chunked (501), an HTTP/1.1 request without exactly one Host (400),
// and a Host that is not this server's own loopback address and `port`
// (403): a page of another site whose name was made to point at 127.0.0.1
// must not reach the program.
std::optional<http::status> headerRefusal(const HttpRequest& req, const ConnectionLimits& limits, unsigned short port);

// A target in absolute form ("http://127.0.0.1:PORT/translate") made the
// origin form ("/translate") that routes and the file service read; call it
// once headerRefusal has checked the authority it names.
void useOriginForm(HttpRequest& req);

// A whole answer for a refusal: the status, its reason as plain text, and
// the end of the connection.
std::string refusalAnswer(http::status status);

}  // namespace zentok::host
