// Through the C runtime's descriptors, so that text mode turns line ends
// exactly as the iostreams did.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/standard_streams.h"

namespace zentok::host::standard_streams {

namespace {

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

}  // namespace

Transfer readInput(char* buffer, std::size_t size) {
    int n = _read(0, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    // The C runtime itself takes a pipe whose writer has gone for its end.
    if (n >= 0) return {static_cast<std::size_t>(n)};
    return {0, std::strerror(errno)};
}

bool inputReady() {
    HANDLE input = handleOf(0);
    if (input == INVALID_HANDLE_VALUE) return true;
    switch (GetFileType(input)) {
    case FILE_TYPE_DISK:
        return true;
    case FILE_TYPE_PIPE: {
        DWORD waiting = 0;
        // When the pipe cannot be asked (as under Wine, for a pipe of the
        // host system), the read may wait: what is held is written first.
        if (!PeekNamedPipe(input, nullptr, 0, nullptr, &waiting, nullptr)) return false;
        return waiting > 0;
    }
    default:
        return false;  // a console: a person may be typing
    }
}

Transfer write(Stream stream, std::string_view bytes) {
    const int fd = stream == Stream::output ? 1 : 2;
    Transfer done;
    while (done.bytes < bytes.size()) {
        const std::size_t left = bytes.size() - done.bytes;
        int n = _write(fd, bytes.data() + done.bytes, static_cast<unsigned>(std::min<std::size_t>(left, INT_MAX)));
        if (n < 0) return {done.bytes, std::strerror(errno)};
        if (n == 0) return {done.bytes, "nothing could be written"};
        done.bytes += static_cast<std::size_t>(n);
    }
    return done;
}

bool outputsShareOnePlace() {
    // Two handles cannot be told to lead to one place reliably here (two
    // pipes look alike, and Wine's files carry no index to compare), and
    // keeping the order costs little: keep it always.
    return true;
}

}  // namespace zentok::host::standard_streams
