// The game shell driven through whole frames with real SDL events: pacing,
// the play controls and the settings.
#include "Game.h"

#include "WorldFormat.h"
#include "support/EventFlood.h"
#include "support/GameFixture.h"
#include "support/WorldChecks.h"

#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

class GameTest : public GameFixture {};

} // namespace

TEST_F(GameTest, FrameDelayKeepsOneDeadlineEverySixtyMilliseconds) {
    const struct {
        uint32_t tick;
        uint32_t sleep;
    } calls[] = {
        {1000, 0},  // the first call never waits; deadline 1060
        {1010, 50}, // deadline stays
        {1061, 0},  // deadline 1121
        {1121, 0},  // at the deadline exactly: deadline 1181
        {1250, 0},  // slow frames never wait
        {1400, 0},  {1459, 1},
    };
    for (const auto& call : calls) {
        setTicks(call.tick);
        EXPECT_EQ(call.sleep, game->frameDelay()) << "at tick " << call.tick;
    }
}

TEST_F(GameTest, FramesComeInPairsThatSleepUntilTheDeadline) {
    frames(1, 10); // no wait; deadline 1060; 10 ms of work
    EXPECT_EQ(0u, lastSleep());
    frames(1, 10);
    EXPECT_EQ(50u, lastSleep()); // slept to 1060, then 10 ms of work
    frames(1);
    EXPECT_EQ(0u, lastSleep()); // at 1070: past the deadline
}

TEST_F(GameTest, StartsPausedAndReportsAMissingFirstSlotOnce) {
    ::testing::internal::CaptureStderr();
    game->start();
    EXPECT_EQ("ERROR (Game, Line 343): Could not open file 'saves/savegame1.sav' for reading.\n",
              ::testing::internal::GetCapturedStderr());
    EXPECT_TRUE(view().isPaused());
    EXPECT_EQ(0u, view().population());
    EXPECT_EQ(3u, game->speed());
    EXPECT_EQ(1u, game->zoom());
}

TEST_F(GameTest, StartLoadsTheFirstSlot) {
    World world(Point(300, 250));
    world.toggleCell(10, 20);
    std::ostringstream text;
    text << world;
    writeFile("saves/savegame1.sav", text.str());
    game->start();
    EXPECT_EQ(1u, view().population());
    EXPECT_TRUE(view().isPaused());
}

TEST_F(GameTest, DirectionMovesTheCursorOrScrollsWhileTheHoldButtonIsDown) {
    pushButton(RIGHT, true);
    frames(1);
    EXPECT_EQ(Point(25, 15), view().getCursor());
    EXPECT_EQ(Point(150, 125), view().getViewOffset());
    pushButton(RIGHT, false);
    pushButton(BUTTON_X, true);
    pushButton(RIGHT, true);
    frames(1);
    EXPECT_EQ(Point(25, 15), view().getCursor());
    EXPECT_EQ(Point(151, 125), view().getViewOffset());
    pushButton(BUTTON_X, false);
    pushButton(RIGHT, false);
    pushButton(LEFT, true);
    frames(1);
    EXPECT_EQ(Point(24, 15), view().getCursor());
}

TEST_F(GameTest, FirstReportingDirectionWinsAndTheOthersAreNotAsked) {
    pushButton(UP, true);
    pushButton(RIGHT, true);
    frames(1); // UP reports; RIGHT is not asked
    EXPECT_EQ(Point(24, 14), view().getCursor());
    frames(1, 20); // UP waits for its repeat, so RIGHT is asked and reports
    EXPECT_EQ(Point(25, 14), view().getCursor());
    advanceTicks(200);
    frames(1); // both may repeat now: UP comes first in the order
    EXPECT_EQ(Point(25, 13), view().getCursor());
}

TEST_F(GameTest, SeveralActionsInOneFrameRunInTheirOrder) {
    // Move right, switch the cell there on, then step: the lone cell dies,
    // but the box grown around column 176 shows where it was.
    pushButton(RIGHT, true);
    tapButton(BUTTON_B);
    tapButton(BUTTON_Y);
    frames(1);
    EXPECT_EQ(Point(25, 15), view().getCursor());
    EXPECT_EQ(0u, view().population());
    EXPECT_EQ(177u, view().getWorld().getMaxX());
    EXPECT_EQ(142u, view().getWorld().getMaxY());
}

