// Runs the game's own code for counting its instructions a frame at a time
// (bench/qemu-arm-frame.sh counts them on the emulated handheld):
//   frame <count>  whole frames of the Game at its worst: running with a
//                  generation every frame, 3-pixel cells, the view full of
//                  the step benchmark's soup, the menu's options page open
//                  and the population changing every frame;
//   placing <count>  whole frames with a pattern floating: running as above,
//                  the menu closed, the soup itself floating over the soup
//                  at the cursor, its cells filling the view;
//   graph <count>  whole frames with the graph page open instead of the
//                  options page: running as for `frame`, the soup stepped
//                  300 generations first (three steps of 100, paused) so
//                  that the plot holds a full run;
//   settling <count>  whole frames as for `frame` while the fate watch
//                  finds where a repeat began: blinkers over the whole world
//                  and a diehard in a clearing, which dies at generation
//                  130; from generation 125 until the fate is told, each
//                  frame between two marks (as for `sizes`), and a line
//                  saying how many (<count> is not used);
//   view <count>   the world view's frames alone, paused, the same soup in
//                  view at 3 pixels;
//   step <count>   generations of the soup alone;
//   sizes <count>  the worst frame as for `frame` at each of the Size bar's
//                  steps from 3-pixel cells on (3, 2 and 1 pixel cells, a
//                  pixel for 2 x 2 and for 4 x 4 cells): at each, one frame
//                  to settle, then <count> frames between two marks, each a
//                  call of access() on the name markName, which qemu-arm's
//                  -strace writes into its log among the instructions.
// It works in a scratch copy of the build's runtime folder, on SDL's dummy
// video driver, with the tests' clock moved on a second before each frame, so
// that every frame is due for a generation.
#include "game/Game.h"
#include "game/Layout.h"
#include "game/Menu.h"
#include "game/WorldView.h"
#include "patterns/PatternFormat.h"
#include "patterns/PatternWorld.h"
#include "support/FakeClock.h"
#include "support/RandomSoup.h"
#include "support/SdlSupport.h"
#include "world/WorldFormat.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {

// The Size bar's step of 3-pixel cells, the smallest with grid lines.
const uint32_t threePixelZoom = 3;
// The file name of the marks between the sizes' frames.
const char* const markName = "life-frame-driver-mark";

// One press of `button`, seen in one frame.
void press(Game& game, Button button) {
    lifetest::pushButton(button, true);
    game.frame();
    lifetest::pushButton(button, false);
}

__attribute__((noinline)) void runFrames(Game& game, int count) {
    for (int i = 0; i < count; ++i) {
        lifetest::advanceTicks(1000);
        game.frame();
    }
}

void mark() {
    access(markName, F_OK);
}

__attribute__((noinline)) void runViewFrames(WorldView& view, int count) {
    for (int i = 0; i < count; ++i) {
        lifetest::advanceTicks(1000);
        view.draw();
    }
}

__attribute__((noinline)) void runGenerations(World& world, int count) {
    for (int i = 0; i < count; ++i) {
        world.step();
    }
}

// Starts `game` on the soup at its worst: running at a generation a frame at
// Size bar step `zoom`, with the menu's options page open or, when
// `placing`, the soup itself floating. False, with a line on standard error,
// when it cannot.
bool startWorst(Game& game, bool placing, uint32_t zoom) {
    {
        World soup(lifetest::benchmarkSoupSize);
        lifetest::plantBenchmarkSoup(soup);
        std::ofstream("saves/savegame1.sav") << soup;
        Pattern area;
        if (!captureLiveArea(soup, area)) {
            std::cerr << "no memory for the soup as a pattern\n";
            return false;
        }
        std::ofstream rle("soup.rle");
        writeRle(rle, area);
    }
    game.start(); // slot 1: the soup, its middle in view, paused
    // The fastest timed speed: a clock a second on makes it one generation.
    if (!game.setZoom(zoom) || !game.setSpeed(Game::flatOutSpeed - 1)) {
        std::cerr << "the game refused size " << zoom << " or the fastest timed speed\n";
        return false;
    }
    press(game, BUTTON_A); // run
    if (placing) {
        game.takePattern("soup.rle", "soup.rle");
    } else {
        press(game, BUTTON_L); // the menu, on its options page
    }
    if (game.getWorldView().isPaused() || game.getMenu().isActive() == placing ||
        game.isPlacing() != placing) {
        std::cerr << "the game is not running with the menu open, or a pattern floating\n";
        return false;
    }
    return true;
}

// Starts `game` as startWorst does with the options page, but first steps
// the soup 300 generations and then opens the graph page from its line. False,
// with a line on standard error, when it cannot.
bool startGraph(Game& game) {
    if (!startWorst(game, false, threePixelZoom)) {
        return false;
    }
    press(game, BUTTON_L); // the menu closed
    press(game, BUTTON_A); // paused
    if (!game.setStep(2)) {
        std::cerr << "the game refused steps of 100\n";
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        press(game, BUTTON_Y);
    }
    game.setStep(0);
    press(game, BUTTON_A); // running again
    press(game, BUTTON_L); // the options page, on its first line
    press(game, UP);       // round to its last, Graph
    press(game, BUTTON_B);
    if (!game.isGraphShown() || game.getWorldView().isPaused() ||
        game.getWorldView().graph().count() != PopulationGraph::kept) {
        std::cerr << "the game is not running with the graph page open over a full run\n";
        return false;
    }
    return true;
}

