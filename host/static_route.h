#pragma once
#include "router.h"

namespace zentok::host {

// Opens the embedded `static` folder; on failure says why on standard error
// and returns false, so start-up can stop before anything is served.
bool openStaticFiles();

// GET of every path that no exact route takes: the embedded files.
Handler staticFileHandler();

}  // namespace zentok::host
