#pragma once
// A stand-in for the site that publishes the version file: answers each
// request with whatever the test's script returns, and remembers the targets
// it was asked for.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>

namespace zentok::test {

class ScriptedHttpServer {
public:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    // The raw answer to send, or nothing to keep silent (the connection stays
    // open and unanswered until the server is destroyed).
    using Script = std::function<std::optional<std::string>(const Request&)>;

    explicit ScriptedHttpServer(Script script);
    ~ScriptedHttpServer();

    unsigned short port() const { return port_; }
    std::string url(const std::string& path) const;
    std::vector<std::string> targets() const;

    // A complete raw answer with Content-Length and Connection: close.
    static std::string answer(int status, const std::string& body, const std::string& extraHeaders = "");

private:
    void run();

    Script script_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    mutable std::mutex lock_;
    std::vector<std::string> targets_;
    bool stopping_ = false;
    std::vector<boost::asio::ip::tcp::socket> silent_;
    std::thread thread_;
};

}  // namespace zentok::test
