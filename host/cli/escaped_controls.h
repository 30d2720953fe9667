#pragma once
// Text typed by the user, made safe to show on a terminal.
#include <string>
#include <string_view>

namespace zentok::host {

// `text` with every control character written as \xHH: C0 controls, DEL and
// C1 controls (U+0080 to U+009F, and the same bytes standing alone), so that a
// word echoed in a note cannot move the cursor, clear the screen or retitle
// the window. Everything else, bytes that are not UTF-8 included, is kept.
std::string escapedControls(std::string_view text);

}  // namespace zentok::host
