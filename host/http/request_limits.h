#pragma once
// Every bound the server puts on what one client may send or hold, in one
// place. The page sends one short name per request and GETs of short paths;
// the bounds leave it far more room than that and keep one hostile client
// from holding much memory or a thread for long.
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace zentok::host {

// The largest body a JSON API route reads (413 above it). A name is a few
// hundred bytes at most, and a /translate answer is about 40 times its
// request, so an answer stays within a few MB.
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
    // request, until the request is whole.
    std::chrono::steady_clock::duration requestArrival = std::chrono::seconds(30);
    // A kept-alive connection waiting for its next request.
    std::chrono::steady_clock::duration keepAliveIdle = std::chrono::seconds(60);
    // From the first byte of an answer to its last, for a reader that has stopped.
    std::chrono::steady_clock::duration answerAcceptance = std::chrono::seconds(30);
};

}  // namespace zentok::host
