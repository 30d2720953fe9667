#pragma once
// Windows speaks UTF-16; everything else in the program is UTF-8.
#include <string>
#include <string_view>

namespace zentok::host {

std::wstring wide(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace zentok::host
