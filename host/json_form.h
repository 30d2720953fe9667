#pragma once
// The one JSON text form of every answer the host writes, and the record that
// carries a translation to the page.
#include <string>
#include <string_view>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "zentok/translate.h"

namespace zentok::host {

// Compact, or indented by two spaces per level when `pretty`; always ends with
// a line feed. Texts stay UTF-8 except that "<", ">", "&", U+2028 and U+2029
// are escaped (so the text can sit inside HTML or a script unharmed), and
// every byte that is not part of valid UTF-8 becomes U+FFFD. Object members
// keep their insertion order.
std::string jsonText(const boost::json::value& v, bool pretty);

// The answer record of /translate: members Word, Translated, Comment, Debug,
// Err in that order; an absent list is null, never [].
boost::json::object translateResponseJson(std::string_view word, const zentok::Translation& t);

}  // namespace zentok::host
