/*
 * Builds the records by emplacing members in the order they are to appear. In the translation
 * record the object, its lists and their strings share one storage.
 */
#include "records/translate_record.h"

#include <boost/json/array.hpp>
#include <boost/json/string.hpp>

namespace zentok::host {
namespace {

namespace json = boost::json;

json::value optionalList(const std::optional<std::vector<std::string>>& list, const json::storage_ptr& storage) {
    // An absent list is null, while a list that is present but empty comes out as [].
    if (!list) return json::value(nullptr, storage);
    json::array a(storage);
    a.reserve(list->size());
    for (const std::string& s : *list) a.emplace_back(json::string_view(s.data(), s.size()));
    return a;
}

}  // namespace

json::object translateResponseJson(std::string_view word, const zentok::Translation& t, json::storage_ptr storage) {
    json::object o(storage);
    o.reserve(5);
    o.emplace("Word", json::string_view(word.data(), word.size()));
    o.emplace("Translated", json::string_view(t.translated.data(), t.translated.size()));
    // The list is built in the object's own storage so that it can be moved in; a value from
    // another storage would be copied instead.
    o.emplace("Comment", optionalList(t.notes, o.storage()));
    o.emplace("Debug", optionalList(t.trace, o.storage()));
    // Without an error, Err is an empty string, not null.
    const std::string_view err = t.error ? t.error->message : std::string_view();
    o.emplace("Err", json::string_view(err.data(), err.size()));
    return o;
}

json::object latestResponseJson(std::string_view latest, std::string_view releasesPageUrl) {
    json::object o;
    o.reserve(2);
    o.emplace("Latest", json::string_view(latest.data(), latest.size()));
    o.emplace("ReleaseURL", json::string_view(releasesPageUrl.data(), releasesPageUrl.size()));
    return o;
}

}  // namespace zentok::host
