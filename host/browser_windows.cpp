#include "browser.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace zentok::host {
namespace {

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

}  // namespace

std::optional<std::string> openBrowser(const std::string& url, OpenerFailed onFailed) {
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
    // rundll32 hands the address to the system and ends; a non-zero exit
    // code means it could not.
    std::thread([handle = process.hProcess, onFailed = std::move(onFailed)] {
        DWORD code = 0;
        if (WaitForSingleObject(handle, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(handle, &code) && code != 0)
            onFailed("rundll32 exited with status " + std::to_string(code));
        CloseHandle(handle);
    }).detach();
    return std::nullopt;
}

}  // namespace zentok::host
