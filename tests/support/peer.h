#pragma once
// A client over a plain loopback socket that can misbehave on purpose: send
// any bytes, stop half way, go silent, shut one direction, or vanish with a
// reset. Every wait has a deadline, so a server that stops answering fails
// the test instead of hanging it.
#include <chrono>
#include <string>
#include <string_view>

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

namespace zentok::test {

using Response = boost::beast::http::response<boost::beast::http::string_body>;

// Far beyond what any answer needs on a loaded machine.
inline constexpr auto answerPatience = std::chrono::seconds(60);

class Peer {
public:
    explicit Peer(unsigned short port);
    Peer(Peer&& other) noexcept;
    Peer& operator=(Peer&&) = delete;
    ~Peer();

    void send(std::string_view bytes);           // all of it, or throws
    bool trySend(std::string_view bytes);        // false once the server has closed
    void shutdownWrite();                        // half-close: the server reads end of stream
    void reset();                                // close with RST instead of FIN

    // One whole answer (throws if the connection ends first or time runs out).
    Response readResponse(std::chrono::steady_clock::duration limit = answerPatience, bool headRequest = false);
    // At least `bytes` bytes of whatever the server sends (throws if the
    // connection ends first or time runs out).
    std::string readAtLeast(std::size_t bytes, std::chrono::steady_clock::duration limit = answerPatience);
    // Exactly `bytes` bytes; what follows stays for the next read.
    std::string readExactly(std::size_t bytes, std::chrono::steady_clock::duration limit = answerPatience);
    // Everything until the server closes the connection.
    std::string readUntilClosed(std::chrono::steady_clock::duration limit = answerPatience);
    // Whether the server closes (or resets) the connection within `limit`,
    // discarding whatever it sends before.
    bool closedWithin(std::chrono::steady_clock::duration limit);

private:
    // Some bytes, "" at end of stream; throws on timeout.
    std::string receive(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::string pending_;  // received but not yet consumed
};

// A POST /translate of `word` in the page's form to the server at `port`,
// with the JSON escaping a browser applies.
std::string translateRequest(unsigned short port, std::string_view word, bool keepAlive = true);
std::string jsonString(std::string_view text);

}  // namespace zentok::test
