#include "platform/process_setup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace zentok::host {

namespace {

// A standard stream that the process was started without (`<&-`, `>&-`) would
// be taken by the next file or socket the process opens, and the program's
// output would go there: the server's address into a client's connection.
// /dev/null opened the wrong way round holds the place, and every read or
// write of the stream still fails, as it would have.
void holdClosedStandardStreams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        // The lowest free descriptor is this one; anything else is let go.
        if (held != fd && held >= 0) ::close(held);
    }
}

}  // namespace

void prepareProcess() {
    holdClosedStandardStreams();
    std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace zentok::host
