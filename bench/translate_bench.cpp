// Throughput of Translate over real Latin and Greek names, once the patterns
// are compiled. Goal: 1.0 µs a name or less on one core.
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

}  // namespace

BENCHMARK_MAIN();
