/*
 * Builds the client's half of a websocket conversation as plain byte strings and reads the
 * server's frames back through a Peer. Nothing here tracks a connection's state, so a test can
 * send the pieces in any order, cut them short or repeat them. The bit writer serves
 * deflatedZeros, whose result is meant as the payload of a frame marked compressed.
 */
#include "websocket_frames.h"

namespace zentok::test {

std::string websocketHandshake(unsigned short port, std::string_view key, std::string_view origin,
                               std::string_view extraHeaders) {
    const std::string host = "127.0.0.1:" + std::to_string(port);
    std::string request = "GET /feeddog HTTP/1.1\r\nHost: " + host +
                          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                          "Sec-WebSocket-Key: " + std::string(key) + "\r\n";
    // The word "same" stands for the origin matching the Host header, an empty value leaves the
    // header out, and anything else is sent as given.
    if (origin == "same") {
        request += "Origin: http://" + host + "\r\n";
    } else if (!origin.empty()) {
        request += "Origin: " + std::string(origin) + "\r\n";
    }
    return request + std::string(extraHeaders) + "\r\n";
}

std::string clientFrame(Opcode opcode, std::string_view payload, bool fin, bool compressed) {
    std::string frame;
    // Final flag, compression flag (RSV1) and opcode share the first byte: a whole text message
    // gives 0x81, a compressed one 0xC1.
    frame += static_cast<char>((fin ? 0x80 : 0) | (compressed ? 0x40 : 0) | static_cast<std::uint8_t>(opcode));
    const std::uint64_t n = payload.size();
    if (n < 126) {
        // The top bit announces the mask. Lengths up to 125 fit here; 126 and 127 announce 2 or 8
        // length bytes, high byte first, so 300 is sent as 126, 0x01, 0x2C.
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
    // Payload byte i is XORed with key byte i % 4: 'H' (0x48) goes out as 0x48 ^ 0x37 = 0x7F.
    for (std::size_t i = 0; i < payload.size(); ++i) frame += static_cast<char>(payload[i] ^ mask[i % 4]);
    return frame;
}

ServerFrame readServerFrame(Peer& peer) {
    const std::string head = peer.readExactly(2);
    // Only the low seven bits are length; 126 and 127 mean that the real one follows in 2 or 8
    // bytes, so 0x01, 0x2C reads as 300.
    std::uint64_t length = static_cast<unsigned char>(head[1]) & 0x7F;
    const int extra = length == 126 ? 2 : length == 127 ? 8 : 0;
    if (extra) {
        length = 0;
        for (unsigned char c : peer.readExactly(extra)) length = (length << 8) | c;
    }
    // The final and compression flags are dropped: fragments come back one by one and compressed
    // payloads as they were sent.
    return {static_cast<Opcode>(head[0] & 0x0F), peer.readExactly(length)};
}

namespace {

// Deflate writes its bits from the least significant end of each byte;
// Huffman codes go in from their most significant bit.
class BitWriter {
public:
    void bits(std::uint32_t value, int count) {  // value's low bits, low first
        for (int i = 0; i < count; ++i) put((value >> i) & 1);
    }
    void code(std::uint32_t value, int count) {  // a Huffman code, high bit first
        for (int i = count - 1; i >= 0; --i) put((value >> i) & 1);
    }
    std::string finish() {
        // A partly filled last byte goes out with its unused high bits zero, which is also the
        // padding a stored block needs after its header.
        if (used_) out_ += static_cast<char>(current_);
        return out_;
    }

private:
    void put(unsigned bit) {
        current_ |= bit << used_;
        if (++used_ == 8) {
            out_ += static_cast<char>(current_);
            current_ = 0;
            used_ = 0;
        }
    }
    std::string out_;
    unsigned current_ = 0;
    int used_ = 0;
};

}  // namespace

std::string deflatedZeros(std::size_t bytes) {
    BitWriter w;
    w.bits(0, 1);         // not the last block
    w.bits(1, 2);         // fixed Huffman codes
    w.code(0x30, 8);      // literal 0
    // The literal gives the first copy a byte to repeat, so `made` starts at 1. For 517 bytes, two
    // copies follow: 1 + 258 + 258. Each costs 13 bits.
    for (std::size_t made = 1; made + 258 <= bytes; made += 258) {
        w.code(0xC5, 8);  // length 258 (code 285)
        w.code(0, 5);     // distance 1
    }
    w.code(0, 7);         // end of block
    w.bits(0, 3);         // the empty stored block of a sync flush, whose
                          // 00 00 FF FF the receiver puts back
    return w.finish();
}

// 0x03E8 is 1000, high byte first.
std::string clientClose() { return clientFrame(Opcode::close, std::string_view("\x03\xE8", 2)); }

}  // namespace zentok::test
