#pragma once
// The process's standard streams as the system sees them: what a filter needs
// to read and write in blocks without keeping a person waiting.
#include <cstddef>
#include <string>
#include <string_view>

namespace zentok::host::standard_streams {

enum class Stream { output, error };

// How a read or a write went: the bytes it moved, or what went wrong in the
// system's words.
struct Transfer {
    std::size_t bytes = 0;
    std::string failure;  // empty when nothing went wrong
    bool ok() const { return failure.empty(); }
};

// Reads up to `size` bytes of standard input; 0 bytes and no failure at its
// end. A read that fails (a folder or a closed stream given as the input) is
// a failure, never an end.
Transfer readInput(char* buffer, std::size_t size);

// True when a read of standard input would return at once: bytes are
// waiting, or the input has ended.
bool inputReady();

// Writes all of `bytes`; a failure when the stream can no longer be written.
Transfer write(Stream stream, std::string_view bytes);

// True when standard output and standard error lead to one place where the
// order of their bytes shows (one terminal, file or pipe), so that what the
// program writes to them must arrive in the order it was written.
bool outputsShareOnePlace();

}  // namespace zentok::host::standard_streams
