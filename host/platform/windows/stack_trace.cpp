#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

#include "platform/internal/stack_frames.h"

namespace zentok::host {

std::size_t captureFrames(void** frames, std::size_t capacity) {
    return CaptureStackBackTrace(0, static_cast<DWORD>(capacity), frames, nullptr);
}

std::string describeFrame(void* frame) {
    // A release build carries no symbols: each frame is its module and the
    // offset in it, which a developer resolves with addr2line on the build's
    // unstripped executable.
    HMODULE module = nullptr;
    char path[MAX_PATH] = "?";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCSTR>(frame), &module))
        GetModuleFileNameA(module, path, sizeof path);
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    char line[MAX_PATH + 64];
    std::snprintf(line, sizeof line, "%s+0x%llx", name,
                  static_cast<unsigned long long>(static_cast<const char*>(frame) -
                                                  reinterpret_cast<const char*>(module)));
    return line;
}

}  // namespace zentok::host
