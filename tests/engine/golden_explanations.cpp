/*
 * Turns the explanation of a word into tab-separated lines, reads such lines back, and compares
 * the rules they name with the table files. pinnedOf flattens an Explanation and blockOf prints
 * it; regeneratePinnedExplanations fills its blocks through the same pair, so stored and fresh
 * text can be compared byte for byte. readPinnedExplanations gathers each word's block as written,
 * along with the table lines it names, which a caller can fetch with tableLineText and test with
 * holdsRule. The functions share no state, and malformed input is reported in fault strings.
 */
#include "golden_explanations.h"

#include <charconv>
#include <fstream>

#include "golden_file.h"

namespace zentok::golden {

namespace {

// Patterns hold "|" in their look-aheads; in a tab-separated line it is
// harmless, and escaped it would hide the pattern from its reader.
std::string field(std::string_view text) {
    std::string out = escape(text);
    for (std::size_t at; (at = out.find("\\u{7C}")) != std::string::npos;) out.replace(at, 6, "|");
    return out;
}

PinnedTableLine pinned(const TableLine& rule) {
    return {std::string(rule.file), rule.line, rule.left, rule.right};
}

std::string tableLineFields(const std::optional<PinnedTableLine>& rule) {
    // The dashes keep the field count the same with or without a rule, as readTableLine demands.
    if (!rule) return "-\t-\t-\t-";
    return rule->file + "\t" + std::to_string(rule->line) + "\t" + field(rule->left) + "\t" + field(rule->right);
}

std::string entryLine(const PinnedEntry& entry) {
    if (entry.kind == "carried") return "carried\t" + field(entry.text);
    // The reason goes out unescaped, so it must hold no tab or line feed, or the fields would
    // shift.
    if (entry.kind == "note") return "note\t" + entry.text + "\t" + tableLineFields(entry.rule);
    return entry.kind + "\t" + tableLineFields(entry.rule);
}

// FILE LINE LEFT RIGHT, or four "-" where `none` is allowed.
std::optional<PinnedTableLine> readTableLine(const std::vector<std::string_view>& fields, std::size_t from,
                                             bool noneAllowed, std::string& fault) {
    if (fields.size() != from + 4) {
        fault = "expected file, line, left and right";
        return std::nullopt;
    }
    // Returning nullopt with no fault set means "no table line", unlike the nullopt above, which
    // comes with a fault.
    if (noneAllowed && fields[from] == "-" && fields[from + 1] == "-" && fields[from + 2] == "-" &&
        fields[from + 3] == "-")
        return std::nullopt;
    PinnedTableLine rule{std::string(fields[from]), 0, {}, {}};
    std::string_view number = fields[from + 1];
    // from_chars stops at the first character that is no digit, so "12a" parses as 12 and only the
    // comparison of end rejects it. Empty or overflowing numbers show in ec and leave the line at
    // 0.
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), rule.line);
    if (ec != std::errc() || end != number.data() + number.size() || rule.line < 1) fault = "malformed line number";
    std::optional<std::string> left = unescape(fields[from + 2]);
    std::optional<std::string> right = unescape(fields[from + 3]);
    if (!left || !right) fault = "malformed escape";
    rule.left = left.value_or("");
    rule.right = right.value_or("");
    return rule;
}

// Has to cover each kind that blockOf writes: one left out would be reported as unknown by the
// reader, and would survive regeneration beside its fresh copy.
bool isBlockLine(std::string_view kind) {
    return kind == "stage" || kind == "rule" || kind == "key" || kind == "carried" || kind == "note";
}

}  // namespace

PinnedExplanation pinnedOf(const Explanation& e) {
    PinnedExplanation p;
    for (const StageExplanation& stage : e.stages) {
        PinnedStage s{stage.number, stage.output, {}};
        for (const RuleApplication& applied : stage.rules) s.entries.push_back({"rule", {}, pinned(applied.rule)});
        bool keyTaken = false;
        for (const SyllableCut& cut : stage.cuts) {
            if (cut.key)
                s.entries.push_back({"key", {}, pinned(*cut.key)}), keyTaken = true;
            else
                s.entries.push_back({"carried", cut.consumed, std::nullopt});
        }
        // A key counts even when the output equals the input, but a stage that merely carried
        // characters over and changed nothing is dropped.
        if (stage.output != stage.input || !stage.rules.empty() || keyTaken) p.stages.push_back(std::move(s));
    }
    for (const NoteExplanation& note : e.notes)
        p.notes.push_back({"note", std::string(note.reason),
                           note.line ? std::optional(pinned(*note.line)) : std::nullopt});
    return p;
}

