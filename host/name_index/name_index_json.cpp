/*
 * Carries a name index to the page as JSON and checks pairs of words and forms sent as JSON. A
 * read result becomes either a problem record or parallel lists with one entry for each row. A
 * request is first turned into two lists of equal length, and the check then walks both by one
 * index, answering in the same order.
 */
#include "name_index/name_index_json.h"

#include <boost/json/string.hpp>

#include "name_index/form_check.h"
#include "zentok/translate.h"

namespace zentok::host {

namespace {

boost::json::string_view jsonView(std::string_view s) { return {s.data(), s.size()}; }

// Only key is folded, so name has to be passed in lower case: the key Words matches words, but a
// name with a capital in it would match nothing.
bool sameKey(std::string_view key, std::string_view name) {
    if (key.size() != name.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char a = key[i] >= 'A' && key[i] <= 'Z' ? static_cast<char>(key[i] - 'A' + 'a') : key[i];
        if (a != name[i]) return false;
    }
    return true;
}

// The texts of a list, or nothing when it holds anything else.
std::optional<std::vector<std::string>> textsOf(const boost::json::value* list) {
    // A member missing from the record arrives as null and is refused like a wrong type. The size
    // is tested before any text is copied.
    if (!list || !list->is_array() || list->get_array().size() > formCheckPairLimit) return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(list->get_array().size());
    for (const boost::json::value& text : list->get_array()) {
        if (!text.is_string()) return std::nullopt;
        texts.emplace_back(text.get_string());
    }
    return texts;
}

}  // namespace

boost::json::value nameIndexJson(const std::variant<NameIndex, NameIndexProblem>& read) {
    boost::json::object out;
    if (const auto* problem = std::get_if<NameIndexProblem>(&read)) {
        out["Problem"] = jsonView(problemCode(problem->kind));
        out["Row"] = problem->row;
        out["Byte"] = problem->byte;
        return out;
    }
    const NameIndex& index = std::get<NameIndex>(read);
    boost::json::array names, given;
    names.reserve(index.rows.size());
    if (index.hasGivenForms) given.reserve(index.rows.size());
    for (const NameIndexRow& row : index.rows) {
        names.emplace_back(jsonView(row.name));
        // An empty form still takes its place, so that entry i of both lists belongs to the same
        // row.
        if (index.hasGivenForms) given.emplace_back(jsonView(row.given));
    }
    out["Names"] = std::move(names);
    if (index.hasGivenForms) out["Given"] = std::move(given);
    else out["Given"] = nullptr;
    return out;
}

std::optional<FormPairs> formPairsOf(const boost::json::object& record) {
    // As with every member the API reads, the last of a name counts.
    const boost::json::value *words = nullptr, *forms = nullptr;
    for (const auto& member : record) {
        if (sameKey(member.key(), "words")) words = &member.value();
        if (sameKey(member.key(), "forms")) forms = &member.value();
    }
    auto wordTexts = textsOf(words), formTexts = textsOf(forms);
    // The equal length is what lets formChecksJson reach a form by its word's index. Two empty
    // lists pass and give an empty answer.
    if (!wordTexts || !formTexts || wordTexts->size() != formTexts->size()) return std::nullopt;
    return FormPairs{std::move(*wordTexts), std::move(*formTexts)};
}

boost::json::array formChecksJson(const FormPairs& pairs) {
    boost::json::array checks;
    checks.reserve(pairs.words.size());
    ListTranslator translator;
    for (std::size_t i = 0; i < pairs.words.size(); ++i) {
        const std::string& word = pairs.words[i];
        // An empty word checks as none whatever its form, so it still gets an entry and the later
        // answers keep their places.
        const FormCheck check = checkRow(word, translator.Translate(word), trimmedForm(pairs.forms[i]));
        checks.emplace_back(jsonView(checkCode(check)));
    }
    return checks;
}

}  // namespace zentok::host
