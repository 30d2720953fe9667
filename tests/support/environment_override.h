#pragma once
// Sets or clears environment variables for one test and puts them back after.
// Tests run one at a time on the main thread, and no server thread reads the
// environment, so changing it here races with nothing.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentok::test {

class EnvironmentOverride {
public:
    EnvironmentOverride& set(const std::string& name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        apply(name, value);
        return *this;
    }
    ~EnvironmentOverride() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
    }

private:
    static void apply(const std::string& name, const std::optional<std::string>& value);
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Sets (a value) or removes (none) one variable of this process's environment.
void setEnvironment(const std::string& name, const std::optional<std::string>& value);

inline void EnvironmentOverride::apply(const std::string& name, const std::optional<std::string>& value) {
    setEnvironment(name, value);
}

// No proxy from the surrounding environment may come between a test and its
// local server.
inline EnvironmentOverride withoutProxies() {
    EnvironmentOverride env;
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        env.set(name, std::nullopt);
    return env;
}

}  // namespace zentok::test
