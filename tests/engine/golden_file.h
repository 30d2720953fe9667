#pragma once
// The golden file of tests/engine/golden/words.tsv: every word with the
// record the program gives for it, written so that a reviewer sees every
// character (look-alikes, combining marks and quotes as \u{...} escapes) and
// a diff shows what a table change does to each word.
//
// Lines, tab-separated:
//   # ...                               a comment, kept as it is
//   @unreachable  file  left  right  why   a rule that no word can reach
//   word  translation  error  notes  steps   a golden record
// A line holding only a word is a word whose record is yet to be written.
// error is "-" or the screening error's id; notes are "-" (none) or the notes
// joined by " | "; steps are "-" (no trace) or the stages that change the
// text, "N text" joined by " | ", or "=" when none does.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zentok/translate.h"

namespace zentok::golden {

// `\u{hex}` for every character that is not plainly visible and unambiguous,
// `\x{hh}` for a byte that is not UTF-8.
std::string escape(std::string_view text);
// The fields of one line of a golden file, split at its tabs.
std::vector<std::string_view> splitTabs(std::string_view line);
// The reverse of escape; nullopt for a malformed escape.
std::optional<std::string> unescape(std::string_view field);

// Everything after the word on a record line.
std::string recordOf(const Translation& t, std::string_view word);

struct Unreachable {
    std::string file, left, right, why;
};

struct GoldenLine {
    enum Kind { Comment, UnreachableRule, Record } kind;
    std::string text;                   // the line as written
    std::string word;                   // Record: the word, unescaped
    std::optional<std::string> record;  // Record: what follows the word, if written
    Unreachable unreachable;            // UnreachableRule
    std::string fault;                  // a reason the line cannot be read, or empty
};

std::vector<GoldenLine> readGoldenFile(std::string_view content);

// The golden file with every record written afresh from `Translate`.
std::string regenerate(const std::vector<GoldenLine>& lines);

inline constexpr std::string_view kUnreachableDirective = "@unreachable";

}  // namespace zentok::golden
