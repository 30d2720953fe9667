#pragma once
// The process's standard streams as the system sees them: what a filter needs
// to read and write in blocks without keeping a person waiting.
#include <cstddef>
#include <string_view>

namespace zentok::host::standard_streams {

enum class Stream { output, error };

// Reads up to `size` bytes of standard input; 0 at its end or on an error.
std::size_t readInput(char* buffer, std::size_t size);

// True when a read of standard input would return at once: bytes are
// waiting, or the input has ended.
bool inputReady();

// Writes all of `bytes`; false when the stream can no longer be written.
bool write(Stream stream, std::string_view bytes);

// True when standard output and standard error lead to one place where the
// order of their bytes shows (one terminal, file or pipe), so that what the
// program writes to them must arrive in the order it was written.
bool outputsShareOnePlace();

}  // namespace zentok::host::standard_streams
