#pragma once
// The pinned explanations of tests/engine/golden/explanations.tsv: for a
// handful of words, every stage that changes the text and every rule, key
// and old name it took, each with the file and line it is written on. The
// golden words pin what a word becomes; these pin where a reader who follows
// the explanation to correct a rule lands.
//
// Lines, tab-separated; escapes as in words.tsv, but "|" stays as it is:
//   # ...                                 a comment, kept as it is
//   (empty)                               kept as it is
//   word     WORD                         starts the block of a word
//   stage    N  OUTPUT                    a stage that changed the text or applied a rule
//   rule     FILE  LINE  LEFT  RIGHT      a replacement rule that changed the text, in order
//   key      FILE  LINE  LEFT  RIGHT      a syllable key the stage took, left to right
//   carried  TEXT                         a character that no key fits, carried over
//   note     REASON  FILE  LINE  LEFT  RIGHT   a note; "-" for the table line of a note without one
// Everything after a word line, up to the next word, comment or empty line,
// is written from the program (scripts/regenerate-golden.sh).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zentok/explain.h"

namespace zentok::golden {

// A rule, key or old name as a pinned line names it.
struct PinnedTableLine {
    std::string file;
    int line = 0;
    std::string left, right;
};

struct PinnedEntry {
    std::string kind;                     // "rule", "key", "carried" or "note"
    std::string text;                     // carried: the character; note: its reason
    std::optional<PinnedTableLine> rule;  // absent for a carried character and a note with no line
};

struct PinnedStage {
    int number = 0;
    std::string output;
    std::vector<PinnedEntry> entries;  // rules or keys, in the order taken
};

struct PinnedExplanation {
    std::vector<PinnedStage> stages;  // only those that changed the text or applied a rule
    std::vector<PinnedEntry> notes;
};

// What the explanation says, in the pinned form.
PinnedExplanation pinnedOf(const Explanation& e);

// The lines of a word's block, each ended by a line feed.
std::string blockOf(const PinnedExplanation& p);

struct PinnedWord {
    std::string word;
    std::size_t lineNumber = 0;          // of its word line, from 1
    std::string block;                   // the lines after the word line, as written
    std::vector<PinnedTableLine> rules;  // every table line the block names, as read from it
    std::string fault;                   // a reason the block cannot be read, or empty
};

std::vector<PinnedWord> readPinnedExplanations(std::string_view content);

// The file with every block written afresh from `Explain`.
std::string regeneratePinnedExplanations(std::string_view content);

// The text of a table file's line as the parser reads it (TABs deleted), or
// nullopt when the file cannot be read or has fewer lines.
std::optional<std::string> tableLineText(std::string_view tablesDir, std::string_view file, int line);

// How a rule of that file is written on its line, TABs left out.
std::string writtenForm(const PinnedTableLine& rule);

// Whether `written`, a line as tableLineText gives it, holds `rule`: the
// whole line is the rule, but in the second table of old names the key and
// the name open a line that goes on with the spellings and why.
bool holdsRule(std::string_view written, const PinnedTableLine& rule);

}  // namespace zentok::golden
