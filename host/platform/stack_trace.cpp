/*
 * Joins up to 64 captured frames into text, describing no more once maxBytes is reached.
 */
#include "platform/stack_trace.h"

#include "platform/internal/stack_frames.h"

namespace zentok::host {

std::string stackTrace(std::size_t maxBytes) {
    void* frames[64];
    const std::size_t count = captureFrames(frames, 64);
    std::string trace;
    for (std::size_t i = 0; i < count && trace.size() < maxBytes; ++i) {
        trace += describeFrame(frames[i]);
        trace += '\n';
    }
    // The last line can overshoot: 90 bytes plus 30 are cut to 100.
    if (trace.size() > maxBytes) trace.resize(maxBytes);
    return trace;
}

}  // namespace zentok::host
