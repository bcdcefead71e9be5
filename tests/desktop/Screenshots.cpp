// Plays the real game headless in its desktop window at twice the size, with
// the starter world of a new player and the pattern library, and keeps eight
// frames of the window as pictures for the README: the options page, play
// with a message in the top bar, the rules, the Patterns page, a pattern
// being placed, a soup's whole world after Fit, its population's graph, and
// a selection with its copy floating.
// scripts/update-screenshots turns them into the README's PNGs.
#include "desktop/DesktopFrontend.h"
#include "game/Game.h"
#include "game/Menu.h"
#include "game/PatternPage.h"
#include "game/Selecting.h"
#include "game/WorldView.h"
#include "support/FakeClock.h"
#include "support/RandomSoup.h"
#include "support/SdlSupport.h"
#include "world/WorldFormat.h"

#include <algorithm>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

void press(Game& game, Button button) {
    pushButton(button, true);
    game.frame();
    pushButton(button, false);
    advanceTicks(100);
}

// Runs the world for 60 frames of 40 ms, then pauses it for the picture.
void runThenPause(Game& game) {
    press(game, BUTTON_A);
    for (int i = 0; i < 60; ++i) {
        game.frame();
        advanceTicks(40);
    }
    press(game, BUTTON_A);
}

std::string keep(const desktop::DesktopFrontend& frontend, const char* name) {
    const std::string path = std::string(LIFE_SCREENSHOT_DIR) + "/" + name + ".bmp";
    SDL_Surface* window = frontend.getWindow().windowSurface();
    EXPECT_EQ(640, window->w);
    EXPECT_EQ(0, SDL_SaveBMP(window, path.c_str())) << path;
    return path;
}

} // namespace

