// The Python module: the engine's answers as the records that
// `zentok translate --json` and the JSON API write, built by the same code,
// as dicts.
#include <string>
#include <vector>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/object.hpp>
#include <pybind11/pybind11.h>

#include "index_check.h"
#include "python_values.h"
#include "name_index/name_index_file.h"
#include "records/explanation_json.h"
#include "records/explanation_text.h"
#include "records/translate_record.h"
#include "word_argument.h"
#include "zentok/explain.h"
#include "zentok/translate.h"

namespace py = pybind11;
namespace json = boost::json;

namespace {

using zentok::python::ArgumentName;
using zentok::python::pythonValue;
using zentok::python::wordArgument;

// Words are taken from the iterable this many at a time, translated without
// the GIL, and turned into records: a long generator is never held whole.
constexpr std::size_t kBatch = 4096;
// Enough for a batch of records of names with their notes; a batch of
// longer records takes more from the heap.
constexpr std::size_t kBatchRecordBytes = kBatch * 512;

py::object translate(py::handle word) {
    const std::string text = wordArgument(word, {"word", {}});
    json::object record;
    {
        py::gil_scoped_release released;
        record = zentok::host::translateResponseJson(text, zentok::Translate(text));
    }
    return pythonValue(record);
}

// A str is an iterable of its letters: translating those is never what was meant.
void refuseSingleWord(py::handle words) {
    if (PyUnicode_Check(words.ptr()) || PyBytes_Check(words.ptr()))
        throw py::type_error("translate_many takes an iterable of words, such as a list or a pandas Series, not one word: "
                             "use translate for one word");
}

// The cyclic garbage collector paused while a list of records is made: the
// records hold no cycles, and a long list would otherwise be walked again
// and again as it grows, which took a third of the time.
class CollectorPaused {
public:
    CollectorPaused() : wasEnabled_(PyGC_Disable() == 1) {}
    ~CollectorPaused() {
        if (wasEnabled_) PyGC_Enable();
    }
    CollectorPaused(const CollectorPaused&) = delete;
    CollectorPaused& operator=(const CollectorPaused&) = delete;

private:
    bool wasEnabled_;
};

py::list translateMany(py::handle words, bool trace) {
    refuseSingleWord(words);
    const CollectorPaused paused;
    py::list answers;
    std::vector<std::string> batch;
    batch.reserve(kBatch);
    zentok::ListTranslator translator;
    // A batch's records live only until they are Python objects: their memory
    // comes from one block, used again for every batch, so that making them
    // asks the system for no memory. A resource a batch, since a released one
    // still grows the next block it would ask for.
    std::vector<unsigned char> block(kBatchRecordBytes);
    const auto flush = [&] {
        json::monotonic_resource memory(block.data(), block.size());
        const json::storage_ptr storage(&memory);
        // Gone before their memory, also when a conversion below throws.
        std::vector<json::object> records;
        records.reserve(batch.size());
        {
            py::gil_scoped_release released;
            for (const std::string& w : batch)
                records.push_back(
                    zentok::host::translateResponseJson(w, trace ? zentok::Translate(w) : translator.Translate(w), storage));
        }
        for (const json::object& record : records) answers.append(pythonValue(record));
        batch.clear();
    };
    std::size_t index = 0;
    for (py::handle item : py::iter(words)) {
        batch.push_back(wordArgument(item, {"words", index++}));
        if (batch.size() == kBatch) flush();
    }
    flush();
    return answers;
}

zentok::Explanation explained(py::handle word) {
    const std::string text = wordArgument(word, {"word", {}});
    py::gil_scoped_release released;
    return zentok::Explain(text);
}

py::object explain(py::handle word) {
    const zentok::Explanation e = explained(word);
    return pythonValue(zentok::host::explanationJson(e));
}

std::string explainText(py::handle word) { return zentok::host::explanationText(explained(word)); }

py::object checkIndexBytes(const py::bytes& file) {
    char* data = nullptr;
    Py_ssize_t size = 0;
    if (PyBytes_AsStringAndSize(file.ptr(), &data, &size) != 0) throw py::error_already_set();
    return zentok::python::checkIndex(std::string_view(data, static_cast<std::size_t>(size)));
}

constexpr const char* kModuleDoc = R"(Latin and Ancient Greek proper names in Chinese characters.

The same engine and the same records as the command line and the page:
translate() and translate_many() give what `zentok translate --json` writes
for each word, as a dict; explain() gives what `zentok translate --explain
--json` writes; check_index() checks an editor's name index as `zentok
translate --csv` does. A refused word is an answer, not an exception: its
record's "Err" says why. Only what is no word at all (None, a number, bytes
that are not UTF-8, a text longer than 64 KiB) raises TypeError or
ValueError.)";

constexpr const char* kTranslateDoc = R"(Transliterates one word.

word: a str, or bytes in UTF-8, of at most 65536 bytes in UTF-8.

Returns the record of `zentok translate --json`, a dict with the members
  "Word"        the word as given
  "Translated"  its Chinese form ("" when refused)
  "Comment"     the notes, a list of str, or None when no note applies
  "Debug"       each stage's output in order, or None for a special input
                or a refused word
  "Err"         why the word is refused, or "" when it is not

Raises TypeError for anything but str or bytes, ValueError for bytes that
are not UTF-8, a str with a lone surrogate, or a longer word.

>>> zentok.translate("Caesar")["Translated"]
'凯撒尔')";

constexpr const char* kTranslateManyDoc = R"(Transliterates every word of an iterable, in order.

words: any iterable of str (or UTF-8 bytes): a list, a generator, a pandas
       Series. A single str is refused with TypeError.
trace: also fill in each record's "Debug" (the stages' outputs), as
       translate() does; off by default, which is faster.

Returns a list of records as translate() gives them, one per word; without
trace their "Debug" is None. The engine works with the GIL released, so
other threads run meanwhile. The first item that is no word raises
TypeError or ValueError naming its position, such as words[3].

>>> [r["Translated"] for r in zentok.translate_many(["Caesar", "Ὅμηρος"])]
['凯撒尔', '霍美若斯'])";

constexpr const char* kExplainDoc = R"(Why a word came out as it did.

Returns the record of `zentok translate --explain --json`, a dict: the
members of translate()'s record, then
  "SpecialInput"   {"Phrase", "Note"} when the whole word is a fixed phrase
  "Screening"      {"Set", "Character", "CodePoint", "Message"} when refused
  "Stages"         a list, one dict per stage with its number ("Stage"),
                   "Title", table "Name" and "File", "Input", "Output", the
                   "Rules" that changed the text and the syllable "Keys",
                   each with its table "File" and "Line"; None when no stage
                   ran or the word is longer than 256 bytes
  "StagesOmitted"  True when the stages ran but are left out for length
  "Notes"          each note with its "Reason", "Text" and the table line
                   it comes from

Raises as translate() does.)";

constexpr const char* kExplainTextDoc = R"(Why a word came out as it did, as text for people.

What `zentok translate --explain` prints: the word and its form, then each
stage with the rules that changed the text and where they are written, then
the notes. Raises as translate() does.)";

}  // namespace

PYBIND11_MODULE(_zentok, m) {
    // A malformed built-in table is a fault of the build: the module does not load.
    if (const auto failure = zentok::InitializeEngine()) throw py::import_error("zentok cannot start: " + *failure);
    m.doc() = kModuleDoc;
    m.attr("__version__") = ZENTOK_VERSION_NUMBER;
    m.attr("LONGEST_WORD") = zentok::python::kLongestWord;
    m.def("translate", &translate, py::arg("word"), kTranslateDoc);
    m.def("translate_many", &translateMany, py::arg("words"), py::kw_only(), py::arg("trace") = false, kTranslateManyDoc);
    m.def("explain", &explain, py::arg("word"), kExplainDoc);
    m.def("explain_text", &explainText, py::arg("word"), kExplainTextDoc);
    // The file's bytes; zentok.check_index reads a path and turns a problem into an exception.
    m.def("_check_index", &checkIndexBytes, py::arg("file"));
    m.attr("INDEX_BYTE_LIMIT") = zentok::host::nameIndexByteLimit;
}
