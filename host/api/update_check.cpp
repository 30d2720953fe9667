#include "api/update_check.h"

#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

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

struct KeptVersion::State {
    State(std::chrono::steady_clock::duration recheckAfter, Clock clock)
        : recheckAfter(recheckAfter), clock(std::move(clock)) {}

    // Asks the release site and answers every request that waited for it.
    void check(const UpdateCheckSettings& settings) {
        std::string version = fetchLatestVersion(settings);
        std::vector<Answer> answers;
        {
            std::lock_guard guard(lock);
            kept = version;
            fetchedAt = clock();
            checking = false;
            answers.swap(waiting);
        }
        for (Answer& answer : answers) answer(version);
    }

    // Under the lock.
    bool isFresh() const { return kept && clock() - fetchedAt < recheckAfter; }

    const std::chrono::steady_clock::duration recheckAfter;
    const Clock clock;
    std::mutex lock;  // guards the members below
    std::optional<std::string> kept;
    std::chrono::steady_clock::time_point fetchedAt;
    bool checking = false;
    std::vector<Answer> waiting;
};

KeptVersion::KeptVersion(std::chrono::steady_clock::duration recheckAfter, Clock clock)
    : state_(std::make_shared<State>(recheckAfter, std::move(clock))) {}

std::optional<std::string> KeptVersion::fresh() const {
    std::lock_guard guard(state_->lock);
    if (state_->isFresh()) return state_->kept;
    return std::nullopt;
}

void KeptVersion::whenKnown(const UpdateCheckSettings& settings, Answer answer) {
    std::unique_lock guard(state_->lock);
    if (state_->isFresh()) {
        const std::string version = *state_->kept;
        guard.unlock();
        return answer(version);
    }
    state_->waiting.push_back(std::move(answer));
    if (state_->checking) return;
    state_->checking = true;
    guard.unlock();
    // The thread holds the state, so that the program may drop this object
    // while the release site is still being asked.
    try {
        std::thread([state = state_, settings] { state->check(settings); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the requests are answered as for a failed
        // check, and the next one tries again.
        std::vector<Answer> answers;
        guard.lock();
        state_->checking = false;
        answers.swap(state_->waiting);
        guard.unlock();
        for (Answer& waiting : answers) waiting(std::string(unknownVersion));
    }
}

std::string KeptVersion::latest(const UpdateCheckSettings& settings) {
    auto known = std::make_shared<std::promise<std::string>>();
    auto version = known->get_future();
    whenKnown(settings, [known](const std::string& text) { known->set_value(text); });
    return version.get();
}

}  // namespace zentok::host
