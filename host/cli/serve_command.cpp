#include "cli/serve_command.h"

#include <boost/asio/signal_set.hpp>

#include <charconv>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "cli/escaped_controls.h"
#include "cli/standard_output.h"
#include "desktop/program_start.h"
#include "desktop/route_table.h"
#include "desktop/watchdog.h"
#include "http/server.h"
#include "platform/log.h"
#include "platform/process_exit.h"

namespace zentok::host {
namespace {

constexpr std::string_view usage = "usage: zentok serve [--port N]\n";
constexpr std::string_view kCommand = "zentok serve";

std::optional<unsigned short> parsePort(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 65535) return std::nullopt;
    return static_cast<unsigned short>(value);
}

// The port asked for, 0 when none was; or what is wrong with the arguments.
std::variant<unsigned short, std::string> portArgument(int argc, char** argv) {
    const std::string portNeeds = "--port needs a number from 0 to 65535";
    unsigned short port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        if (arg == "--port") {
            if (i + 1 == argc) return portNeeds;
            value = argv[++i];
        } else if (arg.starts_with("--port=")) {
            value = arg.substr(7);
        } else {
            return "unknown argument \"" + escapedControls(arg) + "\"";
        }
        const auto parsed = parsePort(value);
        if (!parsed) return portNeeds + ", not \"" + escapedControls(value) + "\"";
        port = *parsed;
    }
    return port;
}

}  // namespace

int runServeCommand(int argc, char** argv, const UpdateCheckSettings& updateCheck, const ServingSettings& serving) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        return writeOutput(kCommand, usage);
    }
    const auto asked = portArgument(argc, argv);
    if (const auto* wrong = std::get_if<std::string>(&asked)) {
        std::cerr << kCommand << ": " << *wrong << "\n" << usage;
        return 2;
    }
    const auto port = std::get<unsigned short>(asked);
    if (!startEngineAndFiles()) return 2;

    // Registered before any thread starts, so the signals are ours to wait for.
    asio::io_context io;
    asio::signal_set stopSignals(io, SIGINT, SIGTERM);

    // /feeddog works as in the desktop program, but nobody ends the process
    // for a page that is gone.
    Server server(makeRouter(updateCheck, std::make_shared<Watchdog>()), serving.connections);
    tcp::acceptor acceptor(io);
    beast::error_code ec;
    listenOnLoopback(acceptor, port, ec);
    if (ec) {
        std::cerr << "zentok: listening on 127.0.0.1:" << port << ": " << ec.message() << "\n";
        return 2;
    }
    const tcp::endpoint endpoint = acceptor.local_endpoint();
    // Without its address a server on a port the system picked cannot be
    // found, so an address that cannot be written ends the start.
    if (writeOutput(kCommand, "http://" + endpoint.address().to_string() + ":" + std::to_string(endpoint.port()) + "\n") != 0)
        return 2;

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
