#pragma once
// What the update-check tests share: settings for an address, and no proxy
// from the surrounding environment between a test and its local server.
#include <gtest/gtest.h>

#include "api/update_check.h"
#include "support/environment_override.h"

namespace zentok::test {

inline host::UpdateCheckSettings settingsFor(const std::string& versionFileUrl) {
    return host::UpdateCheckSettings{versionFileUrl, "https://example.org/releases", std::chrono::milliseconds(10'000)};
}

class UpdateCheck : public testing::Test {
protected:
    EnvironmentOverride env = withoutProxies();
};

}  // namespace zentok::test
