#pragma once
// An editor's name index, answered as the page exports its lines: CSV
// (RFC 4180) in UTF-8 with a byte-order mark, CRLF after every row, every
// field quoted with its quotes doubled, and a field that a spreadsheet would
// take for a formula (one that begins with = + - @, a tab or a carriage
// return) opened with an apostrophe. The columns:
//
//   原名, 译名, 错误, 提示               the name, its translation, the error
//                                        message, the notes joined by LF
//   所给译名, 一致                        only when the index has a second
//                                        column: the form given there, and
//                                        是 when it is the scheme's form (or
//                                        that form with the final 昂 made 翁
//                                        where a note advises it), 否 when it
//                                        is anything else (an old name too),
//                                        empty when none was given
//
// So for the header row 原名,所给译名 and the rows Roma,罗马 and Rom,若姆:
//
//   \xEF\xBB\xBF"原名","译名","错误","提示","所给译名","一致"\r\n
//   "Roma","若玛","","若为名人或名地，可使用旧译名“罗马”。","罗马","否"\r\n
//   "Rom","若姆","","","若姆","是"\r\n
//
// The page's export writes these bytes for the same rows.
#include <cstddef>
#include <string>

#include "name_index/name_index_file.h"

namespace zentok::host {

struct NameIndexCounts {
    std::size_t names = 0;      // rows with a name
    std::size_t checked = 0;    // rows with a name and a chosen form
    std::size_t differing = 0;  // of those, the forms that do not agree
};

// The export of `index`, and what it found.
std::string nameIndexExport(const NameIndex& index, NameIndexCounts& counts);

// "1,204 names, 1,190 checked, 37 differ from the given forms"; the names
// alone when the index gave no forms.
std::string nameIndexSummary(const NameIndexCounts& counts, bool hasGivenForms);

}  // namespace zentok::host
