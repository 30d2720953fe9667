// Proxies from the environment, the way curl reads them: the update check of
// the platforms that use libcurl. (Windows takes the system's proxy settings.)
#include "support/closed_port.h"
#include "support/scripted_http_server.h"
#include "update_check_fixture.h"

namespace {

using zentok::host::fetchLatestVersion;
using zentok::test::settingsFor;
using zentok::test::UpdateCheck;
using zentok::test::ScriptedHttpServer;

TEST_F(UpdateCheck, GoesThroughTheProxyThatTheEnvironmentNames) {
    ScriptedHttpServer proxy([](const auto&) { return ScriptedHttpServer::answer(200, "via proxy"); });
    // Nothing listens at the address itself; only the proxy can answer.
    const std::string address = "http://127.0.0.1:" + std::to_string(zentok::test::closedLoopbackPort()) + "/version.txt";
    env.set("http_proxy", proxy.url("")).set("no_proxy", std::nullopt).set("NO_PROXY", std::nullopt);
    EXPECT_EQ(fetchLatestVersion(settingsFor(address)), "via proxy");
    EXPECT_EQ(proxy.targets(), std::vector<std::string>{address});
}

TEST_F(UpdateCheck, NoProxySkipsTheProxyForItsHosts) {
    ScriptedHttpServer proxy([](const auto&) { return ScriptedHttpServer::answer(200, "via proxy"); });
    ScriptedHttpServer site([](const auto&) { return ScriptedHttpServer::answer(200, "direct"); });
    env.set("http_proxy", proxy.url("")).set("no_proxy", "127.0.0.1");
    EXPECT_EQ(fetchLatestVersion(settingsFor(site.url("/version.txt"))), "direct");
    EXPECT_TRUE(proxy.targets().empty());
}

}  // namespace
