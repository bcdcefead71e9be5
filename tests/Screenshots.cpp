// Plays the real game headless in its desktop window at twice the size, with
// the starter world of a new player and the pattern library, and keeps five
// frames of the window as pictures for the README: play, the options page, the
// rules, the Patterns page and a pattern being placed.
// scripts/update-screenshots turns them into the README's PNGs.
#include "Game.h"
#include "Menu.h"
#include "PatternPage.h"
#include "WorldView.h"
#include "desktop/DesktopFrontend.h"
#include "support/FakeClock.h"
#include "support/SdlSupport.h"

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

std::string keep(const desktop::DesktopFrontend& frontend, const char* name) {
    const std::string path = std::string(LIFE_SCREENSHOT_DIR) + "/" + name + ".bmp";
    SDL_Surface* window = frontend.getWindow().windowSurface();
    EXPECT_EQ(640, window->w);
    EXPECT_EQ(0, SDL_SaveBMP(window, path.c_str())) << path;
    return path;
}

} // namespace

TEST(Screenshots, PlayOptionsRulesAndPatterns) {
    ScratchFolder folder;
    ASSERT_EQ(0,
              system("cp " LIFE_TEST_RUNTIME_DIR
                     "/saves/savegame1.sav saves/ && cp -r " LIFE_TEST_RUNTIME_DIR "/patterns ."));
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setTicks(1000);
    const desktop::Size screen = {1366, 768}; // where the default scale is 2
    desktop::DesktopFrontend frontend(0, screen);
    Game game(&frontend);
    game.start();
    ASSERT_GT(game.getWorldView().population(), 0u) << "the starter world has life";
    press(game, BUTTON_A); // run
    for (int i = 0; i < 60; ++i) {
        game.frame();
        advanceTicks(40);
    }
    press(game, BUTTON_A); // pause for the picture
    press(game, RIGHT);
    keep(frontend, "play");

    press(game, BUTTON_L);
    ASSERT_TRUE(game.getMenu().isActive());
    keep(frontend, "options");

    press(game, BUTTON_L);
    press(game, BUTTON_R);
    ASSERT_TRUE(game.getMenu().isRulesShown());
    keep(frontend, "rules");

    press(game, BUTTON_R);
    press(game, BUTTON_L);
    while (game.getMenu().getOptionCursor() != 4) { // Patterns
        press(game, DOWN);
    }
    press(game, BUTTON_B);
    ASSERT_TRUE(game.getMenu().isPatternsPageOpen());
    const PatternList& list = game.getMenu().getPatternPage().getList();
    uint32_t gun = 0;
    while (gun < list.size() && std::string(list.fileName(gun)) != "gosper-glider-gun.rle") {
        ++gun;
    }
    ASSERT_LT(gun, list.size());
    for (uint32_t line = 0; line <= gun; ++line) {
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
}
