#pragma once
// The limits a running program serves by: the server's bounds and time
// limits, and the watchdog's rules. main passes them in, so that a build of
// the program for tests can keep every rule with shorter times.
#include <chrono>

#include "desktop/watchdog.h"
#include "http/request_limits.h"

namespace zentok::host {

struct ServingSettings {
    ConnectionLimits connections;
    WatchdogLimits watchdog;
    // How often the watchdog looks for the page: the program ends at most
    // this long after the page's limits have passed.
    std::chrono::steady_clock::duration watchdogTick = std::chrono::seconds(2);
};

}  // namespace zentok::host
