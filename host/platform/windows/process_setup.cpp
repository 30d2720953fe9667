#include "platform/process_setup.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>

#include "platform/windows/utf16.h"

namespace zentok::host {

void prepareProcess() {
    // The C runtime would turn "\n" into "\r\n" and stop reading at a ^Z:
    // output stays byte for byte what the Linux program writes, and a CRLF
    // input line loses its CR in the translate command itself.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A console shows the UTF-8 output as characters, not as code-page bytes.
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
}

std::vector<std::string> utf8Arguments(int argc, char** argv) {
    // argv is in the active code page; the wide command line is the exact
    // text whatever that code page is.
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&LocalFree)> wideArguments(CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    if (!wideArguments || count != argc) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(narrow(wideArguments.get()[i]));
    }
    return arguments;
}

}  // namespace zentok::host
