#include "browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "child_descriptors_posix.h"

extern char** environ;

namespace zentok::host {
namespace {

#ifdef __APPLE__
constexpr const char* opener = "open";
#else
constexpr const char* opener = "xdg-open";
#endif

}  // namespace

std::optional<std::string> openBrowser(const std::string& url, OpenerFailed onFailed) {
    // The opener must not inherit the ignored SIGPIPE of this process, which
    // would otherwise pass through exec to every browser it starts.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    posix_spawn_file_actions_t descriptors;
    posix_spawn_file_actions_init(&descriptors);
    if (!keepOnlyStandardDescriptors(descriptors)) {
        posix_spawn_file_actions_destroy(&descriptors);
        posix_spawnattr_destroy(&attributes);
        return std::string("starting ") + opener + ": cannot keep the server's descriptors from it";
    }

    std::string program = opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, opener, &descriptors, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&descriptors);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return std::string("starting ") + opener + ": " + std::strerror(error);

    // Not waited for by the caller; a thread of its own collects the exit
    // status, so that no finished process is left behind and a failed opener
    // is not taken for an opened browser.
    std::thread([pid, onFailed = std::move(onFailed)] {
        int status = 0;
        pid_t waited = 0;
        while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (waited != pid) return;
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            onFailed(std::string(opener) + " exited with status " + std::to_string(WEXITSTATUS(status)));
        else if (WIFSIGNALED(status))
            onFailed(std::string(opener) + " was ended by signal " + std::to_string(WTERMSIG(status)));
    }).detach();
    return std::nullopt;
}

}  // namespace zentok::host
