#pragma once
// The client side of the page's websocket, written out by hand so that a
// test can also break it: a handshake with any headers, and masked frames of
// any kind, whole or cut short.
#include <cstdint>
#include <string>
#include <string_view>

#include "peer.h"

namespace zentok::test {

// The opening handshake for GET /feeddog, as a browser on the served page
// sends it; `extraHeaders` lines end in "\r\n".
std::string websocketHandshake(unsigned short port, std::string_view key = "dGhlIHNhbXBsZSBub25jZQ==",
                               std::string_view origin = "same", std::string_view extraHeaders = "");

enum class Opcode : std::uint8_t { continuation = 0x0, text = 0x1, binary = 0x2, close = 0x8, ping = 0x9, pong = 0xA };

// One client frame, masked as RFC 6455 requires of clients.
std::string clientFrame(Opcode opcode, std::string_view payload, bool fin = true, bool compressed = false);

// A close frame with status 1000.
std::string clientClose();

struct ServerFrame {
    Opcode opcode;
    std::string payload;
};
// The next frame the server sends (servers never mask).
ServerFrame readServerFrame(Peer& peer);

// A raw DEFLATE stream (as permessage-deflate carries it, the final
// 00 00 FF FF left off) that inflates to `bytes` zero bytes: a literal zero,
// then copies of 258 bytes at distance 1, about 1 bit of input for 20 bytes of
// output.
std::string deflatedZeros(std::size_t bytes);

}  // namespace zentok::test
