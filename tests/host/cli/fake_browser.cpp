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
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "support/http_client.h"
#include "support/page_client.h"

using namespace zentok::test;

namespace {

std::ofstream logFile;

void record(const std::string& line) {
    logFile << line << std::endl;
}

void behaveLikeThePage(const std::string& url) {
    // url is "http://127.0.0.1:PORT", as the program opens it.
    const std::string authority = url.substr(std::string("http://").size());
    const std::string host = authority.substr(0, authority.rfind(':'));
    const auto port = static_cast<unsigned short>(std::stoi(authority.substr(authority.rfind(':') + 1)));

    const Response page = roundTrip(port, "GET / HTTP/1.1\r\nHost: " + authority + "\r\nConnection: close\r\n\r\n");
    record("page " + std::to_string(page.result_int()));

    PageClient ws(host, port, PageOptions{url});
    record("opened");
    for (int i = 0; i < 2; ++i) {
        ws.send("OK");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    record("closing " + std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    ws.close(PageClient::CloseCode::going_away);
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
