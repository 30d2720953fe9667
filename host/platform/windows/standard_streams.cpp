// Through the C runtime's descriptors, so that text mode turns line ends
// exactly as the iostreams did.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <climits>

#include "standard_streams.h"

namespace zentok::host::standard_streams {

namespace {

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

}  // namespace

std::size_t readInput(char* buffer, std::size_t size) {
    int n = _read(0, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    return n > 0 ? static_cast<std::size_t>(n) : 0;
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

bool write(Stream stream, std::string_view bytes) {
    const int fd = stream == Stream::output ? 1 : 2;
    while (!bytes.empty()) {
        int n = _write(fd, bytes.data(), static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX)));
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool outputsShareOnePlace() {
    // Two handles cannot be told to lead to one place reliably here (two
    // pipes look alike, and Wine's files carry no index to compare), and
    // keeping the order costs little: keep it always.
    return true;
}

}  // namespace zentok::host::standard_streams
