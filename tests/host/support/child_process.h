#pragma once
// The real executable as a child process: its environment set by the test,
// its output collected in files, its end waited for with a deadline.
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
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment = {});
    ~ChildProcess();  // kills the child if it still runs

    // The exit status once the child has exited on its own, or nothing if it
    // is still running at the deadline (it is then killed).
    std::optional<int> waitForExit(std::chrono::steady_clock::duration limit);

    // When waitForExit saw the child gone (on the steady clock).
    std::chrono::steady_clock::time_point exitSeenAt() const { return exitSeenAt_; }

    void signal(int signalNumber);
    std::string standardOutput() const;
    std::string standardError() const;

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    std::string outPath_;
    std::string errPath_;
    std::chrono::steady_clock::time_point exitSeenAt_;
};

// A fresh empty directory under the system's temporary directory.
std::string makeTemporaryDirectory();

std::string readFile(const std::string& path);

}  // namespace zentok::test
