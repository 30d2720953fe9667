// The two addresses are build settings (ZENTOK_VERSION_FILE_URL and
// ZENTOK_RELEASES_URL in CMake), kept to this one file so that changing them
// rebuilds nothing else.
#include "cli/update_check_settings.h"

namespace zentok::host {

UpdateCheckSettings builtInUpdateCheckSettings() {
    return UpdateCheckSettings{ZENTOK_VERSION_FILE_URL, ZENTOK_RELEASES_URL};
}

}  // namespace zentok::host