std::string blockOf(const PinnedExplanation& p) {
    std::string out;
    for (const PinnedStage& stage : p.stages) {
        out += "stage\t" + std::to_string(stage.number) + "\t" + field(stage.output) + "\n";
        for (const PinnedEntry& entry : stage.entries) out += entryLine(entry) + "\n";
    }
    for (const PinnedEntry& note : p.notes) out += entryLine(note) + "\n";
    return out;
}

std::vector<PinnedWord> readPinnedExplanations(std::string_view content) {
    std::vector<PinnedWord> words;
    bool inBlock = false;
    for (std::size_t number = 1; !content.empty(); ++number) {
        std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);

        // A block line after a blank or comment belongs to no word; it becomes an entry of its
        // own, with an empty word and a fault.
        if (line.empty() || line.starts_with('#')) {
            inBlock = false;
            continue;
        }
        std::vector<std::string_view> fields = splitTabs(line);
        if (fields[0] == "word") {
            std::optional<std::string> word = fields.size() == 2 ? unescape(fields[1]) : std::nullopt;
            // A malformed word line still opens a block, so the lines below it attach to this
            // entry instead of each being reported as stray.
            words.push_back({word.value_or(""), number, {}, {}, word ? "" : "a word line holds one escaped word"});
            inBlock = true;
            continue;
        }
        if (!inBlock) {
            words.push_back({"", number, std::string(line), {}, "a line outside any word's block"});
            continue;
        }
        PinnedWord& word = words.back();
        // Appended before any check, so the block stays complete even when one of its lines is
        // faulty.
        word.block.append(line) += '\n';
        std::string fault;
        if (fields[0] == "rule" || fields[0] == "key") {
            // The table line starts at field 1 here and at field 2 for a note, whose reason comes
            // first: five fields against six.
            if (auto rule = readTableLine(fields, 1, false, fault)) word.rules.push_back(*rule);
        } else if (fields[0] == "note") {
            if (auto rule = readTableLine(fields, 2, true, fault)) word.rules.push_back(*rule);
        } else if (!isBlockLine(fields[0])) {
            fault = "unknown kind of line \"" + std::string(fields[0]) + "\"";
        }
        // The first fault of a block is kept; later ones are often its consequences.
        if (!fault.empty() && word.fault.empty()) word.fault = "line " + std::to_string(number) + ": " + fault;
    }
    return words;
}

std::string regeneratePinnedExplanations(std::string_view content) {
    std::string out;
    while (!content.empty()) {
        std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);

        std::vector<std::string_view> fields = splitTabs(line);
        if (!line.empty() && !line.starts_with('#') && isBlockLine(fields[0])) continue;  // written afresh below
        out.append(line) += '\n';
        // A word that cannot be unescaped keeps its line but gets no block, and its former block
        // lines are already gone.
        if (fields[0] == "word" && fields.size() == 2)
            if (std::optional<std::string> word = unescape(fields[1])) out += blockOf(pinnedOf(Explain(*word)));
    }
    return out;
}

std::optional<std::string> tableLineText(std::string_view tablesDir, std::string_view file, int line) {
    std::ifstream in(std::string(tablesDir) + "/" + std::string(file), std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    for (int n = 0; n < line; ++n)
        if (!std::getline(in, text)) return std::nullopt;
    std::erase(text, '\t');
    return text;
}

// With left "a" and right "b" this gives "ab" for the other spellings, "a~b" for old_names.txt and
// "a→b" for other files.
std::string writtenForm(const PinnedTableLine& rule) {
    if (rule.file == "old_names_other_spellings.txt") return rule.left + rule.right;
    return rule.left + (rule.file == "old_names.txt" ? "~" : "\u2192") + rule.right;
}

bool holdsRule(std::string_view written, const PinnedTableLine& rule) {
    const std::string form = writtenForm(rule);
    return rule.file == "old_names_other_spellings.txt" ? written.starts_with(form) : written == form;
}

}  // namespace zentok::golden
