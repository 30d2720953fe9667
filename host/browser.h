#pragma once
// Opening the user's default browser on an address.
#include <optional>
#include <string>

namespace zentok::host {

// Starts the system's opener for `url` (xdg-open on Linux, open on macOS,
// rundll32's FileProtocolHandler on Windows) and does not wait for it.
// Returns the reason when the opener cannot be started.
std::optional<std::string> openBrowser(const std::string& url);

}  // namespace zentok::host
