#pragma once
// Every bound the server puts on what one client may send or hold, and on
// what all clients together may hold, in one place. The page sends one short
// name per request and GETs of short paths, and keeps one websocket open;
// the bounds leave it far more room than that and keep hostile clients from
// holding much memory, many descriptors or the server's threads.
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace zentok::host {

// The largest body a JSON API route reads (413 above it). A name is a few
// hundred bytes at most. A /translate answer can be 66 times its request
// (each "<" of the word becomes "\u003c" in eleven copies), so answers held
// at once are bounded as a whole (answerBytes below).
inline constexpr std::uint64_t apiBodyLimit = 64 * 1024;

// The request line and header fields together (431 above it). Far more than
// a browser sends to a loopback page, cookies included, and below the 64 KiB
// that one field of Beast's field store can hold, so no field can reach that.
inline constexpr std::uint32_t headerLimit = 32 * 1024;

// The request target (414 above it): the page's paths are short, and every
// redirect's location, built from the target, stays far below the field bound.
inline constexpr std::size_t targetLimit = 8 * 1024;

struct ConnectionLimits {
    std::uint32_t headerBytes = headerLimit;
    std::uint64_t bodyBytes = apiBodyLimit;
    std::size_t targetBytes = targetLimit;
    // From the connection's start, or from the first byte of a later
    // request, until the request is whole; also a websocket's handshake.
    std::chrono::steady_clock::duration requestArrival = std::chrono::seconds(30);
    // A kept-alive connection waiting for its next request.
    std::chrono::steady_clock::duration keepAliveIdle = std::chrono::seconds(60);
    // From the first byte of an answer to its last, for a reader that has stopped.
    std::chrono::steady_clock::duration answerAcceptance = std::chrono::seconds(30);
    // The page's websocket with nothing received: the page sends a message
    // every second, so only a socket that is no page stays this long quiet.
    std::chrono::steady_clock::duration pageSilence = std::chrono::seconds(30);
    // Connections served at once (a browser opens six per host). Past it the
    // connection idle longest is closed to make room (with none idle, one
    // whose request has been arriving past requestStall); while closings are
    // under way up to 64 more are let in, and past those a newcomer waits
    // half a second for room, then is answered 503 (connection_slots.h). Never more than the
    // process's descriptors allow (server.cpp).
    std::size_t connections = 512;
    // Bytes of answers built in memory and not yet written, over all
    // connections, past the one small answer (64 KiB) that each connection may
    // hold: an answer that would pass it is replaced by a 503.
    std::size_t answerBytes = 64 * 1024 * 1024;
    // A message on the page's websocket (closed with 1009 above it): the
    // page sends "OK".
    std::size_t pageMessageBytes = 256;
    // The threads that serve every connection: a small fixed pool, whatever
    // the number of clients.
    unsigned serverThreads = 4;
    // A request whose body is larger than this has its answer's work (the
    // engine's, which grows with the body) done on threads of its own
    // (longWorkThreads), in turn, so that it never holds a serving thread; a
    // smaller one is answered on the serving thread, at a cost bounded by
    // its size. The page's /translate of one name sends far less.
    std::size_t shortWorkBytes = 1024;
    unsigned longWorkThreads = 2;
    // A request still arriving this long after its first byte (a client on
    // the same machine sends one in moments): its connection may be closed
    // to make room when every place is taken and none is idle.
    std::chrono::steady_clock::duration requestStall = std::chrono::seconds(5);
};

}  // namespace zentok::host
