#include "desktop/desktop.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "desktop/program_start.h"
#include "desktop/route_table.h"
#include "desktop/watchdog.h"
#include "http/server.h"
#include "platform/browser.h"
#include "platform/log.h"
#include "platform/process_exit.h"

namespace zentok::host {

int runDesktop(const UpdateCheckSettings& updateCheck, const ServingSettings& serving, const std::string& programName) {
    if (!startEngineAndFiles()) return 2;

    // The program's start time, for the first page's limit.
    const auto watchdog = std::make_shared<Watchdog>(&Watchdog::Clock::now, serving.watchdog);
    Server server(makeRouter(updateCheck, watchdog), serving.connections);

    asio::io_context io;
    tcp::acceptor acceptor(io);
    beast::error_code ec;
    listenOnLoopback(acceptor, 0, ec);
    if (ec) {
        std::cerr << "zentok: listening on 127.0.0.1: " << ec.message() << "\n";
        return 2;
    }

    WatchdogTimer timer(*watchdog, serving.watchdogTick, [] { exitNow(0); });

    const tcp::endpoint endpoint = acceptor.local_endpoint();
    const std::string url = "http://" + endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
    // For a user whose browser does not open: the address to paste into one.
    std::cout << "砚舟 is running at " << url << " (if no browser opens, open this address in one)" << std::endl;

    std::thread([url, watchdog, programName] {
        // Written once the opener has ended, so after its own lines, and as
        // one block set apart from them. The address served a moment ago
        // ends with the program: the way on is a server that stays.
        const auto noBrowser = [programName](const std::string& why) {
            std::cerr << "\nzentok: no browser could be opened (" + why + "), so 砚舟 has ended.\n"
                         "To use it in any browser, run\n\n    " + programName + " serve\n\n"
                         "and open the address it prints.\n" << std::flush;
            exitNow(2);
        };
        // Requests that come before serving begins wait in the listener's
        // queue, so the browser may be opened before the accept loop runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto failure = openBrowser(url, [watchdog, noBrowser](const std::string& how) {
            // Only a failure before any page has come means no browser opened.
            if (watchdog->state() == WatchdogState::waiting) noBrowser(how);
        });
        if (failure) noBrowser(*failure);
    }).detach();

    ec = server.serve(acceptor);
    logRecord(LogLevel::fatal, ec.message());
    exitNow(1);
}

}  // namespace zentok::host
