#pragma once
// A file carried inside the executable (see EmbedFiles.cmake).
#include <span>
#include <string_view>
#include <vector>

namespace zentok {
struct EmbeddedFile {
    std::string_view name;  // path relative to the embedded tree, '/'-separated
    std::string_view data;
};
}  // namespace zentok
