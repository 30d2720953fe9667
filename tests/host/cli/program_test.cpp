// The real executable: the desktop start with a stand-in browser on PATH,
// `zentok serve`, and the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>

#include "support/child_process.h"
#include "support/closed_port.h"
#include "support/eventually.h"
#include "support/http_client.h"

namespace {

using namespace zentok::test;
using namespace std::chrono_literals;
namespace http = boost::beast::http;

const std::string executable = ZENTOK_EXECUTABLE;

std::string pathWithFakeBrowser() {
    const char* path = std::getenv("PATH");
    return std::string(ZENTOK_FAKE_BROWSER_DIR) + ":" + (path ? path : "/usr/bin:/bin");
}

// Splits at line feeds and drops them. A final line feed adds no empty line: "a\nb\n" gives two
// lines, "a\n\nb" gives three, and an empty text gives none.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // Without a further line feed, end is npos and the count is far too large; substr cuts it
        // down to the rest of the text.
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// "http://127.0.0.1:" and a port (no <regex>: it doubled this file's
// compile time).
bool isProgramAddress(const std::string& url) {
    const std::string start = "http://127.0.0.1:";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    if (url.rfind(start, 0) != 0) return false;
    const std::string port = url.substr(start.size());
    // Digits must run to the end of the text, so a trailing slash or a path after the port fails.
    // The first digit may not be 0, which also rules out port 0 itself.
    return !port.empty() && port[0] != '0' &&
           std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Gives what follows the prefix on the first line that has it. A bare "opened" yields an empty
// text, which still has a value, so callers can tell it from a missing line.
std::optional<std::string> lineStartingWith(const std::string& text, const std::string& prefix) {
    for (const std::string& line : lines(text))
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return std::nullopt;
}

TEST(DesktopStart, OpensTheBrowserOnItsAddressAndEndsAfterThePageHasGone) {
    const std::string log = makeTemporaryDirectory() + "/browser.log";
    ChildProcess zentok(executable, {}, {{"PATH", pathWithFakeBrowser()}, {"ZENTOK_FAKE_BROWSER_LOG", log}});

    const std::optional<int> status = zentok.waitForExit(90s);
    const std::string record = readFile(log);
    ASSERT_TRUE(status.has_value()) << "still running; browser record:\n" << record;
    EXPECT_EQ(*status, 0) << zentok.standardError();

    // The opener got "http://127.0.0.1:PORT" and nothing more.
    const auto url = lineStartingWith(record, "url ");
    ASSERT_TRUE(url.has_value()) << record;
    EXPECT_TRUE(isProgramAddress(*url)) << *url;
    // The same address is printed for a user whose browser does not open.
    EXPECT_EQ(lines(zentok.standardOutput()).at(0).find(*url + " "), std::string("砚舟 is running at ").size())
        << zentok.standardOutput();
    EXPECT_TRUE(lineStartingWith(record, "page ").has_value()) << record;
    ASSERT_TRUE(lineStartingWith(record, "opened").has_value()) << record;
    ASSERT_TRUE(lineStartingWith(record, "closed").has_value()) << record;

    // The loss counts from the close, and only more than 3 s after it ends the program.
    const auto closing = lineStartingWith(record, "closing ");
    ASSERT_TRUE(closing.has_value()) << record;
    const std::chrono::steady_clock::time_point closedAt{std::chrono::nanoseconds(std::stoll(*closing))};
    const auto afterClose = zentok.exitSeenAt() - closedAt;
    EXPECT_GT(afterClose, 3s);
    EXPECT_LT(afterClose, 30s);
}

TEST(DesktopStart, EndsByItselfWhenNoPageEverComes) {
    const std::string log = makeTemporaryDirectory() + "/browser.log";
    const auto started = std::chrono::steady_clock::now();
    ChildProcess zentok(executable, {},
                        {{"PATH", pathWithFakeBrowser()}, {"ZENTOK_FAKE_BROWSER_LOG", log}, {"ZENTOK_FAKE_BROWSER_MODE", "absent"}});
    const std::optional<int> status = zentok.waitForExit(120s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    // The clock was read before the process was started, so this span includes the start itself.
    EXPECT_GT(zentok.exitSeenAt() - started, 15s);
    EXPECT_TRUE(lineStartingWith(readFile(log), "url http://127.0.0.1:").has_value());
}

TEST(DesktopStart, ALauncherThatCannotBeStartedEndsTheProgramWithStatusTwo) {
    ChildProcess zentok(executable, {}, {{"PATH", makeTemporaryDirectory()}});
    const std::optional<int> status = zentok.waitForExit(60s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 2);
    EXPECT_NE(zentok.standardError().find("xdg-open"), std::string::npos) << zentok.standardError();
}

TEST(DesktopStart, AnOpenerThatFailsBeforeAnyPageEndsTheProgramWithStatusTwoAndTheServeCommand) {
    const std::string log = makeTemporaryDirectory() + "/browser.log";
    ChildProcess zentok(executable, {},
                        {{"PATH", pathWithFakeBrowser()}, {"ZENTOK_FAKE_BROWSER_LOG", log}, {"ZENTOK_FAKE_BROWSER_MODE", "fails"}});
    const std::optional<int> status = zentok.waitForExit(60s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 2);
    const auto url = lineStartingWith(readFile(log), "url ");
    ASSERT_TRUE(url.has_value());
    // The opener's own complaint first; then, set apart from it, that the
    // program has ended (so the address it served is gone) and the command
    // of this very build that serves the page for good.
    const std::string error = zentok.standardError();
    const std::size_t opener = error.find("xdg-open: no method available");
    const std::size_t ours = error.find("zentok: no browser could be opened (xdg-open exited with status 3), so 砚舟 has ended.");
    ASSERT_NE(opener, std::string::npos) << error;
    ASSERT_NE(ours, std::string::npos) << error;
    EXPECT_LT(opener, ours) << error;
    // Two line feeds right before the program's message mean an empty line between it and the
    // opener's complaint. The complaint found earlier in the text guarantees that ours - 2 is a
    // valid position.
    EXPECT_EQ(error.substr(ours - 2, 2), "\n\n") << error;
    // The search starts at the program's own message. The command must stand on a line of its own,
    // indented by four spaces, with the very path this test launched.
    EXPECT_NE(error.find("\n    " + executable + " serve\n", ours), std::string::npos) << error;
    EXPECT_EQ(error.find(*url, ours), std::string::npos) << error;
}

// Starts `zentok serve` with `arguments` and waits for the address it prints.
std::string startedServeAddress(ChildProcess& zentok) {
    // The caller has already started the process. This polls its output until a line feed has
    // arrived, so a half-written address is never returned.
    std::string address;
    const bool printed = eventually([&] {
        const std::string out = zentok.standardOutput();
        if (out.find('\n') == std::string::npos) return false;
        address = out.substr(0, out.find('\n'));
        return true;
    });
    // An ASSERT cannot be used in a function that returns a value. After a timeout the address is
    // therefore empty, and portOf would throw on it because std::stoi finds no digits.
    EXPECT_TRUE(printed) << zentok.standardError();
    return address;
}

unsigned short portOf(const std::string& address) {
    return static_cast<unsigned short>(std::stoi(address.substr(address.rfind(':') + 1)));
}

TEST(ServeCommand, ServesTheApiUntilSigintOrSigterm) {
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        ChildProcess zentok(executable, {"serve"}, {{"PATH", makeTemporaryDirectory()}});  // no browser to be had
        const std::string address = startedServeAddress(zentok);
        ASSERT_TRUE(isProgramAddress(address)) << address;

        const Response version = roundTrip(portOf(address), rawRequest("POST", "/version"));
        EXPECT_EQ(version.body(), "\"v1.1（公开测试版）\"\n");
        const Response rom = postJson(portOf(address), "/translate", R"({"Word":"Rom"})");
        // The length counts bytes: 14 up to the first comma, 13 for the next member name with its
        // colon, and 8 for the quoted translation, whose two characters take three bytes each in
        // UTF-8. Later members of the record are left out of the comparison.
        EXPECT_EQ(rom.body().substr(0, 35), "{\"Word\":\"Rom\",\"Translated\":\"若姆\"");

        zentok.signal(signalNumber);
        const std::optional<int> status = zentok.waitForExit(60s);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0);
    }
}

TEST(ServeCommand, ListensOnTheGivenPort) {
    const unsigned short port = closedLoopbackPort();
    ChildProcess zentok(executable, {"serve", "--port", std::to_string(port)});
    EXPECT_EQ(startedServeAddress(zentok), "http://127.0.0.1:" + std::to_string(port));
    // A 405 is enough to show that the program itself answers on this port, since /version is
    // there but takes no GET.
    EXPECT_EQ(roundTrip(port, rawRequest("GET", "/version")).result(), http::status::method_not_allowed);
    zentok.signal(SIGTERM);
    // waitForExit gives an optional, and one without a value never equals 0, so a process that is
    // still running fails here as well.
    EXPECT_EQ(zentok.waitForExit(60s), 0);
}

TEST(ServeCommand, AnUnusableLibcurlMakesTheUpdateCheckUnknownWithOneLogRecord) {
    ChildProcess zentok(executable, {"serve"}, {{"LD_LIBRARY_PATH", ZENTOK_LIBCURL_STAND_IN_DIR}});
    const unsigned short port = portOf(startedServeAddress(zentok));
    for (int check = 0; check < 2; ++check) {
        SCOPED_TRACE(check);
        EXPECT_EQ(roundTrip(port, rawRequest("POST", "/latest")).body().substr(0, 20), R"({"Latest":"unknown",)");
    }
    zentok.signal(SIGTERM);
    EXPECT_EQ(zentok.waitForExit(60s), 0);
    const std::vector<std::string> records = lines(zentok.standardOutput());
    // One line is the address and the other the log record. Two checks were made, so a record for
    // each would give three lines. The output is read after the exit, so a late record would be
    // counted too.
    ASSERT_EQ(records.size(), 2u) << zentok.standardOutput();
    EXPECT_NE(records[1].find(" ERROR the update check cannot use libcurl: libcurl.so.4 has no curl_global_init"),
              std::string::npos)
        << records[1];
}

TEST(ServeCommand, APortInUseIsAStartFailure) {
    boost::asio::io_context io;
    // Port 0 lets the system pick a free port. The acceptor is bound and listening once
    // constructed and lives to the end of the test, so the program cannot take the same port.
    boost::asio::ip::tcp::acceptor taken(io, {boost::asio::ip::make_address_v4("127.0.0.1"), 0});
    ChildProcess zentok(executable, {"serve", "--port", std::to_string(taken.local_endpoint().port())});
    EXPECT_EQ(zentok.waitForExit(60s), 2);
    EXPECT_NE(zentok.standardError().find("127.0.0.1"), std::string::npos);
    // No address may be printed when the start fails, since a caller such as startedServeAddress
    // takes the first line for a working one.
    EXPECT_EQ(zentok.standardOutput(), "");
}

// One run of the program and what it must answer. The flag picks the stream on which the usage is
// looked for, and an empty firstErrorLine means that standard error is not checked.
struct CommandLineCase {
    std::vector<std::string> arguments;
    int status;
    bool usageOnStandardError;
    std::string firstErrorLine;  // what is wrong, when it is said
};

TEST(CommandLine, WrongArgumentsGiveUsageAndStatusTwo) {
    // The part shared by the port errors. A missing value ends here, while a given one is quoted
    // after it; "--port=" counts as given, so its empty text is quoted.
    const std::string portNeeds = "zentok serve: --port needs a number from 0 to 65535";
    const std::vector<CommandLineCase> cases = {
        {{"bogus"}, 2, true, "zentok: unknown command \"bogus\""},
        {{"--port", "80"}, 2, true, "zentok: unknown command \"--port\""},
        {{"serve", "--port"}, 2, true, portNeeds},
        {{"serve", "--port", "x"}, 2, true, portNeeds + ", not \"x\""},
        {{"serve", "--port", "abc"}, 2, true, portNeeds + ", not \"abc\""},
        {{"serve", "--port", "70000"}, 2, true, portNeeds + ", not \"70000\""},
        {{"serve", "--port", "99999"}, 2, true, portNeeds + ", not \"99999\""},
        {{"serve", "--port", "-1"}, 2, true, portNeeds + ", not \"-1\""},
        {{"serve", "--port="}, 2, true, portNeeds + ", not \"\""},
        {{"serve", "extra"}, 2, true, "zentok serve: unknown argument \"extra\""},
        {{"--help"}, 0, false, ""},
    };
    for (const CommandLineCase& c : cases) {
        std::string joined;
        for (const auto& a : c.arguments) joined += a + " ";
        SCOPED_TRACE(joined);
        // With an empty folder as PATH, arguments wrongly taken for a desktop start could not open
        // a real browser.
        ChildProcess zentok(executable, c.arguments, {{"PATH", makeTemporaryDirectory()}});
        EXPECT_EQ(zentok.waitForExit(60s), c.status);
        const std::string usageStream = c.usageOnStandardError ? zentok.standardError() : zentok.standardOutput();
        EXPECT_NE(usageStream.find("usage: zentok"), std::string::npos) << usageStream;
        if (!c.firstErrorLine.empty()) EXPECT_EQ(lines(zentok.standardError()).at(0), c.firstErrorLine);
    }
}

TEST(CommandLine, VersionPrintsTheNameAndVersion) {
    ChildProcess zentok(executable, {"--version"});
    EXPECT_EQ(zentok.waitForExit(60s), 0);
    // The whole output is compared, so an extra line would fail. The version is the same text that
    // /version answers in ServesTheApiUntilSigintOrSigterm, and both change together.
    EXPECT_EQ(zentok.standardOutput(), "砚舟 (zentok) v1.1（公开测试版）\n");
}

}  // namespace
