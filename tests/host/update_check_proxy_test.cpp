// Proxies from the environment, the way curl reads them: the update check of
// the platforms that use libcurl. (Windows takes the system's proxy settings.)
#include "update_check.h"

#include <gtest/gtest.h>

#include "support/closed_port.h"
#include "support/environment_override.h"
#include "support/scripted_http_server.h"

namespace {

using zentok::host::fetchLatestVersion;
using zentok::host::UpdateCheckSettings;
using zentok::test::EnvironmentOverride;
using zentok::test::ScriptedHttpServer;

UpdateCheckSettings settingsFor(const std::string& versionFileUrl) {
    return UpdateCheckSettings{versionFileUrl, "https://example.org/releases", std::chrono::milliseconds(10'000)};
}

class UpdateCheckProxy : public testing::Test {
protected:
    EnvironmentOverride env = zentok::test::withoutProxies();
};

TEST_F(UpdateCheckProxy, GoesThroughTheProxyThatTheEnvironmentNames) {
    ScriptedHttpServer proxy([](const auto&) { return ScriptedHttpServer::answer(200, "via proxy"); });
    // Nothing listens at the address itself; only the proxy can answer.
    const std::string address = "http://127.0.0.1:" + std::to_string(zentok::test::closedLoopbackPort()) + "/version.txt";
    env.set("http_proxy", proxy.url("")).set("no_proxy", std::nullopt).set("NO_PROXY", std::nullopt);
    EXPECT_EQ(fetchLatestVersion(settingsFor(address)), "via proxy");
    EXPECT_EQ(proxy.targets(), std::vector<std::string>{address});
}

TEST_F(UpdateCheckProxy, NoProxySkipsTheProxyForItsHosts) {
    ScriptedHttpServer proxy([](const auto&) { return ScriptedHttpServer::answer(200, "via proxy"); });
    ScriptedHttpServer site([](const auto&) { return ScriptedHttpServer::answer(200, "direct"); });
    env.set("http_proxy", proxy.url("")).set("no_proxy", "127.0.0.1");
    EXPECT_EQ(fetchLatestVersion(settingsFor(site.url("/version.txt"))), "direct");
    EXPECT_TRUE(proxy.targets().empty());
}

}  // namespace
