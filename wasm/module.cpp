// The module's entry points, called by its loader (wasm_exec.js): the
// answers of the desktop program's JSON API, as the very same JSON texts.
// Texts cross as UTF-8 in the module's memory; an answer stays valid until
// the next call.
#include <cstddef>
#include <exception>
#include <string>
#include <utility>

#include <boost/json/parse.hpp>
#include <boost/json/string.hpp>

#include "json/json_text.h"
#include "name_index/name_index_json.h"
#include "records/explanation_json.h"
#include "records/translate_record.h"
#include "records/version.h"
#include "zentok/explain.h"
#include "zentok/translate.h"

namespace {

std::string word;    // written by the loader
std::string answer;  // read by the loader

const char* answerWith(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

boost::json::string_view jsonView(std::string_view s) { return {s.data(), s.size()}; }

}  // namespace

extern "C" {

// Room for a word of up to `capacity` bytes, for the loader to write it into.
__attribute__((export_name("zentok_word_buffer"))) char* zentokWordBuffer(std::size_t capacity) {
    word.resize(capacity);
    return word.data();
}

// Parses every table and compiles every pattern: null when the engine is
// ready, else the reason it cannot start.
__attribute__((export_name("zentok_start"))) const char* zentokStart() {
    const auto failure = zentok::InitializeEngine();
    return failure ? answerWith(*failure) : nullptr;
}

// The /translate record of the first `size` bytes of the word buffer.
__attribute__((export_name("zentok_translate"))) const char* zentokTranslate(std::size_t size) {
    word.resize(size);
    return answerWith(zentok::host::jsonText(zentok::host::translateResponseJson(word, zentok::Translate(word)), false));
}

// The /explain record of the first `size` bytes of the word buffer.
__attribute__((export_name("zentok_explain"))) const char* zentokExplain(std::size_t size) {
    word.resize(size);
    return answerWith(zentok::host::jsonText(zentok::host::explanationJson(zentok::Explain(word)), false));
}

// The /name-index answer for a file whose bytes fill the first `size` bytes
// of the word buffer.
__attribute__((export_name("zentok_name_index"))) const char* zentokNameIndex(std::size_t size) {
    word.resize(size);
    return answerWith(zentok::host::jsonText(zentok::host::nameIndexJson(zentok::host::readNameIndex(word)), false));
}

// The /check-forms answer for the JSON record in the word buffer; null for a
// record that is not a list of pairs (the page sends only such lists).
__attribute__((export_name("zentok_check_forms"))) const char* zentokCheckForms(std::size_t size) {
    word.resize(size);
    boost::system::error_code ec;
    const boost::json::value record = boost::json::parse(word, ec);
    const auto pairs = !ec && record.is_object() ? zentok::host::formPairsOf(record.get_object()) : std::nullopt;
    if (!pairs) return nullptr;
    return answerWith(zentok::host::jsonText(zentok::host::formChecksJson(*pairs), false));
}

__attribute__((export_name("zentok_version"))) const char* zentokVersion() {
    return answerWith(zentok::host::jsonText(boost::json::string(jsonView(zentok::host::versionText)), false));
}

// A page served from the web is always the newest version, so the answer
// names the running one and the page offers no download.
__attribute__((export_name("zentok_latest"))) const char* zentokLatest() {
    return answerWith(zentok::host::jsonText(
        zentok::host::latestResponseJson(zentok::host::versionText, ZENTOK_RELEASES_URL), false));
}

}  // extern "C"
