// The game shell driven through whole frames with real SDL events: pacing,
// the play controls and the settings.
#include "game/Game.h"

#include "game/Clock.h"
#include "support/EventFlood.h"
#include "support/GameFixture.h"
#include "support/WorldChecks.h"
#include "world/WorldFormat.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <vector>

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

namespace {

// A world's whole state as the player sees it: its cells as the slots' text,
// and its generation count.
struct Seen {
    std::string cells;
    uint32_t generation;
    bool operator==(const Seen& o) const { return cells == o.cells && generation == o.generation; }
    bool operator!=(const Seen& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "generation " << seen.generation << ", "
               << std::count(seen.cells.begin(), seen.cells.end(), 'x') << " live";
}

class GameToolsTest : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        startQuietly();
    }
    using GameFixture::frames;
    using GameFixture::tap;

    Seen seen() const {
        std::ostringstream text;
        text << view();
        return {text.str(), view().generation()};
    }

    // Walks the cursor by (dx, dy) cells, a press a frame.
    void walk(int dx, int dy) {
        for (; dx != 0; dx -= dx > 0 ? 1 : -1) {
            tap(dx > 0 ? RIGHT : LEFT);
        }
        for (; dy != 0; dy -= dy > 0 ? 1 : -1) {
            tap(dy > 0 ? DOWN : UP);
        }
    }

    // A glider drawn cell by cell from the cursor, which ends where it began.
    void drawGlider() {
        const int cells[][2] = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
        int x = 0, y = 0;
        for (const auto& cell : cells) {
            walk(cell[0] - x, cell[1] - y);
            x = cell[0];
            y = cell[1];
            tap(BUTTON_B);
        }
        walk(-x, -y);
    }

    // Runs for `ms` of the game's clock, then pauses.
    void runFor(uint32_t ms) {
        tap(BUTTON_A);
        const uint32_t end = currentTicks() + ms;
        while (currentTicks() < end) {
            frames(1);
        }
        tap(BUTTON_A);
    }

    // Chooses the options page's line `line` with the buttons, and closes
    // the menu.
    void chooseOption(int line) {
        tap(BUTTON_L);
        while (menu().selected(menu::OPTIONS_PAGE) != line) {
            tap(DOWN);
        }
        tap(BUTTON_B);
        if (menu().isActive()) {
            tap(BUTTON_L);
        }
    }
};

} // namespace

// Over ten seconds of the game's clock each speed makes its own number of
// generations, each within one of 10 s over its period. The timer once
// re-armed from the frame that found it due, so speeds 3 and 4 both made a
// generation every second 60 ms frame, and speed 2 one every third.
TEST_F(GameToolsTest, EverySpeedIsItsOwnSpeedOverTenSeconds) {
    const uint32_t expected[] = {25, 50, 75, 100, 125};
    for (uint32_t speed = 0; speed < 5; ++speed) {
        SCOPED_TRACE(speed);
        SetUp();
        ASSERT_TRUE(game->setSpeed(speed));
        runFor(10000);
        EXPECT_NEAR(double(expected[speed]), double(view().generation()), 1.0);
    }
}

