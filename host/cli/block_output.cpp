#include "cli/block_output.h"

namespace zentok::host {

using standard_streams::Stream;

BlockOutput::BlockOutput() : ordered_(standard_streams::outputsShareOnePlace()) {
    if (!ordered_) runs_ = {{Stream::output, {}}, {Stream::error, {}}};
}

void BlockOutput::add(Stream stream, std::string_view bytes) {
    if (!ordered_)
        runs_[stream == Stream::output ? 0 : 1].bytes.append(bytes);
    else if (!runs_.empty() && runs_.back().stream == stream)
        runs_.back().bytes.append(bytes);
    else
        runs_.push_back({stream, std::string(bytes)});
    held_ += bytes.size();
    if (held_ >= kBlock) flush();
}

bool BlockOutput::flush() {
    for (Run& run : runs_) {
        if (run.bytes.empty()) continue;
        // Standard error is best effort, as a diagnostic stream is.
        // Once it has failed, output is not tried again: a full disk that
        // has room again would leave a hole in the answers.
        if (run.stream == Stream::output && !ok()) {
            run.bytes.clear();
            continue;
        }
        const standard_streams::Transfer written = standard_streams::write(run.stream, run.bytes);
        if (!written.ok() && run.stream == Stream::output) outputFailure_ = written.failure;
        run.bytes.clear();
    }
    if (ordered_) runs_.clear();
    held_ = 0;
    return ok();
}

}  // namespace zentok::host
