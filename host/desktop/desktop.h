#pragma once
#include "update_check.h"

namespace zentok::host {

// `zentok` without arguments: serves on a port the system picks, opens the
// browser on it, and ends when the watchdog finds the page gone (status 0).
// Returns only on failure: 2 when start-up or the browser launch fails, 1
// when serving fails.
int runDesktop(const UpdateCheckSettings& updateCheck);

}  // namespace zentok::host
