#pragma once
// The records that carry a translation and the newest version to the page.
#include <string_view>

#include <boost/json/object.hpp>
#include <boost/json/storage_ptr.hpp>
#include <boost/json/value.hpp>

#include "zentok/translate.h"

namespace zentok::host {

// The answer record of /translate: members Word, Translated, Comment, Debug,
// Err in that order; an absent list is null, never []. Its memory comes from
// `storage`: a caller that makes many records and drops them together can
// pass one monotonic resource for all of them.
boost::json::object translateResponseJson(std::string_view word, const zentok::Translation& t,
                                          boost::json::storage_ptr storage = {});

// The answer record of /latest: members Latest, ReleaseURL in that order.
boost::json::object latestResponseJson(std::string_view latest, std::string_view releasesPageUrl);

}  // namespace zentok::host
