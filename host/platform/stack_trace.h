#pragma once
#include <cstddef>
#include <string>

namespace zentok::host {

// The calling thread's stack, one frame a line, cut at `maxBytes`.
std::string stackTrace(std::size_t maxBytes);

}  // namespace zentok::host
