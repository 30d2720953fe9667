#pragma once
#include "api/update_check.h"
#include "desktop/serving_settings.h"

namespace zentok::host {

// `zentok serve [--port N]`: the program's server and routes on 127.0.0.1
// without a browser or a watchdog, for a bookmarked page and for scripts that
// use the JSON API. Prints the address, serves until SIGINT or SIGTERM and
// then returns 0; 2 for bad arguments or a port that cannot be had.
// argv[0] is "serve".
int runServeCommand(int argc, char** argv, const UpdateCheckSettings& updateCheck, const ServingSettings& serving);

}  // namespace zentok::host