// Blinkers every 5 columns and rows over the whole world but a clearing of
// 60 x 60 cells, where a diehard dies at generation 130; from then on the
// world repeats every 2 generations.
void plantSettlingWorld(World& world) {
    const Point size = world.getSize();
    const uint32_t clearLeft = 120;
    const uint32_t clearTop = 100;
    for (uint32_t y = 3; y + 2 <= size.y; y += 5) {
        for (uint32_t x = 3; x + 4 <= size.x; x += 5) {
            if (x + 4 >= clearLeft && x < clearLeft + 60 && y + 2 >= clearTop &&
                y < clearTop + 60) {
                continue;
            }
            for (uint32_t i = 0; i < 3; ++i) {
                world.setCell(x + i, y, true);
            }
        }
    }
    const char* const diehard[] = {"......O.", "OO......", ".O...OOO"};
    for (uint32_t y = 0; y < 3; ++y) {
        for (uint32_t x = 0; x < 8; ++x) {
            if (diehard[y][x] == 'O') {
                world.setCell(clearLeft + 26 + x, clearTop + 28 + y, true);
            }
        }
    }
}

int settlingFrames() {
    {
        World world(lifetest::benchmarkSoupSize);
        plantSettlingWorld(world);
        std::ofstream("saves/savegame1.sav") << world;
    }
    Game game;
    game.start();
    if (!game.setZoom(threePixelZoom) || !game.setSpeed(Game::flatOutSpeed - 1)) {
        std::cerr << "the game refused size 3 or the fastest timed speed\n";
        return 1;
    }
    press(game, BUTTON_A); // run
    press(game, BUTTON_L); // the menu, on its options page
    const WorldView& view = game.getWorldView();
    while (view.generation() < 125) {
        runFrames(game, 1);
    }
    bool seen = false;
    int counted = 0;
    for (; counted < 1000 && (!seen || view.isFateSettling()); ++counted) {
        mark();
        runFrames(game, 1);
        mark();
        seen = seen || view.isFateSettling();
    }
    // The frame after: it tells the fate, and draws its note.
    mark();
    runFrames(game, 1);
    mark();
    ++counted;
    std::cout << "frames counted: " << counted << ", told: " << game.message() << "\n";
    return seen && !view.isFateSettling() ? 0 : 1;
}

int frames(int count, bool placing, bool graph) {
    Game game;
    if (!(graph ? startGraph(game) : startWorst(game, placing, threePixelZoom))) {
        return 1;
    }
    runFrames(game, count);
    std::cout << "population after " << count
              << " more frames: " << game.getWorldView().population() << "\n";
    return 0;
}

int sizes(int count) {
    Game game;
    if (!startWorst(game, false, threePixelZoom)) {
        return 1;
    }
    for (uint32_t zoom = threePixelZoom; zoom < layout::sizeSteps; ++zoom) {
        // The soup afresh at each size, running.
        if (!game.loadGame(1) || !game.setZoom(zoom)) {
            std::cerr << "the game refused the soup or size " << zoom << "\n";
            return 1;
        }
        if (game.getWorldView().isPaused()) {
            press(game, BUTTON_A);
        }
        if (game.getWorldView().isPaused() || !game.getMenu().isActive()) {
            std::cerr << "the game is not running with the menu open at size " << zoom << "\n";
            return 1;
        }
        runFrames(game, 1); // the rows prepared for the size
        mark();
        runFrames(game, count);
        mark();
        std::cout << "size " << zoom << ": population " << game.getWorldView().population() << "\n";
    }
    return 0;
}

int viewFrames(int count) {
    const ViewRect rect = {layout::viewLeft, layout::viewTop, layout::viewWidth,
                           layout::viewHeight};
    WorldView view(lifetest::dummyScreen(), rect, lifetest::benchmarkSoupSize);
    World soup(lifetest::benchmarkSoupSize);
    lifetest::plantBenchmarkSoup(soup);
    std::stringstream text;
    text << soup;
    text >> view; // the offset goes to the grid's centre, as after a load
    if (!view.setCellSize(Point(3, 3))) {
        std::cerr << "the view refused 3-pixel cells\n";
        return 1;
    }
    view.setPaused(true);
    runViewFrames(view, count);
    return 0;
}

int generations(int count) {
    World world(lifetest::benchmarkSoupSize);
    lifetest::plantBenchmarkSoup(world);
    runGenerations(world, count);
    std::cout << "population after " << count << " generations: " << world.getPopulation() << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* kind = argc == 3 ? argv[1] : "";
    const int count = argc == 3 ? std::atoi(argv[2]) : 0;
    if (count <= 0 || (std::strcmp(kind, "frame") != 0 && std::strcmp(kind, "placing") != 0 &&
                       std::strcmp(kind, "graph") != 0 && std::strcmp(kind, "settling") != 0 &&
                       std::strcmp(kind, "view") != 0 && std::strcmp(kind, "step") != 0 &&
                       std::strcmp(kind, "sizes") != 0)) {
        std::cerr << "usage: " << argv[0]
                  << " frame|placing|graph|settling|view|step|sizes <count>\n";
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    lifetest::ScratchFolder folder;
    if (std::strcmp(kind, "step") == 0) {
        return generations(count);
    }
    if (std::strcmp(kind, "view") == 0) {
        return viewFrames(count);
    }
    if (std::strcmp(kind, "sizes") == 0) {
        return sizes(count);
    }
    if (std::strcmp(kind, "settling") == 0) {
        return settlingFrames();
    }
    return frames(count, std::strcmp(kind, "placing") == 0, std::strcmp(kind, "graph") == 0);
}
