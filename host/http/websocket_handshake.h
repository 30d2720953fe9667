#pragma once
// Checking a websocket opening handshake before accepting it.
#include <optional>

#include "http/beast.h"

namespace zentok::host {

// The status that refuses `req` (400 for a request that is not a websocket
// handshake, 403 for one from a page of another origin than the server's own
// on `port`), or nothing when the handshake may go ahead. Checks run in a fixed order, so a request with
// several faults always gets the same answer.
std::optional<http::status> handshakeRefusal(const HttpRequest& req, unsigned short port);

// The plain-text refusal: the reason phrase and a line feed, and the version
// this server speaks.
http::message_generator handshakeRefusalAnswer(const HttpRequest& req, http::status status);

// A copy of an accepted handshake in the one form the websocket layer expects
// (HTTP/1.1, single-token Connection, Upgrade and version headers), so that
// it never refuses what the checks above let through.
HttpRequest normalizedHandshake(const HttpRequest& req);

}  // namespace zentok::host
