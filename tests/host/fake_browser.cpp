// A stand-in for the system's URL opener (installed as `xdg-open` in a folder
// that the tests put first on PATH). It records the URL it was given and,
// like the page, opens the /feeddog websocket, feeds it for about a second
// and closes it.
//
// ZENTOK_FAKE_BROWSER_LOG   file to append its record to (required)
// ZENTOK_FAKE_BROWSER_MODE  "page" (the default), "absent" (record the URL
//                           and do nothing else: the page never loads) or
//                           "fails" (record the URL, complain on standard
//                           error and exit with status 3, as xdg-open does on
//                           a machine with no browser)
//
// Record lines: "url <URL>", "page <status of GET />", "opened",
// "closing <steady-clock nanoseconds>" just before the close frame, "closed",
// or "error <text>".
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

std::ofstream logFile;

void record(const std::string& line) {
    logFile << line << std::endl;
}

int pageStatus(asio::io_context& io, const std::string& host, const std::string& port) {
    tcp::socket socket(io);
    asio::connect(socket, tcp::resolver(io).resolve(host, port));
    http::request<http::empty_body> req{http::verb::get, "/", 11};
    req.set(http::field::host, host + ":" + port);
    http::write(socket, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(socket, buffer, res);
    return res.result_int();
}

void behaveLikeThePage(const std::string& url) {
    // url is "http://HOST:PORT", as the program opens it.
    const std::string authority = url.substr(std::string("http://").size());
    const std::string host = authority.substr(0, authority.rfind(':'));
    const std::string port = authority.substr(authority.rfind(':') + 1);

    asio::io_context io;
    record("page " + std::to_string(pageStatus(io, host, port)));

    websocket::stream<tcp::socket> ws(io);
    asio::connect(ws.next_layer(), tcp::resolver(io).resolve(host, port));
    ws.set_option(websocket::stream_base::decorator(
        [&](websocket::request_type& req) { req.set(http::field::origin, url); }));
    ws.handshake(authority, "/feeddog");
    record("opened");
    for (int i = 0; i < 2; ++i) {
        ws.write(asio::buffer(std::string("OK")));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    record("closing " + std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    ws.close(websocket::close_code::going_away);
    record("closed");
}

}  // namespace

int main(int argc, char** argv) {
    const char* logPath = std::getenv("ZENTOK_FAKE_BROWSER_LOG");
    if (!logPath || argc != 2) {
        std::cerr << "fake browser: needs ZENTOK_FAKE_BROWSER_LOG and one URL\n";
        return 2;
    }
    logFile.open(logPath, std::ios::app);
    const std::string url = argv[1];
    record("url " + url);
    const char* mode = std::getenv("ZENTOK_FAKE_BROWSER_MODE");
    if (mode && std::string(mode) == "absent") return 0;
    if (mode && std::string(mode) == "fails") {
        std::cerr << "xdg-open: no method available for opening '" << url << "'\n";
        return 3;
    }
    try {
        behaveLikeThePage(url);
    } catch (const std::exception& e) {
        record(std::string("error ") + e.what());
        return 1;
    }
    return 0;
}
