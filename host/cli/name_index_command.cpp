/*
 * Merges lists of names, from the given files or else from standard input, into one index and
 * writes its export to standard output. Each list is read whole, parsed and appended in the order
 * given. The export is built only after the last list, so one bad list ends the run with nothing
 * exported. Complaints and the closing summary go to standard error, which keeps them out of a
 * redirected export.
 */
#include "cli/name_index_command.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "cli/standard_output.h"
#include "name_index/name_index_export.h"
#include "name_index/name_index_file.h"
#include "platform/standard_streams.h"

namespace zentok::host {

namespace {

constexpr std::string_view kCommand = "zentok translate --csv";

void complain(std::string_view what) {
    standard_streams::write(standard_streams::Stream::error, std::string(kCommand) + ": " + std::string(what) + "\n");
}

std::string tooLarge() { return "more than " + std::to_string(nameIndexByteLimit / (1024 * 1024)) + " MB of names"; }

std::string tooManyRows() { return "more than " + std::to_string(nameIndexRowLimit) + " rows"; }

constexpr std::string_view saveAsUtf8 = ": save it as UTF-8 (\"CSV UTF-8\" in a spreadsheet) and try again";

// The row and byte texts are built for every problem, but only the kinds that have such a place
// use them.
std::string problemText(const NameIndexProblem& problem) {
    using Kind = NameIndexProblem::Kind;
    const std::string row = "row " + std::to_string(problem.row) + ": ";
    const std::string byte = " (byte " + std::to_string(problem.byte) + " of the file)";
    switch (problem.kind) {
    case Kind::tooLarge: return tooLarge();
    case Kind::notText: return "not a text file (it holds NUL bytes)";
    case Kind::notUtf8: return "not UTF-8 text" + byte + std::string(saveAsUtf8);
    case Kind::notUtf16: return "not valid UTF-16 text" + byte + std::string(saveAsUtf8);
    case Kind::openQuote: return row + "a quoted field is not closed";
    case Kind::tooManyRows: return tooManyRows();
    case Kind::longCell: return row + "a cell longer than " + std::to_string(nameIndexCellLimit / 1024) + " KiB";
    case Kind::noNames: return "no names in it";
    }
    // Reached only by a kind that has no case above.
    return "cannot be read";
}

// The bytes of one list, or why they cannot be had.
struct ListBytes {
    // Meaningful only while `failure` is empty; callers test that first.
    std::string text;
    std::string failure;
};

// All of standard input, up to one block past the bound.
ListBytes readStandardInput() {
    ListBytes list;
    std::array<char, 64 * 1024> block;
    for (;;) {
        const standard_streams::Transfer read = standard_streams::readInput(block.data(), block.size());
        if (!read.ok()) return {{}, "cannot read standard input: " + read.failure};
        if (read.bytes == 0) return list;
        list.text.append(block.data(), read.bytes);
        if (list.text.size() > nameIndexByteLimit) return {{}, tooLarge()};
    }
}

ListBytes readFile(std::string_view name) {
    // A path built from char8_t text is read as UTF-8 on every platform; from plain char, Windows
    // would take it in its own code page.
    const std::u8string utf8(name.begin(), name.end());
    std::ifstream in(std::filesystem::path(utf8), std::ios::binary);
    const auto failed = [&] { return ListBytes{{}, "cannot read " + std::string(name) + ": " + std::strerror(errno)}; };
    if (!in) return failed();
    ListBytes list;
    std::array<char, 64 * 1024> block;
    // The last, short block makes read() fail although bytes arrived, so gcount() decides whether
    // to go on. A file of 70,000 bytes comes as 65,536, then 4,464, then none.
    while (in.read(block.data(), block.size()) || in.gcount() > 0) {
        list.text.append(block.data(), static_cast<std::size_t>(in.gcount()));
        if (list.text.size() > nameIndexByteLimit) return {{}, std::string(name) + ": " + tooLarge()};
    }
    // A loop that stopped for any reason but the end of the file is a failed read, not a shorter
    // list.
    if (in.bad() || !in.eof()) return failed();
    return list;
}

}  // namespace

// Returns 0 when no form differs, 1 when some do, and 2 when a list cannot be used or the export
// cannot be written.
int runNameIndex(const std::vector<std::string_view>& files) {
    NameIndex all;
    std::size_t bytes = 0;
    // The "-" only makes the loop run once for standard input; a file named "-" on the command
    // line is opened as a file.
    const std::vector<std::string_view> sources = files.empty() ? std::vector<std::string_view>{"-"} : files;
    for (std::string_view source : sources) {
        const ListBytes read = files.empty() ? readStandardInput() : readFile(source);
        if (!read.failure.empty()) {
            complain(read.failure);
            return 2;
        }
        const std::string& text = read.text;
        // The readers bound one list each; this sum also stops several files that are within the
        // bound singly but past it together.
        bytes += text.size();
        if (bytes > nameIndexByteLimit) {
            complain(tooLarge());
            return 2;
        }
        auto index = readNameIndex(text);
        const std::string where = files.empty() ? "standard input" : std::string(source);
        if (auto* problem = std::get_if<NameIndexProblem>(&index)) {
            complain(where + ", " + problemText(*problem));
            return 2;
        }
        NameIndex& part = std::get<NameIndex>(index);
        // Checked before appending, so the merged index never holds more rows than the limit.
        if (all.rows.size() + part.rows.size() > nameIndexRowLimit) {
            complain(tooManyRows());
            return 2;
        }
        // One list with given forms is enough for the summary to treat the whole index as having
        // them.
        all.hasGivenForms = all.hasGivenForms || part.hasGivenForms;
        for (NameIndexRow& row : part.rows) all.rows.push_back(std::move(row));
    }

    NameIndexCounts counts;
    const std::string exported = nameIndexExport(all, counts);
    if (writeOutput(kCommand, exported) != 0) return 2;
    standard_streams::write(standard_streams::Stream::error, nameIndexSummary(counts, all.hasGivenForms) + "\n");
    return counts.differing > 0 ? 1 : 0;
}

}  // namespace zentok::host
