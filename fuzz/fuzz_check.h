#pragma once
// A broken property must stop the fuzzer with the input that broke it, in
// every build type: abort() is what libFuzzer and the replay driver both treat
// as a crash.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                        \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)
