#pragma once
// What a child process started by the program may inherit: standard input,
// output and error, nothing else. The browser the opener starts may live for
// hours; it must not hold the server's sockets or any other descriptor.
#include <spawn.h>

namespace zentok::host {

// Adds to `actions` the closing of every descriptor above standard error;
// false if the system cannot do that (the caller then does not start the child).
bool keepOnlyStandardDescriptors(posix_spawn_file_actions_t& actions);

}  // namespace zentok::host
