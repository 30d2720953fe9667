/*
 * Parses the command line, starts the engine and answers each word, taken from the arguments or,
 * when there are none, from the lines of standard input. With --csv the arguments are passed to
 * the name index command instead. Answers and notes share one BlockOutput, which holds text back,
 * so every path that writes answers ends in the same closing step, which flushes it and settles
 * the exit status. One list translator is shared by all the plain text answers of a run.
 */
#include "cli/translate_command.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/block_output.h"
#include "cli/escaped_controls.h"
#include "cli/input_lines.h"
#include "cli/name_index_command.h"
#include "cli/standard_output.h"
#include "desktop/program_start.h"
#include "json/json_text.h"
#include "records/explanation_json.h"
#include "records/explanation_text.h"
#include "records/translate_record.h"
#include "zentok/explain.h"
#include "zentok/translate.h"

namespace zentok::host {

namespace {

constexpr std::string_view kUsage =
    "usage: zentok translate [--json] [--explain] [--] [WORD...]\n"
    "       zentok translate --csv [FILE...]\n"
    "\n"
    "Transliterates each WORD, or with no WORD each line of standard input,\n"
    "into Chinese characters.\n"
    "\n"
    "Output: one line per word on standard output, the translation alone (an\n"
    "empty line for a refused word). Errors and notes go to standard error as\n"
    "\"word: text\".\n"
    "\n"
    "  --json     one JSON object per word on standard output instead, with the\n"
    "             members Word, Translated, Comment, Debug and Err\n"
    "  --explain  why each word came out as it did, on standard output: every\n"
    "             stage's output and the rules that changed the text, each with\n"
    "             its table file and line, then the notes and where they come\n"
    "             from; a blank line after each word. With --json, one JSON\n"
    "             object per word: the members above, then SpecialInput,\n"
    "             Screening, Stages, StagesOmitted and Notes. A word longer\n"
    "             than 256 bytes is explained without its stages\n"
    "  --csv      read a list of names as CSV or TSV (or one name a line)\n"
    "             from each FILE or standard input: the names in the first\n"
    "             column, forms already chosen in the second, if any; a first\n"
    "             row 原名 or name is a header. Writes the page's export on\n"
    "             standard output (with the columns 所给译名 and 一致 when\n"
    "             forms were given) and a summary on standard error. Exit\n"
    "             status 0, 1 when a given form differs, 2 for a list that\n"
    "             cannot be read\n"
    "  --help     show this text\n"
    "\n"
    "A line of standard input longer than 64 KiB is not translated: an empty\n"
    "line (null with --json) stands in its place, and a note says so. A\n"
    "byte-order mark at the start of the input is passed over.\n";

constexpr std::string_view kCommand = "zentok translate";

// The word as typed, but with no control character that a terminal would obey.
void writeNote(BlockOutput& output, std::string_view word, std::string_view note) {
    output.err(escapedControls(word));
    output.err(": ");
    output.err(note);
    output.err("\n");
}

// The words are views into argv, not copies. With --csv the same list holds file names.
struct Options {
    bool json = false;
    bool explain = false;
    bool csv = false;
    std::vector<std::string_view> words;
};

void writeExplanation(std::string_view word, const Options& options, BlockOutput& output) {
    const Explanation e = Explain(word);
    if (options.json)
        output.out(jsonText(explanationJson(e), false));
    else {
        output.out(explanationText(e));
        // The added line feed is the blank line that parts one explanation from the next.
        output.out("\n");
    }
}

void writeAnswer(std::string_view word, const Options& options, ListTranslator& translator, BlockOutput& output) {
    // Tested before the JSON choice, so --explain with --json gives the explanation's JSON and not
    // the plain record.
    if (options.explain) return writeExplanation(word, options, output);
    if (options.json) {
        output.out(jsonText(translateResponseJson(word, Translate(word)), false));
    } else {
        // Text answers show no trace.
        const Translation& t = translator.Translate(word);
        // Written for a refused word too, so that each word keeps its own output line.
        output.out(t.translated);
        output.out("\n");
        // The same order as the page lists them: the error, then each note.
        if (t.error) writeNote(output, word, t.error->message);
        if (t.notes)
            for (const std::string& note : *t.notes) writeNote(output, word, note);
    }
}

// An empty answer keeps output line i with input line i.
void writeLeftOut(std::size_t lineNumber, const Options& options, BlockOutput& output) {
    output.out(options.json ? "null\n" : "\n");
    output.err(std::string(kCommand) + ": line " + std::to_string(lineNumber) + " is longer than " +
               std::to_string(lineLimit / 1024) + " KiB and is not translated\n");
}

// The exit status once every answer is written.
int finished(BlockOutput& output) {
    // The flush brings out the last, partly filled block; returning without it could lose answers.
    if (output.flush()) return 0;
    reportOutputFailure(kCommand, output.failure());
    return 1;
}

}  // namespace

int runTranslateCommand(int argc, char** argv) {
    Options options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Only the first -- is dropped. After it everything is a word, so "-- --json --" gives the
        // two words --json and --.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--json") {
            options.json = true;
        } else if (!optionsEnded && arg == "--explain") {
            options.explain = true;
        } else if (!optionsEnded && arg == "--csv") {
            options.csv = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            // Help answers at once: arguments after it are not looked at, but an unknown option
            // before it has already ended the run with 2.
            return writeOutput(kCommand, kUsage);
        } else if (!optionsEnded && arg.size() > 1 && arg.starts_with('-')) {
            // A lone "-" is too short to count as an option and is taken as a word.
            std::cerr << kCommand << ": unknown option " << escapedControls(arg) << "\n\n" << kUsage;
            return 2;
        } else {
            options.words.push_back(arg);
        }
    }

    // Checked after the loop, so the order in which the options were typed makes no difference.
    if (options.csv && (options.json || options.explain)) {
        std::cerr << kCommand << ": --csv writes the page's export, which has no --json or --explain form\n\n" << kUsage;
        return 2;
    }

    // Comes after the argument checks, so a wrong command line ends without starting the engine,
    // and before both ways of translating.
    if (!startEngine()) return 2;
    if (options.csv) return runNameIndex(options.words);

    // Answers are written in blocks: when the next read of standard input
    // would wait (so a person typing sees each answer at once), when a block
    // is full, and at the end.
    BlockOutput output;
    ListTranslator translator;
    // Words on the command line are the whole input; standard input is then not read.
    if (!options.words.empty()) {
        for (std::string_view word : options.words) writeAnswer(word, options, translator, output);
        return finished(output);
    }
    InputLines input;
    std::string line;
    for (std::size_t lineNumber = 1;; ++lineNumber) {
        // The callback drops the result of its flush; a failed write is noticed by the check on
        // the next line.
        const InputLines::Read read = input.next(line, [&] { output.flush(); });
        // Once output has failed there is no use in reading on. The closing step reports the
        // failure and gives status 1.
        if (!output.ok()) return finished(output);
        if (read == InputLines::Read::ended) return finished(output);
        if (read == InputLines::Read::failed) {
            // What was answered stays answered; the status says the list is not whole.
            const int written = finished(output);
            std::cerr << kCommand << ": cannot read standard input: " << input.failure() << "\n";
            // A failed write outranks the failed read: the status is 1 if the answers could not be
            // written, and 2 if only the reading failed.
            return written == 0 ? 2 : written;
        }
        // A line that is too long still takes a number, so the number in its note is its place in
        // the input.
        if (read == InputLines::Read::tooLong)
            writeLeftOut(lineNumber, options, output);
        else
            writeAnswer(line, options, translator, output);
    }
}

}  // namespace zentok::host