// Rewind goes back to the world as it stood when it last began to run or
// step after a change, with its generation count, and pauses there.
TEST_F(GameToolsTest, RewindGoesBackToTheStartOfTheLastRun) {
    const struct {
        const char* name;
        std::function<void(GameToolsTest&)> before; // after the glider, before the run
        std::function<void(GameToolsTest&)> run;
    } cases[] = {
        {"after a run", [](GameToolsTest&) {}, [](GameToolsTest& t) { t.runFor(2000); }},
        {"after steps", [](GameToolsTest&) {},
         [](GameToolsTest& t) {
             for (int i = 0; i < 3; ++i) {
                 t.tap(BUTTON_Y);
             }
         }},
        {"after an edit between runs",
         [](GameToolsTest& t) {
             t.runFor(1000);
             t.tap(BUTTON_B); // an edit: the next run starts here
         },
         [](GameToolsTest& t) { t.runFor(1000); }},
        {"while running, after fast-forward", [](GameToolsTest&) {},
         [](GameToolsTest& t) {
             t.tap(BUTTON_A);
             t.frames(3);
             t.tap(BUTTON_FAST_FORWARD);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        drawGlider();
        c.before(*this);
        const Seen start = seen();
        c.run(*this);
        ASSERT_NE(start, seen());
        tap(BUTTON_REWIND);
        EXPECT_EQ(start, seen());
        EXPECT_TRUE(view().isPaused());
        // Rewound again, still there.
        tap(BUTTON_REWIND);
        EXPECT_EQ(start, seen());
    }
}

// Undo takes back each kind of change, newest first, generation count and
// all: a cell switched, Clear, a random soup, a load and a rewind; past the
// oldest step it changes nothing and says so.
TEST_F(GameToolsTest, UndoTakesBackEveryKindOfChangeNewestFirst) {
    writeFile("saves/savegame2.sav", worldText(40, 30, pattern({"xxx"}, 5, 5)));
    std::vector<Seen> before;
    auto change = [&](const std::function<void()>& act) {
        before.push_back(seen());
        act();
    };
    change([&] { tap(BUTTON_B); });
    walk(1, 0); // the cursor moved: no change
    change([&] { tap(BUTTON_B); });
    change([&] { tap(BUTTON_B); });   // switched back
    tap(BUTTON_Y);                    // a generation: no change, undo skips it
    change([&] { chooseOption(3); }); // Clear
    change([&] { chooseOption(4); }); // Random
    runFor(500);
    change([&] { ASSERT_TRUE(game->loadGame(2)); }); // another size
    tap(BUTTON_Y);
    change([&] { tap(BUTTON_REWIND); });
    EXPECT_EQ(Point(40, 30), view().getWorld().getSize());
    while (!before.empty()) {
        tap(BUTTON_UNDO);
        ASSERT_EQ(before.back(), seen()) << before.size() << " steps left";
        before.pop_back();
    }
    EXPECT_EQ(Point(300, 250), view().getWorld().getSize());
    const Seen first = seen();
    EXPECT_NE("Nothing to undo", game->message());
    tap(BUTTON_UNDO);
    EXPECT_EQ(first, seen());
    EXPECT_EQ("Nothing to undo", game->message());
}

// Fast-forward makes generations while held, for about half of each frame by
// the game's clock, and no more than its cap when the clock stands still, as
// the tests' clock does; the view and the counts are drawn every frame.
TEST_F(GameToolsTest, FastForwardFillsHalfAFrameAndStopsWithoutAClock) {
    drawGlider();
    pushButton(BUTTON_FAST_FORWARD, true);
    frames(1);
    EXPECT_EQ(uint32_t(Game::fastForwardMost), view().generation()); // the clock stood still
    setTicksPerRead(1); // work takes a millisecond a reading from now on
    frames(1);
    const uint32_t second = view().generation() - Game::fastForwardMost;
    EXPECT_GE(second, 20u);
    EXPECT_LE(second, uint32_t(Game::fastForwardMs));
    setTicksPerRead(0);
    pushButton(BUTTON_FAST_FORWARD, false);
    const uint32_t released = view().generation();
    frames(3);
    EXPECT_EQ(released, view().generation()); // paused as before
    EXPECT_TRUE(view().isPaused());
}

// Nothing to go back to: rewind says so and changes nothing, before any run
// and after a new world.
TEST_F(GameToolsTest, RewindWithoutARunSaysSo) {
    drawGlider();
    const Seen drawn = seen();
    tap(BUTTON_REWIND);
    EXPECT_EQ(drawn, seen());
    EXPECT_EQ("Nothing to rewind", game->message());
    EXPECT_TRUE(game->messageIsFailure());
    tap(BUTTON_Y);
    chooseOption(3); // Clear: a new world
    tap(BUTTON_REWIND);
    EXPECT_EQ(0u, view().population());
    EXPECT_EQ("Nothing to rewind", game->message());
}

// A message stays about two seconds, then the generation shows again.
TEST_F(GameToolsTest, MessagesShowForTwoSeconds) {
    bool saved = false;
    captured(&Game::saveGame, 3, &saved);
    ASSERT_TRUE(saved);
    EXPECT_EQ("Saved in slot 3", game->message());
    EXPECT_FALSE(game->messageIsFailure());
    const uint32_t shown = currentTicks();
    while (currentTicks() - shown < Game::messageMs - 60) {
        frames(1);
        ASSERT_EQ("Saved in slot 3", game->message());
    }
    frames(2);
    EXPECT_EQ("", game->message());
}
