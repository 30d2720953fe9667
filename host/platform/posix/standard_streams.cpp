/*
 * Works on the standard descriptors directly, past stdio's buffers, and returns failures as text
 * in a Transfer. Reads, polls and writes that a signal interrupts are repeated, so the caller
 * never sees an interruption as a failure.
 */
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/standard_streams.h"

namespace zentok::host::standard_streams {

Transfer readInput(char* buffer, std::size_t size) {
    for (;;) {
        ssize_t n = ::read(STDIN_FILENO, buffer, size);
        if (n >= 0) return {static_cast<std::size_t>(n)};
        if (errno != EINTR) return {0, std::strerror(errno)};
    }
}

bool inputReady() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready;
    do ready = ::poll(&input, 1, 0);
    while (ready < 0 && errno == EINTR);
    // A failed poll leaves the read to report the problem, at once.
    return ready != 0;
}

Transfer write(Stream stream, std::string_view bytes) {
    const int fd = stream == Stream::output ? STDOUT_FILENO : STDERR_FILENO;
    Transfer done;
    // A pipe or terminal may take only part: if 4 of 10 bytes go out, the next call offers the 6
    // from offset 4.
    while (done.bytes < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done.bytes, bytes.size() - done.bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {done.bytes, std::strerror(errno)};
        // Without this exit a write that moves nothing would repeat forever.
        if (n == 0) return {done.bytes, "nothing could be written"};
        done.bytes += static_cast<std::size_t>(n);
    }
    return done;
}

bool outputsShareOnePlace() {
    struct stat out, err;
    if (::fstat(STDOUT_FILENO, &out) != 0 || ::fstat(STDERR_FILENO, &err) != 0) return false;
    // Device and inode together identify a file, so `>log 2>&1` matches.
    if (out.st_dev != err.st_dev || out.st_ino != err.st_ino) return false;
    // A device that is not a terminal, such as /dev/null, shows no order.
    return !S_ISCHR(out.st_mode) || ::isatty(STDOUT_FILENO);
}

}  // namespace zentok::host::standard_streams
