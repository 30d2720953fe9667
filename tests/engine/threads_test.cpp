// The engine's one test where threads meet: the host translates on several
// threads at once. It is an executable of its own so that the ThreadSanitizer
// tree builds it without the rest of the engine's tests.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "zentok/translate.h"

namespace zentok {
namespace {

TEST(Translate, GivesTheSameAnswersOnManyThreads) {
    const std::vector<std::string> words{"Archimedes", "Ἰάμβλιχος", "Byzantion", "pompeii", "Ῥέα", "abc3"};
    std::vector<std::string> expected;
    for (const auto& w : words) expected.push_back(Translate(w).translated);
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int n = 0; n < 8; ++n)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i)
                if (Translate(words[i % words.size()]).translated != expected[i % words.size()]) ++mismatches;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace zentok
