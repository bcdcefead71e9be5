// A whole Game on SDL's dummy video driver, built afresh for each test in a
// scratch copy of the runtime folder (no save in slot 1), with the tests'
// clock at tick 1000 and SDL's event queue empty.
#ifndef LIFE_TESTS_GAME_FIXTURE_H
#define LIFE_TESTS_GAME_FIXTURE_H

#include "FakeClock.h"
#include "ScratchFiles.h"
#include "SdlSupport.h"
#include "game/Game.h"
#include "game/Menu.h"
#include "game/WorldView.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace lifetest {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setTicks(1000);
        setTicksPerRead(0);
        game.reset(new Game());
        drainEvents();
    }
    void TearDown() override { game.reset(); }

    const WorldView& view() const { return game->getWorldView(); }
    const Menu& menu() const { return game->getMenu(); }

    // start() with its line for the missing slot 1 dropped.
    void startQuietly() {
        ::testing::internal::CaptureStderr();
        game->start();
        ::testing::internal::GetCapturedStderr();
    }

    // Runs frames; the game's own sleeps move the clock, plus `extra` ms of
    // work per frame.
    void frames(int count, uint32_t extra = 0) {
        for (int i = 0; i < count; ++i) {
            game->frame();
            advanceTicks(extra);
        }
    }

    // A press of `button` seen in one frame; it comes up before the next.
    // So `times` times over.
    void tap(Button button, int times = 1) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(pushButton(button, true)) << "no such button in this build";
            frames(1);
            pushButton(button, false);
        }
    }

    // Calls saveGame or loadGame for `slot`, keeps its result in `result` and
    // returns what it wrote to standard error.
    std::string captured(bool (Game::*operation)(int32_t), int32_t slot, bool* result) {
        ::testing::internal::CaptureStderr();
        *result = (game.get()->*operation)(slot);
        return ::testing::internal::GetCapturedStderr();
    }

    ScratchFolder folder;
    std::unique_ptr<Game> game;
};

} // namespace lifetest

#endif
