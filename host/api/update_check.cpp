#include "api/update_check.h"

#include <optional>

#include "platform/http_get.h"
#include "records/version.h"

namespace zentok::host {
namespace {

constexpr int maxRedirects = 10;

// The configured address's scheme in lower case, when it is one the check
// speaks.
std::optional<std::string> schemeOf(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (scheme != "https" && scheme != "http") return std::nullopt;
    return scheme;
}

}  // namespace

std::string fetchLatestVersion(const UpdateCheckSettings& settings) {
    const auto scheme = schemeOf(settings.versionFileUrl);
    if (!scheme) return std::string(unknownVersion);
    const auto answer = httpGet({settings.versionFileUrl, *scheme, maxRedirects, settings.timeLimit,
                                 std::string(userAgent), versionTextLimit});
    if (!answer || answer->status < 200 || answer->status > 299) return std::string(unknownVersion);
    return answer->body;
}

std::string KeptVersion::latest(const UpdateCheckSettings& settings) {
    std::lock_guard guard(lock_);
    if (!version_ || clock_() - fetchedAt_ >= recheckAfter_) {
        version_ = fetchLatestVersion(settings);
        fetchedAt_ = clock_();
    }
    return *version_;
}

}  // namespace zentok::host
