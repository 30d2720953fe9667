/*
 * Runs fetchLatestVersion against servers on loopback and checks the text it returns: the body of
 * a successful answer, or "unknown" when the check fails. A test gives ScriptedHttpServer a
 * handler that turns a request into an answer, passes the server's URL through settingsFor and,
 * where the requests themselves matter, reads back the targets the server saw. The UpdateCheck
 * fixture keeps proxy settings of the surrounding environment out, so the requests reach the local
 * server.
 */
#include "support/closed_port.h"
#include "support/scripted_http_server.h"
#include "update_check_fixture.h"

namespace {

using zentok::host::fetchLatestVersion;
using zentok::host::UpdateCheckSettings;
using zentok::test::settingsFor;
using zentok::test::UpdateCheck;
using zentok::test::ScriptedHttpServer;

TEST_F(UpdateCheck, ReturnsTheBodyUnchangedLineFeedIncluded) {
    ScriptedHttpServer site([](const auto&) { return ScriptedHttpServer::answer(200, "v1.2（公开测试版）\n"); });
    EXPECT_EQ(fetchLatestVersion(settingsFor(site.url("/version.txt"))), "v1.2（公开测试版）\n");
    EXPECT_EQ(site.targets(), std::vector<std::string>{"/version.txt"});
}

TEST_F(UpdateCheck, AnyTwoHundredStatusCounts) {
    ScriptedHttpServer site([](const auto&) { return ScriptedHttpServer::answer(203, "v2"); });
    EXPECT_EQ(fetchLatestVersion(settingsFor(site.url("/version.txt"))), "v2");
}

TEST_F(UpdateCheck, AnswersOutsideTwoHundredAreFailedChecks) {
    // 304 and 301 come without a Location here, so there is nothing to follow. The error page's
    // body must not be taken for a version text.
    for (const int status : {404, 500, 503, 304, 301}) {
        SCOPED_TRACE(status);
        ScriptedHttpServer site([status](const auto&) {
            return ScriptedHttpServer::answer(status, "<html>error page</html>");
        });
        EXPECT_EQ(fetchLatestVersion(settingsFor(site.url("/version.txt"))), "unknown");
    }
}

TEST_F(UpdateCheck, NoServerIsAFailedCheck) {
    const unsigned short closedPort = zentok::test::closedLoopbackPort();
    EXPECT_EQ(fetchLatestVersion(settingsFor("http://127.0.0.1:" + std::to_string(closedPort) + "/version.txt")),
              "unknown");
}

// Serves /hop/N as a redirect to /hop/N-1 and /hop/0 as the version text.
ScriptedHttpServer::Script redirectChain() {
    return [](const ScriptedHttpServer::Request& req) -> std::optional<std::string> {
        const std::string target(req.target());
        // The number after the last slash is the count of redirects still to come: /hop/10 gives
        // 10 and is sent on to /hop/9.
        const int left = std::stoi(target.substr(target.rfind('/') + 1));
        if (left == 0) return ScriptedHttpServer::answer(200, "v3");
        return ScriptedHttpServer::answer(302, "", "Location: /hop/" + std::to_string(left - 1) + "\r\n");
    };
}

TEST_F(UpdateCheck, FollowsUpToTenRedirects) {
    ScriptedHttpServer site(redirectChain());
    EXPECT_EQ(fetchLatestVersion(settingsFor(site.url("/hop/1"))), "v3");
    EXPECT_EQ(fetchLatestVersion(settingsFor(site.url("/hop/10"))), "v3");
}

TEST_F(UpdateCheck, AnEleventhRedirectIsAFailedCheck) {
    ScriptedHttpServer site(redirectChain());
    EXPECT_EQ(fetchLatestVersion(settingsFor(site.url("/hop/11"))), "unknown");
    // The first request and ten followed redirects ask for /hop/11 down to /hop/1. The eleventh
    // redirect, to /hop/0, is never requested; following it would make 12.
    EXPECT_EQ(site.targets().size(), 11u);
}

TEST_F(UpdateCheck, RedirectsStayWithTheSchemeOfTheAddress) {
    // Here the address is plain http, so a redirect to https is refused; in
    // the program the address is https and a redirect to http is refused.
    ScriptedHttpServer site([](const auto&) {
        return ScriptedHttpServer::answer(302, "", "Location: https://127.0.0.1:1/version.txt\r\n");
    });
    EXPECT_EQ(fetchLatestVersion(settingsFor(site.url("/version.txt"))), "unknown");
}

TEST_F(UpdateCheck, ASilentServerRunsIntoTheTimeLimit) {
    ScriptedHttpServer site([](const auto&) -> std::optional<std::string> { return std::nullopt; });
    UpdateCheckSettings settings = settingsFor(site.url("/version.txt"));
    // Replaces the 10 s of settingsFor, so that the test waits only briefly for an answer that
    // never comes.
    settings.timeLimit = std::chrono::milliseconds(300);
    EXPECT_EQ(fetchLatestVersion(settings), "unknown");
}

}  // namespace
