#include "translate_command.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "block_output.h"
#include "program_start.h"
#include "explanation_json.h"
#include "explanation_text.h"
#include "input_lines.h"
#include "translate_record.h"
#include "zentok/explain.h"
#include "zentok/translate.h"

namespace zentok::host {

namespace {

constexpr std::string_view kUsage =
    "usage: zentok translate [--json] [--explain] [--] [WORD...]\n"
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
    "  --help     show this text\n";

void writeNote(BlockOutput& output, std::string_view word, std::string_view note) {
    output.err(word);
    output.err(": ");
    output.err(note);
    output.err("\n");
}

struct Options {
    bool json = false;
    bool explain = false;
    std::vector<std::string_view> words;
};

void writeExplanation(std::string_view word, const Options& options, BlockOutput& output) {
    const Explanation e = Explain(word);
    if (options.json)
        output.out(jsonText(explanationJson(e), false));
    else {
        output.out(explanationText(e));
        output.out("\n");
    }
}

void writeAnswer(std::string_view word, const Options& options, ListTranslator& translator, BlockOutput& output) {
    if (options.explain) return writeExplanation(word, options, output);
    if (options.json) {
        output.out(jsonText(translateResponseJson(word, Translate(word)), false));
    } else {
        // Text answers show no trace.
        const Translation& t = translator.Translate(word);
        output.out(t.translated);
        output.out("\n");
        // The same order as the page lists them: the error, then each note.
        if (t.error) writeNote(output, word, t.error->message);
        if (t.notes)
            for (const std::string& note : *t.notes) writeNote(output, word, note);
    }
}

}  // namespace

int runTranslateCommand(int argc, char** argv) {
    Options options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--json") {
            options.json = true;
        } else if (!optionsEnded && arg == "--explain") {
            options.explain = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            std::cout << kUsage;
            return 0;
        } else if (!optionsEnded && arg.size() > 1 && arg.starts_with('-')) {
            std::cerr << "zentok translate: unknown option " << arg << "\n\n" << kUsage;
            return 2;
        } else {
            options.words.push_back(arg);
        }
    }

    if (!startEngine()) return 2;

    // Answers are written in blocks: when the next read of standard input
    // would wait (so a person typing sees each answer at once), when a block
    // is full, and at the end.
    BlockOutput output;
    ListTranslator translator;
    if (!options.words.empty()) {
        for (std::string_view word : options.words) writeAnswer(word, options, translator, output);
        return output.flush() ? 0 : 1;
    }
    InputLines input;
    for (std::string line; input.next(line, [&] { output.flush(); });) {
        if (!output.ok()) return 1;
        writeAnswer(line, options, translator, output);
    }
    return output.flush() ? 0 : 1;
}

}  // namespace zentok::host
