#pragma once
#include "router.h"

namespace zentok::host {

// GET of every path that no exact route takes: the embedded files.
Handler staticFileHandler();

}  // namespace zentok::host
