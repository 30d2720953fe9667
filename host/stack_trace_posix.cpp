/*
 * Lists the calling thread's frames as text, one per line, cut to the caller's byte limit.
 */
#include "stack_trace.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace zentok::host {

std::string stackTrace(std::size_t maxBytes) {
    std::string trace;
    void* frames[64];
    const int count = backtrace(frames, 64);
    // One malloc'ed block holds both the pointers and the strings, so a single free releases
    // everything.
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, count), &std::free);
    if (names) {
        for (int i = 0; i < count; ++i) {
            trace += names.get()[i];
            trace += '\n';
        }
    }
    if (trace.size() > maxBytes) trace.resize(maxBytes);
    return trace;
}

}  // namespace zentok::host
