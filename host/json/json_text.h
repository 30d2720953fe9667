#pragma once
// The one JSON text form of everything the programs write: the server's
// answers, the command line's JSON lines and the browser-only module's.
#include <string>

#include <boost/json/value.hpp>

namespace zentok::host {

// Compact, or indented by two spaces per level when `pretty`; always ends with
// a line feed. Texts stay UTF-8 except that "<", ">", "&", U+2028 and U+2029
// are escaped (so the text can sit inside HTML or a script unharmed), and
// every byte that is not part of valid UTF-8 becomes U+FFFD. Object members
// keep their insertion order.
std::string jsonText(const boost::json::value& v, bool pretty);

}  // namespace zentok::host
