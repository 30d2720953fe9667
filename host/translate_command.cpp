/*
 * Runs the command line that turns words into Chinese text. Arguments are first parsed into
 * Options, then the engine is initialized, and then each word, or each input line when no word was
 * given, goes through writeAnswer. That function writes one answer and reports whether standard
 * output still works; the first false ends the run. The exit status is 0 for success or help, 1
 * when output fails, and 2 for an unknown option or an engine that cannot start.
 */
#include "translate_command.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "explanation_json.h"
#include "explanation_text.h"
#include "json_form.h"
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

struct Options {
    bool json = false;
    bool explain = false;
    // Views into argv, whose strings last for the whole run.
    std::vector<std::string_view> words;
};

bool writeExplanation(std::string_view word, const Options& options) {
    const Explanation e = Explain(word);
    if (options.json)
        std::cout << jsonText(explanationJson(e), false);
    else
        std::cout << explanationText(e) << '\n';
    // Flushing before the test lets a failed write show in the stream state returned below.
    std::cout.flush();
    return static_cast<bool>(std::cout);
}

// False once standard output can no longer be written (a closed pipe).
bool writeAnswer(std::string_view word, const Options& options) {
    if (options.explain) return writeExplanation(word, options);
    Translation t = Translate(word);
    if (options.json) {
        std::cout << jsonText(translateResponseJson(word, t), false);
    } else {
        // Written for a refused word too, so that it still takes up a line of output.
        std::cout << t.translated << '\n';
        // The same order as the page lists them: the error, then each note.
        if (t.error) std::cerr << word << ": " << t.error->message << '\n';
        if (t.notes)
            for (const std::string& note : *t.notes) std::cerr << word << ": " << note << '\n';
    }
    // A filter in a pipe answers each line as soon as it is read.
    std::cout.flush();
    return static_cast<bool>(std::cout);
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
            // Answers at once: later arguments are not looked at and the engine is not started.
            std::cout << kUsage;
            return 0;
        } else if (!optionsEnded && arg.size() > 1 && arg.starts_with('-')) {
            std::cerr << "zentok translate: unknown option " << arg << "\n\n" << kUsage;
            return 2;
        } else {
            // Takes plain words, a lone "-", an empty argument and whatever follows "--", so `--
            // --json` translates the text "--json".
            options.words.push_back(arg);
        }
    }

    try {
        InitializeEngine();
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }

    // This function's earlier uses of the streams all end in a return, so none precedes this call;
    // after input or output its effect would depend on the library.
    std::ios::sync_with_stdio(false);
    if (!options.words.empty()) {
        for (std::string_view word : options.words)
            if (!writeAnswer(word, options)) return 1;
        return 0;
    }
    // A last line with no newline is still read, but it sets the end-of-input flag, so its '\r' is
    // kept: "ab\r\n" gives "ab", while a final "ab\r" stays whole. A blank line is answered as an
    // empty word.
    for (std::string line; std::getline(std::cin, line);) {
        // Only the carriage return of a CRLF line end is dropped.
        if (!std::cin.eof() && line.ends_with('\r')) line.pop_back();
        if (!writeAnswer(line, options)) return 1;
    }
    return 0;
}

}  // namespace zentok::host
