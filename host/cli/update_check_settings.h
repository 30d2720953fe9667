#pragma once
#include "api/update_check.h"

namespace zentok::host {

// The addresses this program was built with.
UpdateCheckSettings builtInUpdateCheckSettings();

}  // namespace zentok::host
