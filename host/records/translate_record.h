#pragma once
// The one JSON text form of every answer the host writes, and the records
// that carry a translation and the newest version to the page.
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

// The answer record of /latest: members Latest, ReleaseURL in that order.
boost::json::object latestResponseJson(std::string_view latest, std::string_view releasesPageUrl);

}  // namespace zentok::host
