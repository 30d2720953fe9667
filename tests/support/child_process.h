#pragma once
// A program of ours as a child process, as a user or a script starts it: its
// environment set by the test, its output and errors in files (so that a
// chatty program never blocks on a full pipe), its end waited for with a
// deadline. The host's program tests and the robustness tests both start
// the real executable through it.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zentok::test {

class ChildProcess {
public:
    // `environment` entries replace or add variables of this process's own.
    // Output and errors go to `stdout` and `stderr` in `outputDirectory`, or
    // in a fresh temporary directory.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment = {},
                 std::optional<std::string> outputDirectory = std::nullopt);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ~ChildProcess();  // kills the child if it still runs

    // False once the child has ended (its status is then kept).
    bool running();

    // The exit status (or 128 + signal) once the child has ended, or
    // nothing if it still runs after `limit`.
    std::optional<int> waitForExit(std::chrono::steady_clock::duration limit);

    // When the child was first seen gone (on the steady clock).
    std::chrono::steady_clock::time_point exitSeenAt() const { return exitSeenAt_; }

    pid_t pid() const { return pid_; }
    void signal(int signalNumber);
    std::string standardOutput() const;
    std::string standardError() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string outPath_;
    std::string errPath_;
    std::chrono::steady_clock::time_point exitSeenAt_;
};

// A fresh empty directory under the system's temporary directory.
std::string makeTemporaryDirectory();

std::string readFile(const std::string& path);

}  // namespace zentok::test
