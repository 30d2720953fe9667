#include "platform/posix/child_descriptors.h"

namespace zentok::host {

bool keepOnlyStandardDescriptors(posix_spawn_file_actions_t& actions) {
    // glibc 2.34 and later; the server's own sockets are close-on-exec as
    // well (posix/sockets.cpp), this also catches descriptors that libraries open.
    return posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;
}

}  // namespace zentok::host
