#pragma once
// The name index as JSON, for the page: what POST /name-index and
// POST /check-forms answer, and the browser-only module the same.
//
//   a file read     {"Names":["Roma",...],"Given":["罗马",...]}  (Given null
//                   when the file has no second column)
//   a file refused  {"Problem":"open-quote","Row":3,"Byte":0}
//   forms checked   ["same","advised","old-name","differs","refused",""]
//                   for {"Words":[...],"Forms":[...]}, one for each pair
//                   ("" where the form is empty)
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "name_index/name_index_file.h"

namespace zentok::host {

boost::json::value nameIndexJson(const std::variant<NameIndex, NameIndexProblem>& read);

// Bounds of one request of forms to check, as those of a list of words to
// translate: a page sends a long index in several requests.
inline constexpr std::size_t formCheckPairLimit = 1000;

struct FormPairs {
    std::vector<std::string> words;
    std::vector<std::string> forms;
};

// The pairs of {"Words":[...],"Forms":[...]} (member names in any letter
// case), two lists of texts of the same length, at most formCheckPairLimit;
// nothing for anything else.
std::optional<FormPairs> formPairsOf(const boost::json::object& record);

// Each form checked against the scheme's translation of its word; a form is
// trimmed first, as a file's are.
boost::json::array formChecksJson(const FormPairs& pairs);

}  // namespace zentok::host
