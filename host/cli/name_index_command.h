#pragma once
// `zentok translate --csv [FILE...]`: an editor's name index in, the page's
// export out.
#include <string_view>
#include <vector>

namespace zentok::host {

// Reads the lists in `files`, or standard input when there are none, writes
// the export on standard output and a summary on standard error. Returns 0
// when every row was read and no given form differs, 1 when one differs (as
// diff does), 2 when a list cannot be read or the export cannot be written.
int runNameIndex(const std::vector<std::string_view>& files);

}  // namespace zentok::host
