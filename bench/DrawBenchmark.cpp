// The cost of one frame of the world view: WorldView::draw with the step
// benchmark's soup (300 x 250, density one half) filling the view, at each of
// the four cell sizes, on SDL's dummy video driver and the game's 320 x 240,
// 16-bit surface. The view is paused, so this is drawing alone: background,
// grid lines, one rectangle per live visible cell and the cursor.
//
// In the desktop build also the cost of showing a frame in the desktop's
// window at each scale: the 320 x 240 frame enlarged into the 32-bit window
// (desktop::Window::present).
#include "game/WorldView.h"
#include "support/RandomSoup.h"
#include "world/WorldFormat.h"

#if defined(LIFE_BENCH_DESKTOP_WINDOW)
#include "desktop/Window.h"

#include <unistd.h>
#endif

#include <cstdlib>
#include <sstream>
#include <string>

#include <SDL.h>

#include <benchmark/benchmark.h>

namespace {

const Point cellSizes[] = {Point(8, 8), Point(5, 5), Point(4, 4), Point(3, 3)};

void startVideo() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_Init(SDL_INIT_VIDEO);
    }
}

// The game's display as the handheld has it: the video mode itself.
SDL_Surface* screen() {
    startVideo();
    SDL_Surface* surface = SDL_GetVideoSurface();
    if (surface == 0 || surface->w != 320 || surface->h != 240 ||
        surface->format->BitsPerPixel != 16) {
        surface = SDL_SetVideoMode(320, 240, 16, 0);
    }
    return surface;
}

// Reads the soup into the view.
void loadSoup(WorldView& view) {
    World soup(lifetest::benchmarkSoupSize);
    lifetest::plantBenchmarkSoup(soup);
    std::stringstream text;
    text << soup;
    text >> view; // the offset goes to the grid's centre, as after a load
}

void BM_ViewDraw(benchmark::State& state) {
    const ViewRect rect = {0, 20, 320, 220};
    WorldView view(screen(), rect, lifetest::benchmarkSoupSize);
    loadSoup(view);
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

#if defined(LIFE_BENCH_DESKTOP_WINDOW)
void BM_WindowPresent(benchmark::State& state) {
    startVideo();
    if (chdir(LIFE_BENCH_DESKTOP_WINDOW) != 0) { // the window's icon is there
        state.SkipWithError("no runtime folder");
        return;
    }
    const desktop::Size screen = {4000, 3000};
    const int32_t scale = static_cast<int32_t>(state.range(0));
    desktop::Window window(scale, screen);
    SDL_Surface* game = window.open();
    if (game == 0) {
        state.SkipWithError("the window did not open");
        return;
    }
    const ViewRect rect = {0, 20, 320, 220};
    WorldView view(game, rect, lifetest::benchmarkSoupSize);
    loadSoup(view);
    view.setPaused(true);
    view.draw();
    for (auto _ : state) {
        window.present();
    }
    const SDL_Surface* shown = window.windowSurface();
    state.SetLabel(std::to_string(scale) + "x, " + std::to_string(shown->w) + " x " +
                   std::to_string(shown->h) + " at " + std::to_string(shown->format->BitsPerPixel) +
                   " bits");
    state.counters["frames/s"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WindowPresent)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
