// Generations a second of fast-forward on the desktop: the play state's
// fastForward given the game's share of a frame (half of its 60 ms) and its
// bound, on the step benchmark's soup (300 x 250), against a steady clock of
// milliseconds as the game's own. Each iteration is one frame's share from the
// soup as planted; the counter scales the generations of a share to the
// frames of a second, so it is what fast-forward held (or the flat-out speed)
// reaches while the rest of each frame is the game's.
#include "play/PlayState.h"
#include "support/RandomSoup.h"
#include "world/WorldFormat.h"

#include <chrono>
#include <sstream>
#include <stdint.h>

#include <benchmark/benchmark.h>

namespace {

// The game's frame and fast-forward's share of it (Game.h), in ms, and the
// desktop's bound on a share.
const uint32_t frameMs = 60;
const uint32_t shareMs = 30;
const uint32_t shareMost = 65536;

uint32_t steadyMilliseconds() {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

void BM_FastForwardShare(benchmark::State& state) {
    PlayState play(lifetest::benchmarkSoupSize);
    std::string soupText;
    {
        World soup(lifetest::benchmarkSoupSize);
        lifetest::plantBenchmarkSoup(soup);
        std::ostringstream out;
        out << soup;
        soupText = out.str();
    }
    uint64_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::istringstream in(soupText);
        if (!play.read(in)) {
            state.SkipWithError("the soup could not be read");
            break;
        }
        play.forgetHistory();
        state.ResumeTiming();
        made += play.fastForward(shareMs, shareMost, steadyMilliseconds);
    }
    state.counters["gens/share"] = benchmark::Counter(double(made) / double(state.iterations()));
    state.counters["gens/s"] =
        benchmark::Counter(double(made) * (1000.0 / frameMs) / double(state.iterations()));
}
BENCHMARK(BM_FastForwardShare)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
