#include "serve_command.h"

#include <boost/asio/signal_set.hpp>

#include <charconv>
#include <csignal>
#include <iostream>
#include <optional>
#include <string_view>
#include <thread>

#include "program_start.h"
#include "log.h"
#include "process_exit.h"
#include "route_table.h"
#include "server.h"
#include "watchdog.h"

namespace zentok::host {
namespace {

constexpr std::string_view usage = "usage: zentok serve [--port N]\n";

std::optional<unsigned short> parsePort(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 65535) return std::nullopt;
    return static_cast<unsigned short>(value);
}

// The port asked for, 0 when none was; nothing when the arguments are wrong.
std::optional<unsigned short> portArgument(int argc, char** argv) {
    unsigned short port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::optional<unsigned short> parsed;
        if (arg == "--port" && i + 1 < argc) {
            parsed = parsePort(argv[++i]);
        } else if (arg.starts_with("--port=")) {
            parsed = parsePort(arg.substr(7));
        }
        if (!parsed) return std::nullopt;
        port = *parsed;
    }
    return port;
}

}  // namespace

int runServeCommand(int argc, char** argv, const UpdateCheckSettings& updateCheck) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    const auto port = portArgument(argc, argv);
    if (!port) {
        std::cerr << usage;
        return 2;
    }
    if (!startEngineAndFiles()) return 2;

    // Registered before any thread starts, so the signals are ours to wait for.
    asio::io_context io;
    asio::signal_set stopSignals(io, SIGINT, SIGTERM);

    // /feeddog works as in the desktop program, but nobody ends the process
    // for a page that is gone.
    Server server(makeRouter(updateCheck, std::make_shared<Watchdog>()));
    tcp::acceptor acceptor(io);
    beast::error_code ec;
    listenOnLoopback(acceptor, *port, ec);
    if (ec) {
        std::cerr << "zentok: listening on 127.0.0.1:" << *port << ": " << ec.message() << "\n";
        return 2;
    }
    const tcp::endpoint endpoint = acceptor.local_endpoint();
    std::cout << "http://" << endpoint.address().to_string() << ":" << endpoint.port() << std::endl;

    std::thread([&server, &acceptor] {
        const beast::error_code failure = server.serve(acceptor);
        logRecord(LogLevel::fatal, failure.message());
        exitNow(1);
    }).detach();

    stopSignals.async_wait([](const beast::error_code&, int) {});
    io.run();
    exitNow(0);
}

}  // namespace zentok::host
