#pragma once
// Serving one connection on any stream: the server serves its sockets so
// (connection.cpp), and the fuzz targets and tests serve in-memory streams
// so (in_memory_connection.h), so that what they try is what the server
// runs. Every step is asynchronous, on the stream's executor, which must be
// a strand of the connection's own.
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "http/connection.h"
#include "http/handler.h"
#include "http/json_response.h"
#include "http/recovery.h"
#include "http/request_refusals.h"

namespace zentok::host {

// What a connection does with its stream besides reading and writing it,
// given for each kind of stream it is served on:
//
//   static std::optional<unsigned short> open(Stream&);  the port the
//       connection came in on, once the stream is ready; nothing when the
//       peer is already gone
//   static void limitTime(Stream&, std::chrono::steady_clock::duration);
//   static void unlimitTime(Stream&);
//   static void endSending(Stream&);  the peer reads the end of the stream
//   static void close(Stream&);       whatever waits on the stream ends
//   static TakenConnection handOver(Stream&&, std::string readAhead,
//                                   std::shared_ptr<ConnectionSlot>, const ConnectionLimits&);
template <class Stream>
struct StreamControl;

namespace connection_detail {

// Answers up to this size go out whatever the budget: every connection may
// hold one, and the connections are counted.
inline constexpr std::size_t smallAnswerBytes = 64 * 1024;

template <class Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>>, public Connection {
    using Control = StreamControl<Stream>;
    using Parser = http::request_parser<http::string_body>;
    using std::enable_shared_from_this<HttpSession<Stream>>::shared_from_this;
    using std::enable_shared_from_this<HttpSession<Stream>>::weak_from_this;

public:
    HttpSession(Stream stream, std::shared_ptr<const ServingContext> context, std::shared_ptr<ConnectionSlot> slot)
        : stream_(std::move(stream)), context_(std::move(context)), limits_(context_->limits),
          slot_(std::move(slot)), buffer_(limits_.headerBytes) {}

    // Room is made by closing the stream on its own strand: whatever the
    // connection waits for then ends with an error, and the connection with
    // it. A connection is idle, and may be closed so, from its admission on:
    // under a flood of newcomers it may not have run at all yet.
    void allowEviction() {
        slot_->onEviction([weak = weak_from_this(), executor = stream_.get_executor()] {
            asio::post(executor, [weak] {
                if (auto self = weak.lock(); self && !self->takenOver_) Control::close(self->stream_);
            });
        });
    }

    void start() {
        const std::optional<unsigned short> port = Control::open(stream_);
        if (!port) return;
        port_ = *port;
        Control::limitTime(stream_, limits_.requestArrival);
        awaitRequest();
    }

    auto get_executor() { return stream_.get_executor(); }

    unsigned short localPort() const override { return port_; }
    bool takenOver() const override { return takenOver_; }
    TakenConnection takeOver() override {
        takenOver_ = true;
        Control::unlimitTime(stream_);
        std::string readAhead = beast::buffers_to_string(buffer_.data());
        buffer_.clear();
        return Control::handOver(std::move(stream_), std::move(readAhead), std::move(slot_), limits_);
    }

private:
    // Waits for the first byte of a request: until then the connection is
    // idle, and may be closed to make room for another.
    void awaitRequest() {
        if (buffer_.size() > 0) return readHeader();
        slot_->idle();
        stream_.async_read_some(buffer_.prepare(std::min<std::size_t>(4096, limits_.headerBytes)),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (ec) return;
                                    self->buffer_.commit(n);
                                    self->readHeader();
                                });
    }

