// A whole Game on SDL's dummy video driver, built afresh for each test in a
// scratch copy of the runtime folder (no save in slot 1), with the tests'
// clock at tick 1000 and SDL's event queue empty.
#ifndef LIFE_TESTS_GAME_FIXTURE_H
#define LIFE_TESTS_GAME_FIXTURE_H

#include "FakeClock.h"
#include "Game.h"
#include "Menu.h"
#include "SdlSupport.h"
#include "WorldView.h"

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

namespace lifetest {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setTicks(1000);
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

    ScratchFolder folder;
    std::unique_ptr<Game> game;
};

} // namespace lifetest

#endif
