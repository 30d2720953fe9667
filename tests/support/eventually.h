#pragma once
// Waiting for something another thread or process does, with a bound far
// beyond what a loaded machine needs, so that only a real fault fails.
#include <chrono>
#include <thread>

namespace zentok::test {

inline constexpr auto patience = std::chrono::seconds(30);

template <class Condition>
bool eventually(Condition condition, std::chrono::steady_clock::duration limit = patience) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace zentok::test
