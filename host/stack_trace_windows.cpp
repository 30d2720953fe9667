#include "stack_trace.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

namespace zentok::host {

std::string stackTrace(std::size_t maxBytes) {
    // A release build carries no symbols: each frame is its module and the
    // offset in it, which a developer resolves with addr2line on the build's
    // unstripped executable.
    std::string trace;
    void* frames[64];
    const USHORT count = CaptureStackBackTrace(0, 64, frames, nullptr);
    for (USHORT i = 0; i < count; ++i) {
        HMODULE module = nullptr;
        char path[MAX_PATH] = "?";
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<LPCSTR>(frames[i]), &module))
            GetModuleFileNameA(module, path, sizeof path);
        const char* name = path;
        for (const char* p = path; *p; ++p)
            if (*p == '\\' || *p == '/') name = p + 1;
        char line[MAX_PATH + 64];
        std::snprintf(line, sizeof line, "%s+0x%llx\n", name,
                      static_cast<unsigned long long>(static_cast<const char*>(frames[i]) -
                                                      reinterpret_cast<const char*>(module)));
        trace += line;
    }
    if (trace.size() > maxBytes) trace.resize(maxBytes);
    return trace;
}

}  // namespace zentok::host
