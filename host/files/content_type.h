#pragma once
#include <string_view>

namespace zentok::host {

// The content type of a file: from its extension when the extension is one
// the tree uses, otherwise the type its first 512 bytes suggest.
std::string_view contentTypeFor(std::string_view fileName, std::string_view data);

// The type that the leading bytes of a file suggest: a few well-known
// signatures, then text if no byte looks binary, else
// "application/octet-stream". Only the first 512 bytes are looked at.
std::string_view sniffContentType(std::string_view data);

}  // namespace zentok::host
