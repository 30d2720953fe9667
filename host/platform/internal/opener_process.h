#pragma once
// The system's opener as a child process: the platform files start it and
// wait for its end; browser.cpp does the rest for both.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace zentok::host {

struct OpenerProcess {
    std::string name;      // as the user knows it: "xdg-open", "rundll32"
    std::intptr_t handle;  // a process id, or a process handle on Windows
};

// Starts the opener on `url` without waiting for it; the reason on failure.
std::variant<OpenerProcess, std::string> startOpener(const std::string& url);

struct OpenerEnd {
    enum class How { succeeded, exitedWithStatus, endedBySignal, unknown };
    How how;
    long number = 0;  // the status or the signal
};

// Waits for the opener to end and releases what the system keeps of it.
OpenerEnd waitForOpener(const OpenerProcess& opener);

}  // namespace zentok::host
