#include "thread_match_data.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace zentok::engine {
namespace {

// Not a thread_local object: with mingw-w64's emulated TLS, the storage of a
// thread_local can be released before its destructor runs at thread exit, and
// freeing the match data then jumps through freed memory. Fiber-local storage
// calls its callback at thread exit with the value intact.
void NTAPI freeMatchData(void* data) { pcre2_match_data_free(static_cast<pcre2_match_data*>(data)); }

DWORD slot() {
    static const DWORD index = FlsAlloc(&freeMatchData);
    return index;
}

}  // namespace

pcre2_match_data* threadMatchData() {
    const DWORD index = slot();
    auto* data = static_cast<pcre2_match_data*>(FlsGetValue(index));
    if (!data) {
        data = pcre2_match_data_create(1, nullptr);
        FlsSetValue(index, data);
    }
    return data;
}

}  // namespace zentok::engine
