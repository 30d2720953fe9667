// zentok: Latin and Ancient Greek names in Chinese characters.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "desktop.h"
#include "process_setup.h"
#include "serve_command.h"
#include "translate_command.h"
#include "update_check_settings.h"
#include "version.h"

namespace {

constexpr std::string_view usage =
    "usage: zentok                             open the page in the browser; ends when the page is closed\n"
    "       zentok serve [--port N]            serve the page and its JSON API on 127.0.0.1 until interrupted\n"
    "       zentok translate [--json] [WORD...]  transliterate words on the command line\n"
    "       zentok --version                   show the program's name and version\n"
    "       zentok --help                      show this text\n";

}  // namespace

int main(int argc, char** rawArgv) {
    zentok::host::prepareProcess();
    std::vector<std::string> arguments = zentok::host::utf8Arguments(argc, rawArgv);
    std::vector<char*> argvUtf8;
    for (std::string& a : arguments) argvUtf8.push_back(a.data());
    argvUtf8.push_back(nullptr);
    char** argv = argvUtf8.data();
    if (argc < 2) return zentok::host::runDesktop(zentok::host::builtInUpdateCheckSettings());
    const std::string_view command = argv[1];
    if (command == "serve") return zentok::host::runServeCommand(argc - 1, argv + 1, zentok::host::builtInUpdateCheckSettings());
    if (command == "translate") return zentok::host::runTranslateCommand(argc - 1, argv + 1);
    if (command == "--version") {
        std::cout << "砚舟 (zentok) " << zentok::host::versionText << "\n";
        return 0;
    }
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << usage;
        return 0;
    }
    std::cerr << "zentok: unknown command \"" << command << "\"\n" << usage;
    return 2;
}