TEST(Screenshots, OptionsPlayRulesAndPatterns) {
    ScratchFolder folder;
    // The library's kinds in one folder: the Patterns page lists a single
    // folder's files.
    ASSERT_EQ(0, system("cp " LIFE_TEST_RUNTIME_DIR "/saves/savegame1.sav saves/ && mkdir -p "
                        "patterns && cp " LIFE_TEST_RUNTIME_DIR "/patterns/*/*.rle patterns/"));
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setTicks(1000);
    const desktop::Size screen = {1366, 768}; // where the default scale is 2
    desktop::DesktopFrontend frontend(0, screen);
    Game game(&frontend);
    game.start();
    ASSERT_GT(game.getWorldView().population(), 0u) << "the starter world has life";
    runThenPause(game);
    press(game, RIGHT);

    press(game, BUTTON_L);
    ASSERT_TRUE(game.getMenu().isActive());
    for (int i = 0; i < 4; ++i) {
        press(game, RIGHT); // the Speed bar to 100 a second, to show its faster steps
    }
    ASSERT_EQ(uint32_t(Game::flatOutSpeed - 1), game.speed());
    keep(frontend, "options");

    // Save in slot 3 through the menu, so that play shows the top bar's
    // message beside the generation count.
    for (int i = 0; i < 6; ++i) {
        press(game, DOWN);
    }
    press(game, BUTTON_B); // Save
    press(game, DOWN);
    press(game, DOWN);
    press(game, BUTTON_B); // slot 3
    press(game, BUTTON_L);
    ASSERT_FALSE(game.getMenu().isActive());
    ASSERT_EQ("Saved in slot 3", game.message());
    keep(frontend, "play");

    advanceTicks(Game::messageMs);
    press(game, BUTTON_R);
    ASSERT_TRUE(game.getMenu().isRulesShown());
    keep(frontend, "rules");

    press(game, BUTTON_R); // selecting's rules
    press(game, BUTTON_R); // none
    ASSERT_FALSE(game.getMenu().isRulesShown());
    press(game, BUTTON_L); // back on the Save page, left open
    press(game, BUTTON_Y);
    ASSERT_NE(menu::SAVE_PAGE, game.getMenu().openPage());
    for (int i = 0; i < menu::pages[menu::OPTIONS_PAGE].lineCount &&
                    game.getMenu().selected(menu::OPTIONS_PAGE) != 5;
         ++i) {
        press(game, DOWN);
    }
    ASSERT_EQ(5, game.getMenu().selected(menu::OPTIONS_PAGE)); // Patterns
    press(game, BUTTON_B);
    ASSERT_EQ(menu::PATTERNS_PAGE, game.getMenu().openPage());
    const PatternList& list = game.getMenu().getPatternPage().getList();
    uint32_t gun = 0;
    while (gun < list.size() && std::string(list.fileName(gun)) != "gosper-glider-gun.rle") {
        ++gun;
    }
    ASSERT_LT(gun, list.size());
    for (uint32_t line = 0; line < gun + PatternPage::OWN_LINES; ++line) {
        press(game, DOWN);
    }
    keep(frontend, "patterns");

    press(game, BUTTON_B);
    ASSERT_TRUE(game.isPlacing());
    for (int i = 0; i < 6; ++i) {
        press(game, DOWN);
    }
    press(game, BUTTON_TURN_CLOCKWISE);
    keep(frontend, "placing");

    // A soup run for a while, then Fit: the whole 300 x 250 world in view,
    // 2 x 2 cells a pixel. The benchmarks' soup, from slot 4, so that the
    // picture is the same each time.
    press(game, BUTTON_Y); // the gun put away
    ASSERT_FALSE(game.isPlacing());
    {
        World soup(benchmarkSoupSize);
        plantBenchmarkSoup(soup);
        std::ofstream("saves/savegame4.sav") << soup;
    }
    ASSERT_TRUE(game.loadGame(4));
    runThenPause(game);
    press(game, BUTTON_FIT);
    ASSERT_EQ(6u, game.zoom()) << "the live cells span the world";
    keep(frontend, "fit");

    // The same soup's population over its last 300 generations.
    press(game, BUTTON_GRAPH);
    ASSERT_TRUE(game.isGraphShown());
    runThenPause(game);
    keep(frontend, "graph");

    // A gun's glider stream selected and copied, and the copy floating
    // turned over the world beside it.
    press(game, BUTTON_GRAPH); // the page closed
    game.clearWorld();
    ASSERT_TRUE(game.setZoom(2));
    ASSERT_TRUE(game.takePattern("patterns/gosper-glider-gun.rle", "gosper-glider-gun.rle"));
    press(game, BUTTON_B);
    ASSERT_TRUE(game.setSpeed(5));
    runThenPause(game);
    game.fitView();
    ASSERT_TRUE(game.setZoom(1));
    // The stream: the live cells below the gun's nine rows.
    const World& world = game.getWorldView().getWorld();
    const Point size = world.getSize();
    uint32_t gunTop = size.y;
    for (uint32_t y = size.y; y >= 1; --y) {
        for (uint32_t x = 1; x <= size.x; ++x) {
            gunTop = world.isAlive(x, y) ? y : gunTop;
        }
    }
    Point first(size.x, size.y), last(0, 0);
    for (uint32_t y = gunTop + 10; y <= size.y; ++y) {
        for (uint32_t x = 1; x <= size.x; ++x) {
            if (world.isAlive(x, y)) {
                first = Point(std::min(first.x, x - 1), std::min(first.y, y - 1));
                last = Point(std::max(last.x, x - 1), std::max(last.y, y - 1));
            }
        }
    }
    ASSERT_LE(first.x, last.x) << "no stream below the gun";
    game.getSelecting().selectCells(first, last);
    press(game, BUTTON_COPY);
    press(game, BUTTON_PASTE);
    ASSERT_TRUE(game.isPlacing());
    press(game, BUTTON_TURN_CLOCKWISE);
    // Below the gun, left of the stream.
    for (uint32_t i = 0; i < last.y - first.y + 4; ++i) {
        press(game, DOWN);
    }
    advanceTicks(Game::messageMs);
    game.frame();
    keep(frontend, "selecting");
}
