#pragma once
// The records that carry a translation and the newest version to the page.
#include <string_view>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "zentok/translate.h"

namespace zentok::host {

// The answer record of /translate: members Word, Translated, Comment, Debug,
// Err in that order; an absent list is null, never [].
boost::json::object translateResponseJson(std::string_view word, const zentok::Translation& t);

// The answer record of /latest: members Latest, ReleaseURL in that order.
boost::json::object latestResponseJson(std::string_view latest, std::string_view releasesPageUrl);

}  // namespace zentok::host
