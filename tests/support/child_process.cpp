/*
 * Starts a program with posix_spawn, its output sent to files, and follows it by polling waitpid.
 * running() is where the end is normally noticed: it reaps the child once and stores the status,
 * and waitForExit, signal and the destructor go through it. The output readers open the files
 * afresh on each call, so they can also be used while the child runs.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

extern char** environ;

namespace zentok::test {

std::string makeTemporaryDirectory() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X characters in place, so
    // pattern holds the real path afterwards.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zentok-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment,
                           std::optional<std::string> outputDirectory) {
    const std::string dir = outputDirectory ? *outputDirectory : makeTemporaryDirectory();
    outPath_ = dir + "/stdout";
    errPath_ = dir + "/stderr";

    // A map keeps one entry for each name, so the caller's values, written second, replace the
    // inherited ones instead of standing beside them as duplicates.
    std::map<std::string, std::string> variables;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::size_t eq = entry.find('=');
        if (eq != std::string::npos) variables[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : environment) variables[name] = value;
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : variables) envStrings.push_back(name + "=" + value);
    std::vector<char*> envp;
    // These pointers lead into the strings of envStrings, which must therefore not grow or change
    // before the spawn; argv depends on argStrings in the same way.
    for (std::string& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int error = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so it is this value and not errno that is
    // turned into text.
    if (error != 0) throw std::runtime_error("spawning " + program + ": " + std::strerror(error));
}

// The source gives up its pid, and with -1 its destructor neither kills nor waits for the child
// that now belongs to the new object.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      status_(other.status_),
      outPath_(std::move(other.outPath_)),
      errPath_(std::move(other.errPath_)),
      exitSeenAt_(other.exitSeenAt_) {}

ChildProcess::~ChildProcess() {
    // Asking running() first reaps a child that has already ended, so no signal goes to a pid that
    // is no longer ours.
    if (pid_ > 0 && running()) {
        kill(pid_, SIGKILL);
        int status = 0;
        // SIGKILL alone would leave a zombie; the wait collects it, and starts over when a signal
        // interrupts it.
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

bool ChildProcess::running() {
    // A reaped pid may be given to another process, so once the status is known waitpid is not
    // called again.
    if (status_) return false;
    int status = 0;
    pid_t done;
    while ((done = waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (done != pid_) return true;
    // A normal exit with 3 gives 3; a death by SIGKILL, signal 9, gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    exitSeenAt_ = std::chrono::steady_clock::now();
    return false;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::steady_clock::duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (running()) {
        // The child is checked before the clock, so even a limit of zero reports one that has
        // already ended.
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
}

void ChildProcess::signal(int signalNumber) {
    if (running()) kill(pid_, signalNumber);
}

std::string ChildProcess::standardOutput() const { return readFile(outPath_); }
std::string ChildProcess::standardError() const { return readFile(errPath_); }

}  // namespace zentok::test
