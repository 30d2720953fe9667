#pragma once
#include <string>

#include "api/update_check.h"
#include "desktop/serving_settings.h"

namespace zentok::host {

// `zentok` without arguments: serves on a port the system picks, opens the
// browser on it, and ends when the watchdog finds the page gone (status 0).
// Returns only on failure: 2 when start-up or the browser launch fails, 1
// when serving fails. `programName` is how the user runs this build
// ("zentok", "build/host/zentok"), so that a user whose browser does not
// open is told the command that serves the page. `serving`: the server's
// limits and the watchdog's rules.
int runDesktop(const UpdateCheckSettings& updateCheck, const ServingSettings& serving, const std::string& programName);

}  // namespace zentok::host