    void readHeader() {
        slot_->reading();
        // A kept-alive connection may wait longer for its next request to
        // begin than for a begun one to end.
        if (!first_) Control::limitTime(stream_, limits_.requestArrival);
        first_ = false;
        parser_.emplace();
        parser_->header_limit(limits_.headerBytes);
        // The route, and so the body's bound, is known once the fields are.
        parser_->body_limit(context_->router->largestBodyLimit(limits_.bodyBytes));
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHeader(ec); });
    }

    void onHeader(beast::error_code ec) {
        if (ec) {
            // The parser reads the request line as soon as it is whole.
            const ReadPhase phase = parser_->get().target().empty() ? ReadPhase::requestLine : ReadPhase::fields;
            if (phase == ReadPhase::fields && parser_->get().target().size() > limits_.targetBytes)
                return refuse(http::status::uri_too_long);
            return refuse(readFailureRefusal(ec, buffer_, phase));
        }
        if (const auto refusal = headerRefusal(parser_->get(), limits_, port_)) return refuse(refusal);
        useOriginForm(parser_->get());
        const std::uint64_t bodyLimit = context_->router->bodyLimit(parser_->get(), limits_.bodyBytes);
        if (parser_->content_length().value_or(0) > bodyLimit) return refuse(http::status::payload_too_large);
        parser_->body_limit(bodyLimit);
        // curl and other clients hold back a larger body until told to go on.
        if (parser_->get().version() >= 11 && beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
            static constexpr std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
            return asio::async_write(stream_, asio::buffer(goOn.data(), goOn.size()),
                                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                         if (!ec) self->readBody();
                                     });
        }
        readBody();
    }

    void readBody() {
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->refuse(readFailureRefusal(ec, self->buffer_, ReadPhase::body));
            self->answer();
        });
    }

    void answer() {
        slot_->busy();
        // The parser reads every Connection line; the message's own view of
        // keep-alive sees only the first, so a later "close" is made to count.
        const bool keepAlive = parser_->keep_alive();
        request_ = parser_->release();
        parser_.reset();
        if (!keepAlive) request_.keep_alive(false);

        HandlerResult result =
            withRecovery(request_, *this, [&] { return context_->router->dispatch(request_, *this); });
        if (takenOver_) return;
        if (auto* work = std::get_if<AnswerWork>(&result)) {
            if (request_.body().size() > limits_.shortWorkBytes) return workApart(std::move(*work));
            result = withRecovery(request_, *this, [&]() -> HandlerResult { return (*work)(); });
        }
        if (auto* answer = std::get_if<Answer>(&result)) write(std::move(*answer));
    }

    // Long work is done on the context's threads for it, while the
    // connection waits with nothing else under way; its answer is written
    // on the connection's strand.
    void workApart(AnswerWork work) {
        asio::post(context_->longWork, [self = shared_from_this(), work = std::move(work)] {
            auto done = std::make_shared<HandlerResult>(
                withRecovery(self->request_, *self, [&]() -> HandlerResult { return work(); }));
            asio::post(self->stream_.get_executor(), [self, done] {
                if (auto* answer = std::get_if<Answer>(done.get())) self->write(std::move(*answer));
            });
        });
    }

    void write(Answer result) {
        std::shared_ptr<void> hold;
        if (result.heldBytes() > smallAnswerBytes) {
            hold = context_->answerBudget->hold(result.heldBytes());
            // Too many answers wait for readers: this one is not kept.
            if (!hold) result = errorAnswer(request_, http::status::service_unavailable, retryShortly());
        }
        const bool answerKeepsAlive = result.message().keep_alive();
        Control::limitTime(stream_, limits_.answerAcceptance);
        beast::async_write(stream_, std::move(result.message()),
                           [self = shared_from_this(), hold = std::move(hold), answerKeepsAlive](
                               beast::error_code ec, std::size_t) { self->onWritten(ec, answerKeepsAlive); });
    }

    static http::fields retryShortly() {
        http::fields headers;
        headers.set(http::field::retry_after, "1");
        return headers;
    }

    void onWritten(beast::error_code ec, bool keepAlive) {
        if (ec) return;
        if (!keepAlive) return Control::endSending(stream_);
        Control::limitTime(stream_, limits_.keepAliveIdle);
        awaitRequest();
    }

    // Ends the connection; with a refusal, answers it first. Closing with
    // the rest of the request unread would reset the connection, and the
    // client could lose the answer with it: what it still sends is read and
    // dropped, for a short while and up to a bound.
    void refuse(std::optional<http::status> status) {
        if (!status) return;
        slot_->busy();
        refusal_ = refusalAnswer(*status);
        Control::limitTime(stream_, std::chrono::seconds(2));
        asio::async_write(stream_, asio::buffer(refusal_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return;
            Control::endSending(self->stream_);
            self->drain(0);
        });
    }

    void drain(std::size_t dropped) {
        if (dropped >= (std::size_t(4) << 20)) return;
        stream_.async_read_some(asio::buffer(discard_), [self = shared_from_this(), dropped](beast::error_code ec, std::size_t n) {
            if (!ec) self->drain(dropped + n);
        });
    }

    Stream stream_;
    std::shared_ptr<const ServingContext> context_;
    const ConnectionLimits& limits_;
    std::shared_ptr<ConnectionSlot> slot_;
    beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    HttpRequest request_;
    unsigned short port_ = 0;
    bool first_ = true;
    bool takenOver_ = false;
    std::string refusal_;
    std::array<char, 16384> discard_;
};

}  // namespace connection_detail

// Starts serving `stream`; the connection keeps itself alive until it ends,
// and holds `slot` till then.
template <class Stream>
void serveStream(Stream stream, std::shared_ptr<const ServingContext> context, std::shared_ptr<ConnectionSlot> slot) {
    auto session = std::make_shared<connection_detail::HttpSession<Stream>>(std::move(stream), std::move(context),
                                                                            std::move(slot));
    session->allowEviction();
    const auto executor = session->get_executor();
    asio::dispatch(executor, [session = std::move(session)] { session->start(); });
}

}  // namespace zentok::host
