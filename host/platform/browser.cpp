#include "platform/browser.h"

#include <thread>

#include "platform/internal/opener_process.h"

namespace zentok::host {

std::optional<std::string> openBrowser(const std::string& url, OpenerFailed onFailed) {
    auto started = startOpener(url);
    if (auto* why = std::get_if<std::string>(&started)) return *why;
    // Not waited for by the caller; a thread of its own collects the exit
    // status, so that no finished process is left behind and a failed opener
    // is not taken for an opened browser.
    std::thread([opener = std::get<OpenerProcess>(std::move(started)), onFailed = std::move(onFailed)] {
        const OpenerEnd end = waitForOpener(opener);
        if (end.how == OpenerEnd::How::exitedWithStatus)
            onFailed(opener.name + " exited with status " + std::to_string(end.number));
        else if (end.how == OpenerEnd::How::endedBySignal)
            onFailed(opener.name + " was ended by signal " + std::to_string(end.number));
    }).detach();
    return std::nullopt;
}

}  // namespace zentok::host
