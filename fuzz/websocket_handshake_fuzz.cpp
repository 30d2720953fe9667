// The /feeddog handshake on any request, then any frames, read by the
// server's own connection code and checked as the page socket's handler
// checks it. A refusal is the plain-text 400 or 403; a request the checks let
// through is handed over with the bytes that follow it, and must be accepted
// by the websocket layer (the checks promise that); those bytes are then read
// as the handler reads frames, uncompressed and with its message bound, until
// they run out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/beast/_experimental/test/stream.hpp>
#include <boost/beast/websocket.hpp>

#include "fuzz_check.h"
#include "http/request_limits.h"
#include "http/router.h"
#include "http/websocket_handshake.h"
#include "http_bytes.h"
#include "request_bytes.h"

namespace {

using namespace zentok::fuzz;
namespace websocket = beast::websocket;

// Enough to read past any frame header; a message that inflates further is
// cut short here only to keep each run quick.
constexpr std::size_t kReadLimit = 16 << 20;

struct Handshakes {
    std::vector<http::status> refused;
    std::optional<Request> accepted;  // in the form the websocket layer is given
};

// GET /feeddog, checked and taken over as the page socket's handler does.
std::shared_ptr<const zentok::host::Router> handshakeRouter(Handshakes& handshakes) {
    auto router = std::make_shared<zentok::host::Router>();
    router->add(http::verb::get, "/feeddog",
                [&handshakes](const Request& req, zentok::host::Connection& connection) -> zentok::host::HandlerResult {
                    checkWithinLimits(req);
                    if (const auto refusal = zentok::host::handshakeRefusal(req, connection.localPort())) {
                        handshakes.refused.push_back(*refusal);
                        return zentok::host::handshakeRefusalAnswer(req, *refusal);
                    }
                    handshakes.accepted = zentok::host::normalizedHandshake(req);
                    connection.takeOver();
                    return std::nullopt;
                });
    return router;
}

void checkRefusal(const Response& res, http::status status) {
    FUZZ_CHECK(status == http::status::bad_request || status == http::status::forbidden, "refused with 400 or 403");
    FUZZ_CHECK(res.result() == status, "the refusal carries its status");
    FUZZ_CHECK(res["Sec-Websocket-Version"] == "13", "the refusal names the version spoken here");
    FUZZ_CHECK(res.body() == std::string(http::obsolete_reason(status)) + "\n", "the reason phrase and a line feed");
}

void readFrames(const Request& handshake, const std::string& frames) {
    boost::asio::io_context io;
    beast::test::stream page(io);
    websocket::stream<beast::test::stream> ws(io);
    ws.next_layer().connect(page);

    ws.read_message_max(zentok::host::ConnectionLimits{}.pageMessageBytes);

    beast::error_code ec;
    ws.accept(handshake, ec);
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
    Handshakes handshakes;
    const Served served = serveBytes(bytes, handshakeRouter(handshakes));

    // The router's 405s come in between; the handler's refusals are the rest.
    std::size_t refusal = 0;
    for (const Response& res : served.answers) {
        if (res.result() == http::status::method_not_allowed) continue;
        FUZZ_CHECK(refusal < handshakes.refused.size(), "every answer but a 405 is a handshake's refusal");
        checkRefusal(res, handshakes.refused[refusal++]);
    }
    FUZZ_CHECK(refusal == handshakes.refused.size(), "every refused handshake is answered");
    FUZZ_CHECK(served.handover.has_value() == handshakes.accepted.has_value(),
               "an accepted handshake takes the connection over, and only one");
    if (served.handover) readFrames(*handshakes.accepted, served.handover->readAhead + served.handover->unread);
    return 0;
}
