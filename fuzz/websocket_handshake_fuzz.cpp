// The /feeddog handshake on any request, then any frames. A refusal is the
// plain-text 400 or 403; a request the checks let through must be accepted by
// the websocket layer (the checks promise that), and the frames that follow
// are read as the handler reads them, uncompressed and with its message
// bound, until they run out.
#include <cstddef>
#include <cstdint>

#include <boost/asio/io_context.hpp>
#include <boost/beast/_experimental/test/stream.hpp>
#include <boost/beast/websocket.hpp>

#include "fuzz_check.h"
#include "http_bytes.h"
#include "request_bytes.h"
#include "request_limits.h"
#include "websocket_handshake.h"

namespace {

using namespace zentok::fuzz;
namespace websocket = beast::websocket;

// Enough to read past any frame header; a message that inflates further is
// cut short here only to keep each run quick.
constexpr std::size_t kReadLimit = 16 << 20;

void checkRefusal(const Request& req, http::status status) {
    FUZZ_CHECK(status == http::status::bad_request || status == http::status::forbidden, "refused with 400 or 403");
    const auto res =
        parseResponse(serialize(zentok::host::handshakeRefusalAnswer(req, status)), req.method() == http::verb::head);
    FUZZ_CHECK(res && res->result() == status, "the refusal carries its status");
    FUZZ_CHECK((*res)["Sec-Websocket-Version"] == "13", "the refusal names the version spoken here");
    if (req.method() != http::verb::head)
        FUZZ_CHECK(res->body() == std::string(http::obsolete_reason(status)) + "\n", "the reason phrase and a line feed");
}

void readFrames(const Request& req, std::string_view frames) {
    boost::asio::io_context io;
    beast::test::stream page(io);
    websocket::stream<beast::test::stream> ws(io);
    ws.next_layer().connect(page);

    ws.read_message_max(zentok::host::ConnectionLimits{}.pageMessageBytes);

    beast::error_code ec;
    ws.accept(zentok::host::normalizedHandshake(req), ec);
    FUZZ_CHECK(!ec, "a handshake the checks let through is accepted");

    ws.next_layer().append(frames);
    page.close();  // the page has said all it will say
    beast::flat_buffer discard;
    for (std::size_t total = 0; total < kReadLimit;) {
        total += ws.read_some(discard, 4096, ec);
        if (ec) break;
        discard.clear();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t used = 0;
    auto req = parseRequest(bytes, &used);
    if (!req) return 0;
    if (const auto refusal = zentok::host::handshakeRefusal(*req, kServerPort)) {
        checkRefusal(*req, *refusal);
        return 0;
    }
    readFrames(*req, bytes.substr(used));
    return 0;
}
