// Generations per second of World::step and of the cell-by-cell reference, in
// the same run: each iteration steps the first 1000 generations of the soup.
#include "support/RandomSoup.h"
#include "support/ReferenceWorld.h"

#include <optional>

#include <benchmark/benchmark.h>

using lifetest::benchmarkSoupSize;
using lifetest::plantBenchmarkSoup;

namespace {

const int soupGenerations = 1000; // what one measured run steps

void reportGenerations(benchmark::State& state) {
    state.counters["gens/s"] =
        benchmark::Counter(soupGenerations, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WorldStep(benchmark::State& state) {
    World world(benchmarkSoupSize);
    for (auto _ : state) {
        state.PauseTiming();
        plantBenchmarkSoup(world);
        state.ResumeTiming();
        for (int g = 0; g < soupGenerations; ++g) {
            world.step();
        }
        benchmark::DoNotOptimize(world.getPopulation());
    }
    reportGenerations(state);
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMillisecond);

void BM_ReferenceStep(benchmark::State& state) {
    World world(benchmarkSoupSize);
    std::optional<lifetest::ReferenceWorld> reference;
    for (auto _ : state) {
        state.PauseTiming();
        plantBenchmarkSoup(world);
        reference.emplace(world);
        state.ResumeTiming();
        for (int g = 0; g < soupGenerations; ++g) {
            reference->step();
        }
        benchmark::DoNotOptimize(reference->getPopulation());
    }
    reportGenerations(state);
}
BENCHMARK(BM_ReferenceStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
