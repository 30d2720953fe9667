#pragma once
// The program's version text, as the page shows it and compares it with the
// published one. Shared by the desktop host and the browser-only module.
#include <string_view>

namespace zentok::host {

inline constexpr std::string_view versionText = "v1.1（公开测试版）";

}  // namespace zentok::host
