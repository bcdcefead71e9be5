// The cost of one frame of the world view: WorldView::draw with the step
// benchmark's soup (300 x 250, density one half) filling the view, at each of
// the four cell sizes, on SDL's dummy video driver and the game's 320 x 240,
// 16-bit surface. The view is paused, so this is drawing alone: background,
// grid lines, one rectangle per live visible cell and the cursor.
#include "Soup.h"
#include "WorldFormat.h"
#include "WorldView.h"

#include <cstdlib>
#include <sstream>

#include <SDL.h>

#include <benchmark/benchmark.h>

namespace {

const Point cellSizes[] = {Point(8, 8), Point(5, 5), Point(4, 4), Point(3, 3)};

SDL_Surface* screen() {
    static SDL_Surface* surface = 0;
    if (surface == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        surface = SDL_SetVideoMode(320, 240, 16, 0);
    }
    return surface;
}

void BM_ViewDraw(benchmark::State& state) {
    const ViewRect rect = {0, 20, 320, 220};
    WorldView view(screen(), rect, lifebench::soupSize);
    World soup(lifebench::soupSize);
    lifebench::plantSoup(soup);
    std::stringstream text;
    text << soup;
    text >> view; // the offset goes to the grid's centre, as after a load
    const Point cellSize = cellSizes[state.range(0)];
    if (!view.setCellSize(cellSize)) {
        state.SkipWithError("the view refused the cell size");
        return;
    }
    view.setPaused(true);
    for (auto _ : state) {
        view.draw();
    }
    const Point visible = view.getVisibleCells();
    state.SetLabel(std::to_string(cellSize.x) + " px cells, " + std::to_string(visible.x) + " x " +
                   std::to_string(visible.y) + " visible");
    state.counters["frames/s"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ViewDraw)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
