/*
 * Captures stack addresses with backtrace and describes them one by one.
 */
#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "platform/internal/stack_frames.h"

namespace zentok::host {

std::size_t captureFrames(void** frames, std::size_t capacity) {
    const int count = backtrace(frames, static_cast<int>(capacity));
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::string describeFrame(void* frame) {
    // One malloc'd block holds both the pointer and its text, so a single free releases it.
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(&frame, 1), &std::free);
    return names ? std::string(names.get()[0]) : std::string("?");
}

}  // namespace zentok::host
