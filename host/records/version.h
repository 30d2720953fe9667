#pragma once
// The program's version, as the page shows it and compares it with the
// published one, and as the update check names itself. The number is the
// project's version in CMake, passed in as ZENTOK_VERSION_NUMBER, so it is
// written in one place. Shared by the desktop host and the browser-only module.
#include <string_view>

namespace zentok::host {

inline constexpr std::string_view versionText = "v" ZENTOK_VERSION_NUMBER "（公开测试版）";
inline constexpr std::string_view userAgent = "zentok/" ZENTOK_VERSION_NUMBER;

}  // namespace zentok::host
