#pragma once
// Opening the user's default browser on an address.
#include <functional>
#include <optional>
#include <string>

namespace zentok::host {

// Called, on a thread of its own, when the opener ends in failure; the text
// says how it ended ("xdg-open exited with status 3").
using OpenerFailed = std::function<void(const std::string& how)>;

// Starts the system's opener for `url` (xdg-open on Linux,
// rundll32's FileProtocolHandler on Windows) and does not wait for it.
// Returns the reason when the opener cannot be started; an opener that starts
// and then fails is reported later through `onFailed`.
std::optional<std::string> openBrowser(const std::string& url, OpenerFailed onFailed);

}  // namespace zentok::host
