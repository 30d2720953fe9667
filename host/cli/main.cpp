// zentok: Latin and Ancient Greek names in Chinese characters.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/built_in_limits.h"
#include "cli/escaped_controls.h"
#include "cli/serve_command.h"
#include "cli/standard_output.h"
#include "cli/translate_command.h"
#include "cli/update_check_settings.h"
#include "desktop/desktop.h"
#include "platform/process_setup.h"
#include "records/version.h"

namespace {

// Goes to standard output when asked for, and to standard error after an unknown command.
constexpr std::string_view usage =
    "usage: zentok                   open the page in the browser; ends when the page is closed\n"
    "       zentok serve [--port N]  serve the page and its JSON API on 127.0.0.1 until interrupted\n"
    "       zentok translate [--json] [--explain] [WORD...]\n"
    "                                transliterate words, or the lines of standard input;\n"
    "                                --explain shows the rules each stage applied\n"
    "       zentok translate --csv [FILE...]\n"
    "                                an index of names (CSV or TSV) in, the page's export out\n"
    "       zentok translate --help  more on translate\n"
    "       zentok --version         show the program's name and version\n"
    "       zentok --help            show this text\n";

// How this build is run, for messages that tell the user what to type:
// `zentok` when found on the search path, build/host/zentok from a source tree.
std::string invokedAs(const char* argv0) {
    // A null or empty argv[0] falls back to the plain name, so the message still shows something
    // to type.
    const std::string name = argv0 && *argv0 ? argv0 : "zentok";
    // A path with a space, a tab or a quote is put in double quotes to stay one word in a shell:
    // /opt/my tools/zentok becomes "/opt/my tools/zentok".
    return name.find_first_of(" \t'\"") == std::string::npos ? name : "\"" + name + "\"";
}

}  // namespace

// Picks the command by the first argument alone; its exit status is the command's own, or 2 for an
// unknown command.
int main(int argc, char** rawArgv) {
    zentok::host::prepareProcess();
    std::vector<std::string> arguments = zentok::host::utf8Arguments(argc, rawArgv);
    std::vector<char*> argvUtf8;
    // These pointers lead into the strings of `arguments`, which must therefore stay unchanged and
    // alive until the command returns.
    for (std::string& a : arguments) argvUtf8.push_back(a.data());
    // Keeps the convention that argv ends with a null pointer, which the vector would not give by
    // itself.
    argvUtf8.push_back(nullptr);
    char** argv = argvUtf8.data();
    if (argc < 2) return zentok::host::runDesktop(zentok::host::builtInUpdateCheckSettings(), zentok::host::builtInServingSettings(),
                                        invokedAs(argv[0]));
    const std::string_view command = argv[1];
    // The command sees its own name as argv[0]: for `zentok serve --port 80`, argc 4 becomes 3 and
    // the list starts at "serve".
    if (command == "serve") return zentok::host::runServeCommand(argc - 1, argv + 1, zentok::host::builtInUpdateCheckSettings(),
                                             zentok::host::builtInServingSettings());
    if (command == "translate") return zentok::host::runTranslateCommand(argc - 1, argv + 1);
    if (command == "--version") return zentok::host::writeOutput("zentok", "砚舟 (zentok) " + std::string(zentok::host::versionText) + "\n");
    if (command == "--help" || command == "-h" || command == "help") return zentok::host::writeOutput("zentok", usage);
    // The word is echoed as typed by the user, so its control characters are escaped before they
    // reach the terminal.
    std::cerr << "zentok: unknown command \"" << zentok::host::escapedControls(command) << "\"\n" << usage;
    return 2;
}
