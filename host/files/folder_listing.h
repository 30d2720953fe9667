#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "files/file_tree.h"

namespace zentok::host {

// A small HTML page that links every entry of a folder, folders with a
// trailing "/". The links are relative, so the page must be served at the
// folder's path with its trailing slash.
std::string folderListingPage(std::string_view folderPath, const std::vector<ListedEntry>& entries);

}  // namespace zentok::host
