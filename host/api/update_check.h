#pragma once
// The update check: one GET of the published version text.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zentok::host {

class KeptVersion;

struct UpdateCheckSettings {
    std::string versionFileUrl;   // a plain-text file holding the newest version text
    std::string releasesPageUrl;  // handed to the page for its download link
    std::chrono::milliseconds timeLimit{10'000};
    // The last answer, shared by every copy of these settings.
    std::shared_ptr<KeptVersion> kept = std::make_shared<KeptVersion>();
};

inline constexpr std::string_view unknownVersion = "unknown";

// The body of the version file exactly as fetched (no trimming), or "unknown"
// when it cannot be had: an address that is not http or https, no network, a
// refused or broken connection, a TLS failure, more than 10 redirects, the
// time limit, or an answer whose status is not 2xx (an error page is no
// version text). Redirects may only lead to the scheme of the configured
// address, so an https address never falls back to plain http.
// A version file is one short line: a longer body is no version text.
std::string fetchLatestVersion(const UpdateCheckSettings& settings);

inline constexpr std::size_t versionTextLimit = 256;

// The published version as /latest answers it. Any web site the user visits
// can make the browser POST to /latest, so the release site is asked at most
// once per `recheckAfter`, and every other request is answered with the
// answer kept from then. Requests that come while the site is being asked
// wait for that answer, but no thread waits with them: the check runs on a
// thread of its own, for a stalled release site must not hold the server's
// threads (four such requests would hold them all).
class KeptVersion {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Answer = std::function<void(const std::string& version)>;

    static constexpr std::chrono::minutes usualRecheckAfter{10};

    // The time is read from `clock`, so that a test can move it.
    explicit KeptVersion(std::chrono::steady_clock::duration recheckAfter = usualRecheckAfter,
                         Clock clock = [] { return std::chrono::steady_clock::now(); });

    // Calls `answer` with the version: at once, on the caller's thread, when
    // the kept one is fresh; else when the check ends, on the check's
    // thread (starting the check unless one is under way). Never waits.
    void whenKnown(const UpdateCheckSettings& settings, Answer answer);

    // The kept version while it is fresh; nothing when it must be asked for.
    std::optional<std::string> fresh() const;

    // As whenKnown, the caller waiting for the answer.
    std::string latest(const UpdateCheckSettings& settings);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace zentok::host
