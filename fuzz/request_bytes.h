#pragma once
// Reading a request from raw bytes exactly as the server reads one off a
// connection: the same reader, the same limits and the same refusals.
#include <optional>
#include <string_view>

#include <boost/asio/io_context.hpp>
#include <boost/beast/_experimental/test/stream.hpp>

#include "fuzz_check.h"
#include "http_bytes.h"
#include "request_reader.h"

namespace zentok::fuzz {

// The port the seeds' Host lines name.
inline constexpr unsigned short kServerPort = 8080;

// The request the server reads from `bytes`, and how many bytes it took;
// nothing if it refuses them (with one of its edge statuses) or they run out.
inline std::optional<Request> parseRequest(std::string_view bytes, std::size_t* used = nullptr) {
    boost::asio::io_context io;
    beast::test::stream connection(io);
    beast::test::stream client(io);
    connection.connect(client);
    connection.append(bytes);
    client.close();  // the client has said all it will say
    const zentok::host::ConnectionLimits limits;
    beast::flat_buffer buffer(limits.headerBytes);
    zentok::host::RequestRead read = zentok::host::readRequest(connection, buffer, limits, kServerPort);
    if (read.refusal) {
        const int status = static_cast<int>(*read.refusal);
        // 501 is a transfer coding before chunked that this server cannot undo.
        FUZZ_CHECK(status == 400 || status == 403 || status == 413 || status == 414 || status == 431 || status == 501,
                   "a refusal is one of the edge statuses");
        const auto answer = parseResponse(zentok::host::refusalAnswer(*read.refusal));
        FUZZ_CHECK(answer && answer->result() == *read.refusal && !answer->keep_alive(),
                   "the refusal is well-formed and ends the connection");
    }
    if (!read.request) return std::nullopt;
    FUZZ_CHECK(read.request->target().size() <= limits.targetBytes, "no over-long target reaches a handler");
    FUZZ_CHECK(read.request->body().size() <= limits.bodyBytes, "no body over the limit reaches a handler");
    if (used) *used = connection.nread_bytes() - buffer.size();
    return std::move(read.request);
}

}  // namespace zentok::fuzz
