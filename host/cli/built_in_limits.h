#pragma once
#include "desktop/serving_settings.h"

namespace zentok::host {

// The limits this program was built with.
ServingSettings builtInServingSettings();

}  // namespace zentok::host
