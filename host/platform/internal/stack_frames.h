#pragma once
// The calling thread's return addresses and a name for each: the platform
// files capture and name them; stack_trace.cpp writes the trace for both.
#include <cstddef>
#include <string>

namespace zentok::host {

// Fills `frames` with up to `capacity` addresses, the innermost first, and
// returns how many it wrote.
std::size_t captureFrames(void** frames, std::size_t capacity);

// One frame as a developer resolves it: a symbol where the build has one,
// else the module and the offset in it.
std::string describeFrame(void* frame);

}  // namespace zentok::host
