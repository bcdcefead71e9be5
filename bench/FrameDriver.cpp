// Runs the game's own code for counting its instructions a frame at a time
// (bench/qemu-arm-frame.sh counts them on the emulated handheld):
//   frame <count>  whole frames of the Game at its worst: running with a
//                  generation every frame, 3-pixel cells, the view full of
//                  the step benchmark's soup, the menu's options page open
//                  and the population changing every frame;
//   placing <count>  whole frames with a pattern floating: running as above,
//                  the menu closed, the soup itself floating over the soup
//                  at the cursor, its cells filling the view;
//   view <count>   the world view's frames alone, paused, the same soup in
//                  view at 3 pixels;
//   step <count>   generations of the soup alone.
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

namespace {

const Point smallestCells(3, 3);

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

int frames(int count, bool placing) {
    {
        World soup(lifetest::benchmarkSoupSize);
        lifetest::plantBenchmarkSoup(soup);
        std::ofstream("saves/savegame1.sav") << soup;
        Pattern area;
        if (!captureLiveArea(soup, area)) {
            std::cerr << "no memory for the soup as a pattern\n";
            return 1;
        }
        std::ofstream rle("soup.rle");
        writeRle(rle, area);
    }
    Game game;
    game.start(); // slot 1: the soup, its middle in view, paused
    // The fastest timed speed: a clock a second on makes it one generation.
    if (!game.setZoom(layout::sizeSteps - 1) || !game.setSpeed(Game::flatOutSpeed - 1)) {
        std::cerr << "the game refused the smallest cells or the fastest timed speed\n";
        return 1;
    }
    press(game, BUTTON_A); // run
    if (placing) {
        game.takePattern("soup.rle", "soup.rle");
    } else {
        press(game, BUTTON_L); // the menu, on its options page
    }
    const WorldView& view = game.getWorldView();
    if (view.isPaused() || game.getMenu().isActive() == placing || game.isPlacing() != placing ||
        view.getCellSize() != smallestCells) {
        std::cerr << "the game is not running with the menu open, or a pattern floating, at "
                     "3-pixel cells\n";
        return 1;
    }
    runFrames(game, count);
    std::cout << "population after " << count << " more frames: " << view.population() << "\n";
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
    if (!view.setCellSize(smallestCells)) {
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
                       std::strcmp(kind, "view") != 0 && std::strcmp(kind, "step") != 0)) {
        std::cerr << "usage: " << argv[0] << " frame|placing|view|step <count>\n";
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
    return frames(count, std::strcmp(kind, "placing") == 0);
}