TEST_F(GameTest, OneShotButtonsActOncePerPress) {
    game->start();
    tapButton(BUTTON_A);
    frames(3, 100);
    EXPECT_FALSE(view().isPaused());
    tapButton(BUTTON_A);
    tapButton(BUTTON_B);
    tapButton(BUTTON_B); // two taps before one frame are one press
    frames(1);
    EXPECT_TRUE(view().isPaused());
    EXPECT_EQ(1u, view().population());
}

TEST_F(GameTest, PausedWorldStandsStillAndRunsOnItsTimer) {
    game->start();
    // An upright blinker through the cursor's cell (column 175, row 141).
    auto step = [this](Button button) {
        pushButton(button, true);
        frames(1);
        pushButton(button, false);
    };
    step(BUTTON_B);
    step(UP);
    step(BUTTON_B);
    step(DOWN);
    step(DOWN);
    step(BUTTON_B);
    ASSERT_EQ(3u, view().population());
    const World& world = view().getWorld();
    ASSERT_TRUE(world.isAlive(175, 140) && world.isAlive(175, 141) && world.isAlive(175, 142));
    frames(10, 100);
    EXPECT_TRUE(world.isAlive(175, 140)); // paused: unchanged
    tapButton(BUTTON_A);
    frames(1, 100); // running: one generation in this frame's draw
    EXPECT_FALSE(world.isAlive(175, 140));
    EXPECT_TRUE(world.isAlive(174, 141));
}

TEST_F(GameTest, SettingsRefuseWhatTheyCannotShow) {
    EXPECT_EQ(3u, game->speed());
    EXPECT_TRUE(game->setSpeed(2));
    EXPECT_EQ(133u, view().getPeriod());
    EXPECT_EQ(2u, game->speed());
    const uint32_t periods[] = {400, 200, 133, 100, 80};
    for (uint32_t s = 0; s < 5; ++s) {
        EXPECT_TRUE(game->setSpeed(s));
        EXPECT_EQ(periods[s], view().getPeriod());
        EXPECT_EQ(s, game->speed());
    }
    EXPECT_FALSE(game->setSpeed(5));
    EXPECT_FALSE(game->setSpeed(uint32_t(-1)));
    EXPECT_EQ(4u, game->speed());

    EXPECT_FALSE(game->setZoom(4));
    EXPECT_EQ(1u, game->zoom());
    EXPECT_TRUE(game->setZoom(0));
    EXPECT_EQ(0u, game->zoom());
    EXPECT_EQ(Point(8, 8), view().getCellSize());

    // A 40 x 100 world, shown from column 4 with 8-pixel cells: 3-pixel cells
    // would show 80 columns from there, which the view refuses, and the zoom
    // index stays.
    writeFile("saves/savegame2.sav", worldText(40, 100));
    bool loaded = false;
    captured(&Game::loadGame, 2, &loaded);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(game->setZoom(3));
    EXPECT_EQ(0u, game->zoom());
    EXPECT_EQ(Point(8, 8), view().getCellSize());
}

TEST_F(GameTest, ClearWorldKeepsTheView) {
    tapButton(BUTTON_B);
    pushButton(RIGHT, true);
    frames(1);
    game->clearWorld();
    EXPECT_EQ(0u, view().population());
    EXPECT_EQ(Point(25, 15), view().getCursor());
}

// Under a flood of presses the game keeps drawing and answering: every frame
// ends, and acts once on the button the flood presses. A flood of key events
// once held the first frame for as long as it lasted.
TEST_F(GameTest, FloodOfEventsNeitherStarvesTheFramesNorSilencesTheGame) {
    startQuietly();
    SDL_Event press, release;
    ASSERT_TRUE(buttonEvent(BUTTON_A, true, press));
    ASSERT_TRUE(buttonEvent(BUTTON_A, false, release));
    startFlood(press, release);
    for (int frame = 0; frame < 10; ++frame) {
        const bool paused = view().isPaused();
        frames(1);
        EXPECT_NE(paused, view().isPaused()) << "frame " << frame;
    }
    EXPECT_LE(floodEvents(), 10 * 128);
    stopFlood();
}

TEST_F(GameTest, ExitKeyLeavesTheGame) {
    tapButton(BUTTON_START);
    EXPECT_LEAVES_GAME(game->frame());
}

TEST(GameStartUp, WithoutVideoTheProcessEndsWithStatusOneAfterOneLine) {
    setenv("SDL_VIDEODRIVER", "nonexistent", 1);
    EXPECT_EXIT(Game(), ::testing::ExitedWithCode(1), "^Couldn't initialize SDL: .+\n$");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}
