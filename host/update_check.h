#pragma once
// The update check: one GET of the published version text.
#include <chrono>
#include <string>

namespace zentok::host {

struct UpdateCheckSettings {
    std::string versionFileUrl;   // a plain-text file holding the newest version text
    std::string releasesPageUrl;  // handed to the page for its download link
    std::chrono::milliseconds timeLimit{10'000};
};

// The addresses this program was built with.
UpdateCheckSettings builtInUpdateCheckSettings();

inline constexpr std::string_view unknownVersion = "unknown";

// The body of the version file exactly as fetched (no trimming), or "unknown"
// when it cannot be had: no network, a refused or broken connection, a TLS
// failure, more than 10 redirects, the time limit, or an answer whose status
// is not 2xx (an error page is no version text). Proxies are the platform's
// usual ones: on Windows the system's settings (WinHTTP), elsewhere the
// environment the way curl reads them (https_proxy, HTTPS_PROXY, no_proxy...).
// Redirects may only lead to the scheme of the configured address, so an
// https address never falls back to plain http.
std::string fetchLatestVersion(const UpdateCheckSettings& settings);

}  // namespace zentok::host
