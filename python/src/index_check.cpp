/*
 * Reads a name index from bytes, checks its rows against the engine's forms and returns the result
 * as one Python dict. With the GIL released, the file is parsed, exported and turned into JSON
 * values; with the GIL held again, those become Python objects. The JSON answer and the export
 * text are declared outside the released block because they carry the results across.
 */
#include "index_check.h"

#include <string>
#include <variant>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "name_index/form_check.h"
#include "name_index/name_index_export.h"
#include "name_index/name_index_file.h"
#include "name_index/name_index_json.h"
#include "python_values.h"
#include "records/translate_record.h"
#include "zentok/translate.h"

namespace zentok::python {
namespace {

namespace json = boost::json;
namespace py = pybind11;
using namespace zentok::host;

json::string_view view(std::string_view s) { return {s.data(), s.size()}; }

// Each row as the record of its name, then the form given for it and how
// that form stands beside the scheme's, as the export's columns say.
json::array rowRecords(const NameIndex& index) {
    json::array rows;
    rows.reserve(index.rows.size());
    ListTranslator translator;
    for (const NameIndexRow& row : index.rows) {
        const Translation& t = translator.Translate(row.name);
        json::object record = translateResponseJson(row.name, t);
        // The export's reading: an empty row is no name, and its form nothing to check.
        const FormCheck check = checkRow(row.name, t, row.given);
        // null says that the index has no given forms at all, as distinct from "" for a row whose
        // own form is empty.
        if (index.hasGivenForms)
            record.emplace("Given", view(row.given));
        else
            record.emplace("Given", nullptr);
        // "Agrees" is null when nothing was checked, so that such a row does not read as a
        // difference.
        record.emplace("Check", view(checkCode(check)));
        if (check == FormCheck::none)
            record.emplace("Agrees", nullptr);
        else
            record.emplace("Agrees", agrees(check));
        rows.emplace_back(std::move(record));
    }
    return rows;
}

}  // namespace

py::object checkIndex(std::string_view bytes) {
    json::value answer;
    std::string exported;
    {
        // The bytes are read without the GIL, so the caller must keep their owner alive until this
        // returns.
        py::gil_scoped_release released;
        const auto read = readNameIndex(bytes);
        if (std::holds_alternative<NameIndexProblem>(read)) {
            answer = nameIndexJson(read);
        } else {
            const NameIndex& index = std::get<NameIndex>(read);
            NameIndexCounts counts;
            // The export is handed the counts, so it has to run before the totals and the summary
            // that read them.
            exported = nameIndexExport(index, counts);
            json::object o;
            o.emplace("Rows", rowRecords(index));
            o.emplace("HasGivenForms", index.hasGivenForms);
            o.emplace("Names", counts.names);
            o.emplace("Checked", counts.checked);
            o.emplace("Differing", counts.differing);
            o.emplace("Summary", nameIndexSummary(counts, index.hasGivenForms));
            answer = std::move(o);
        }
    }
    py::object result = pythonValue(answer);
    // "Rows" tells a read index from a problem record. The export is added here because
    // pythonValue would make a str of it, not bytes.
    if (answer.as_object().contains("Rows")) result["Export"] = py::bytes(exported);
    return result;
}

}  // namespace zentok::python
