#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>
#include <vector>

#include "platform/internal/opener_process.h"
#include "platform/windows/utf16.h"

namespace zentok::host {

std::variant<OpenerProcess, std::string> startOpener(const std::string& url) {
    // rundll32 is found through the system's search path; the command line is
    // the program, "url.dll,FileProtocolHandler" and the URL, one space apart.
    std::wstring commandLine = L"rundll32 url.dll,FileProtocolHandler " + wide(url);
    std::vector<wchar_t> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return "starting rundll32: error " + std::to_string(GetLastError());
    }
    CloseHandle(process.hThread);
    return OpenerProcess{"rundll32", reinterpret_cast<std::intptr_t>(process.hProcess)};
}

OpenerEnd waitForOpener(const OpenerProcess& opener) {
    // rundll32 hands the address to the system and ends; a non-zero exit
    // code means it could not.
    const auto handle = reinterpret_cast<HANDLE>(opener.handle);
    DWORD code = 0;
    OpenerEnd end{OpenerEnd::How::unknown};
    if (WaitForSingleObject(handle, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(handle, &code))
        end = code == 0 ? OpenerEnd{OpenerEnd::How::succeeded} : OpenerEnd{OpenerEnd::How::exitedWithStatus, long(code)};
    CloseHandle(handle);
    return end;
}

}  // namespace zentok::host
