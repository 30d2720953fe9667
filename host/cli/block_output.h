#pragma once
// Standard output and standard error held back and written in blocks, so
// that a filter fed from a file writes a few large blocks instead of one
// line at a time. When the two streams lead to one place, their bytes reach
// it in the order they were given.
#include <string>
#include <string_view>
#include <vector>

#include "platform/standard_streams.h"

namespace zentok::host {

class BlockOutput {
public:
    BlockOutput();
    BlockOutput(const BlockOutput&) = delete;
    BlockOutput& operator=(const BlockOutput&) = delete;

    void out(std::string_view bytes) { add(standard_streams::Stream::output, bytes); }
    void err(std::string_view bytes) { add(standard_streams::Stream::error, bytes); }

    // Writes everything held back. False once standard output could not be
    // written (a reader that has gone, a full disk), now or before; failure()
    // then says why.
    bool flush();
    bool ok() const { return outputFailure_.empty(); }
    const std::string& failure() const { return outputFailure_; }

private:
    // Beyond this, bytes are written without waiting for a flush.
    static constexpr std::size_t kBlock = 64 * 1024;

    struct Run {
        standard_streams::Stream stream;
        std::string bytes;
    };

    void add(standard_streams::Stream stream, std::string_view bytes);

    const bool ordered_;
    // In order of writing when ordered_; else one run per stream.
    std::vector<Run> runs_;
    std::size_t held_ = 0;
    std::string outputFailure_;
};

}  // namespace zentok::host
