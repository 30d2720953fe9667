#pragma once
// Ending the process at once from any thread: connection threads are not
// waited for and no destructor runs under their feet; only the buffered
// output is flushed first.
#include <cstdio>
#include <cstdlib>

namespace zentok::host {

[[noreturn]] inline void exitNow(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

}  // namespace zentok::host
