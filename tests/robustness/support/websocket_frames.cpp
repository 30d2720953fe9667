/*
 * Builds, as plain strings, the bytes a WebSocket client puts on the wire: an HTTP upgrade request
 * first, then masked frames. Nothing is sent or validated, so a caller can pass a bad key, a
 * foreign origin or an odd opcode and get it encoded as given.
 */
#include "websocket_frames.h"

namespace zentok::test {

std::string websocketHandshake(unsigned short port, std::string_view key, std::string_view origin,
                               std::string_view extraHeaders) {
    const std::string host = "127.0.0.1:" + std::to_string(port);
    std::string request = "GET /feeddog HTTP/1.1\r\nHost: " + host +
                          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                          "Sec-WebSocket-Key: " + std::string(key) + "\r\n";
    // The word "same" stands for the server's own origin, built from the same host and port as the
    // Host line; an empty origin leaves the header out.
    if (origin == "same") {
        request += "Origin: http://" + host + "\r\n";
    } else if (!origin.empty()) {
        request += "Origin: " + std::string(origin) + "\r\n";
    }
    return request + std::string(extraHeaders) + "\r\n";
}

std::string clientFrame(Opcode opcode, std::string_view payload, bool fin, bool compressed) {
    std::string frame;
    frame += static_cast<char>((fin ? 0x80 : 0) | (compressed ? 0x40 : 0) | static_cast<std::uint8_t>(opcode));
    const std::uint64_t n = payload.size();
    // The shortest length form is used: 300 bytes give 0xFE 0x01 0x2C, high byte first.
    if (n < 126) {
        frame += static_cast<char>(0x80 | n);
    } else if (n <= 0xFFFF) {
        frame += static_cast<char>(0x80 | 126);
        frame += static_cast<char>(n >> 8);
        frame += static_cast<char>(n & 0xFF);
    } else {
        frame += static_cast<char>(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>((n >> shift) & 0xFF);
    }
    const unsigned char mask[4] = {0x37, 0xFA, 0x21, 0x3D};
    frame.append(reinterpret_cast<const char*>(mask), 4);
    // The four mask bytes repeat over the payload, so byte 4 uses mask[0] again.
    for (std::size_t i = 0; i < payload.size(); ++i) frame += static_cast<char>(payload[i] ^ mask[i % 4]);
    return frame;
}

std::string clientClose() { return clientFrame(Opcode::close, std::string_view("\x03\xE8", 2)); }

}  // namespace zentok::test
