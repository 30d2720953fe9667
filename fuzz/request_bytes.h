#pragma once
// Raw bytes served as one connection by the server's own connection code, in
// memory: the same reading, the same limits, the same refusals and the same
// writing of answers as on a socket. What must hold whatever the handlers
// is checked here.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "http/in_memory_connection.h"
#include "http/request_limits.h"
#include "http/request_refusals.h"
#include "http/router.h"
#include "http_bytes.h"

namespace zentok::fuzz {

// The port the seeds' Host lines name.
inline constexpr unsigned short kServerPort = 8080;

struct Served {
    std::vector<Response> answers;     // every answer but an interim 100 and the refusal
    std::optional<http::status> refusal;  // the connection's own refusal, which ended it
    std::optional<zentok::host::InMemoryHandover> handover;
};

// The answers in `bytes`, in order, as a client reads them; nothing if the
// bytes are not a whole number of well-formed answers.
inline std::optional<std::vector<Response>> parseResponses(std::string_view bytes) {
    std::vector<Response> answers;
    while (!bytes.empty()) {
        http::response_parser<http::string_body> parser;
        readAsABrowser(parser);
        beast::error_code ec;
        while (!parser.is_done()) {
            const std::size_t n = parser.put(boost::asio::buffer(bytes.data(), bytes.size()), ec);
            bytes.remove_prefix(n);
            if (ec == http::error::need_more) ec = {};
            if (ec) return std::nullopt;
            if (n == 0 && !parser.is_done()) {
                // Only a body that runs to the end of the stream may end so.
                parser.put_eof(ec);
                if (ec || !parser.is_done()) return std::nullopt;
            }
        }
        answers.push_back(parser.release());
    }
    return answers;
}

// The connection's refusal answer: its status and reason, and nothing else.
inline bool isRefusal(const Response& res) {
    return res[http::field::content_type] == "text/plain; charset=utf-8" &&
           res.body() == std::to_string(res.result_int()) + " " + std::string(http::obsolete_reason(res.result()));
}

// Serves `bytes`, sent by a client that then stops sending, with `router`.
inline Served serveBytes(std::string_view bytes, std::shared_ptr<const zentok::host::Router> router) {
    zentok::host::InMemoryExchange exchange = zentok::host::exchangeInMemory(bytes, std::move(router), kServerPort);
    auto answers = parseResponses(exchange.answered);
    FUZZ_CHECK(answers.has_value(), "the server writes well-formed answers");
    Served served;
    served.handover = std::move(exchange.handover);
    for (Response& res : *answers) {
        FUZZ_CHECK(!served.refusal, "a refusal ends the connection");
        FUZZ_CHECK(served.answers.empty() || served.answers.back().keep_alive(),
                   "nothing follows an answer that ends the connection");
        if (res.result() == http::status::continue_) continue;
        if (isRefusal(res)) {
            const int status = res.result_int();
            // 501 is a transfer coding before chunked that this server cannot undo.
            FUZZ_CHECK(status == 400 || status == 403 || status == 413 || status == 414 || status == 431 || status == 501,
                       "a refusal is one of the edge statuses");
            FUZZ_CHECK(!res.keep_alive(), "the refusal ends the connection");
            served.refusal = res.result();
            continue;
        }
        served.answers.push_back(std::move(res));
    }
    FUZZ_CHECK(!(served.handover && served.refusal), "a connection taken over is not refused");
    return served;
}

// What every handler may count on, whatever the client sent.
inline void checkWithinLimits(const Request& req) {
    const zentok::host::ConnectionLimits limits;
    FUZZ_CHECK(req.target().size() <= limits.targetBytes, "no over-long target reaches a handler");
    FUZZ_CHECK(req.body().size() <= limits.bodyBytes, "no body over the limit reaches a handler");
}

}  // namespace zentok::fuzz
