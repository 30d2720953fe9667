#pragma once
// The update check: one GET of the published version text.
#include <chrono>
#include <string>
#include <string_view>

namespace zentok::host {

struct UpdateCheckSettings {
    std::string versionFileUrl;   // a plain-text file holding the newest version text
    std::string releasesPageUrl;  // handed to the page for its download link
    std::chrono::milliseconds timeLimit{10'000};
};

inline constexpr std::string_view unknownVersion = "unknown";

// The body of the version file exactly as fetched (no trimming), or "unknown"
// when it cannot be had: an address that is not http or https, no network, a
// refused or broken connection, a TLS failure, more than 10 redirects, the
// time limit, or an answer whose status is not 2xx (an error page is no
// version text). Redirects may only lead to the scheme of the configured
// address, so an https address never falls back to plain http.
std::string fetchLatestVersion(const UpdateCheckSettings& settings);

}  // namespace zentok::host
