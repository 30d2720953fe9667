/*
 * Hands a URL to the desktop's opener program and later reports how that program ended.
 * startOpener returns the child's pid in an OpenerProcess, or a sentence saying why nothing was
 * started. waitForOpener takes that pid and reaps the child, so it is called once for each opener
 * that started.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/internal/opener_process.h"
#include "platform/posix/child_descriptors.h"

extern char** environ;

namespace zentok::host {
namespace {

constexpr const char* opener = "xdg-open";

}  // namespace

std::variant<OpenerProcess, std::string> startOpener(const std::string& url) {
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

    // posix_spawnp wants writable strings, so both are copied into locals that outlast the call.
    // The URL is one argument of its own; no shell splits or expands it.
    std::string program = opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value here, not errno, and pid means something only when it
    // is 0.
    const int error = posix_spawnp(&pid, opener, &descriptors, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&descriptors);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return std::string("starting ") + opener + ": " + std::strerror(error);
    return OpenerProcess{opener, pid};
}

OpenerEnd waitForOpener(const OpenerProcess& process) {
    const auto pid = static_cast<pid_t>(process.handle);
    int status = 0;
    pid_t waited = 0;
    // A signal handled by this process can interrupt the wait; the child is still unreaped then,
    // so it is waited for again.
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited != pid) return {OpenerEnd::How::unknown};
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return {OpenerEnd::How::exitedWithStatus, WEXITSTATUS(status)};
    if (WIFSIGNALED(status)) return {OpenerEnd::How::endedBySignal, WTERMSIG(status)};
    return {OpenerEnd::How::succeeded};
}

}  // namespace zentok::host
