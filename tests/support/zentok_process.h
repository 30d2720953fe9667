#pragma once
// The real zentok executable in a process of its own, as a user or a script
// starts it: `zentok serve` (the address is read from its first line of
// output) or the desktop program with a stand-in browser opener that writes
// down the address it was asked to open. Its output and errors go to files,
// so that a chatty server never blocks on a full pipe, and a sanitizer report
// in its errors fails the test that started it.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace zentok::test {

class ZentokProcess {
public:
    // `zentok serve`, ready to serve when this returns; with
    // `descriptorLimit`, it may open no more than that many descriptors.
    static ZentokProcess serve(std::optional<int> descriptorLimit = std::nullopt);
    // `zentok` alone; ready when its browser launch has happened.
    static ZentokProcess desktop();

    ZentokProcess(ZentokProcess&&) noexcept;
    ZentokProcess& operator=(ZentokProcess&&) = delete;
    ~ZentokProcess();  // kills the process if it still runs

    unsigned short port() const { return port_; }
    pid_t pid() const { return process_.pid(); }
    std::chrono::steady_clock::time_point startedAt() const { return startedAt_; }

    // The exit status (or 128 + signal) once the process has ended, nothing
    // if it still runs after `limit`.
    std::optional<int> waitForExit(std::chrono::steady_clock::duration limit);
    bool running();
    // SIGTERM, then the exit status.
    int stop();

    // The number of threads while no connection is open. Counted after one
    // request has been answered, because right after start the serving
    // threads may not all be there yet.
    int idleThreadCount();
    // Waits until no more than `threads` threads are left.
    bool settlesTo(int threads, std::chrono::steady_clock::duration limit = std::chrono::seconds(60)) const;

    long residentKiB() const;    // VmRSS
    long peakResidentKiB() const;  // VmHWM: the most it has held
    int threadCount() const;     // Threads
    int openDescriptors() const; // entries of /proc/<pid>/fd
    std::string descriptorTargets() const;  // what they are, for messages
    // The sockets it holds without close-on-exec, one "N -> socket:[...]"
    // line each: empty when no program it starts can inherit one.
    std::string inheritableSockets() const;

    // What the process wrote to standard error so far.
    std::string errors() const;

private:
    ZentokProcess(const std::vector<std::string>& args, const std::filesystem::path& openerDir,
                  std::optional<int> descriptorLimit = std::nullopt);
    void checkForSanitizerReport() const;
    std::string procStatusField(const std::string& name) const;

    std::filesystem::path dir_;  // output files and the stand-in opener
    ChildProcess process_;
    bool moved_ = false;
    unsigned short port_ = 0;
    std::chrono::steady_clock::time_point startedAt_;
};

}  // namespace zentok::test
