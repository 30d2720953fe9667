// Throughput of Translate over real Latin and Greek names, once the patterns
// are compiled. Goal: 0.4 µs a name or less on one quiet core.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "zentok/translate.h"

namespace {

std::vector<std::string> loadNames() {
    std::vector<std::string> names;
    std::ifstream in(ZENTOK_BENCH_NAMES);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

void BM_TranslateNames(benchmark::State& state) {
    static const std::vector<std::string> names = loadNames();
    zentok::InitializeEngine();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zentok::Translate(names[i]));
        if (++i == names.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_TranslateNames);

void BM_TranslateScreened(benchmark::State& state) {
    zentok::InitializeEngine();
    for (auto _ : state) benchmark::DoNotOptimize(zentok::Translate("Marcus Tullius Cicero"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TranslateScreened);

// The costliest word for NFC: one letter and as many combining marks in
// falling class order as the longest word holds, each run of them to be
// ordered before composing. Goal: well under a millisecond.
void BM_TranslateMarksInFallingOrder(benchmark::State& state) {
    zentok::InitializeEngine();
    const std::string marks = "\u0345\u0301\u0316\u0327";
    std::string word = "\u03B1";
    while (word.size() + marks.size() <= zentok::kLongestWord) word += marks;
    for (auto _ : state) benchmark::DoNotOptimize(zentok::Translate(word));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TranslateMarksInFallingOrder)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
