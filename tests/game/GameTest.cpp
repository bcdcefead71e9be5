// The game shell driven through whole frames with real SDL events: pacing,
// the play controls and the settings.
#include "game/Game.h"

#include "game/Clock.h"
#include "game/Layout.h"
#include "support/EventFlood.h"
#include "support/GameFixture.h"
#include "support/WorldChecks.h"
#include "world/WorldFormat.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
    const uint32_t periods[] = {400, 200, 133, 100, 80, 40, 20, 10, 10};
    for (uint32_t s = 0; s <= Game::flatOutSpeed; ++s) {
        EXPECT_TRUE(game->setSpeed(s));
        EXPECT_EQ(periods[s], view().getPeriod());
        EXPECT_EQ(s, game->speed());
    }
    EXPECT_FALSE(game->setSpeed(Game::flatOutSpeed + 1));
    EXPECT_FALSE(game->setSpeed(uint32_t(-1)));
    EXPECT_EQ(uint32_t(Game::flatOutSpeed), game->speed());

    // The game's world is whole at 2 x 2 cells a pixel: 4 x 4 is the last.
    const struct {
        uint32_t pixels, shift;
    } scales[] = {{8, 0}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {1, 1}, {1, 2}};
    for (uint32_t zoom = 0; zoom < 8; ++zoom) {
        EXPECT_TRUE(game->setZoom(zoom));
        EXPECT_EQ(zoom, game->zoom());
        EXPECT_EQ(Point(scales[zoom].pixels, scales[zoom].pixels), view().getCellSize());
        EXPECT_EQ(scales[zoom].shift, view().getViewport().getShift());
    }
    EXPECT_FALSE(game->setZoom(8));
    EXPECT_EQ(7u, game->zoom());

    // A 40 x 100 world, shown from column 4 with 8-pixel cells: at 3-pixel
    // cells the view moves back to show it from its first column.
    ASSERT_TRUE(game->setZoom(0));
    writeFile("saves/savegame2.sav", worldText(40, 100));
    bool loaded = false;
    captured(&Game::loadGame, 2, &loaded);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(game->setZoom(3));
    EXPECT_EQ(3u, game->zoom());
    EXPECT_EQ(0u, view().getViewOffset().x);
}

namespace {

// Whether the view shows every live cell of the world whole, and would not
// at the next larger cells.
::testing::AssertionResult fitsTheLiveCells(Game& game) {
    const WorldView& view = game.getWorldView();
    const Point grid = view.getWorld().getSize();
    CellBox box = {1, 1, grid.x, grid.y};
    view.getWorld().getCells().liveExtent(box);
    const Point offset = view.getViewOffset();
    const Point whole = view.getWholeCells();
    if (box.minX - 1 < offset.x || box.maxX > offset.x + whole.x || box.minY - 1 < offset.y ||
        box.maxY > offset.y + whole.y) {
        return ::testing::AssertionFailure()
               << "cells " << box.minX << ".." << box.maxX << " x " << box.minY << ".." << box.maxY
               << " not whole in view from " << offset << ", " << whole;
    }
    const uint32_t zoom = game.zoom();
    if (zoom > 0) {
        game.setZoom(zoom - 1);
        const Point larger = view.getWholeCells();
        game.setZoom(zoom);
        if (larger.x >= box.maxX - box.minX + 1 && larger.y >= box.maxY - box.minY + 1) {
            return ::testing::AssertionFailure() << "zoom " << zoom - 1 << " shows them too";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// Fit shows the whole live area at the largest cells that hold it: the whole
// world when nothing lives, one cell at the largest cells, each pattern of
// the library as it floats in the middle, and a world larger than the view.
TEST_F(GameTest, FitShowsEveryLiveCellAtTheLargestCellsThatHoldThem) {
    game->clearWorld();
    game->fitView();
    EXPECT_TRUE(fitsTheLiveCells(*game));
    EXPECT_EQ(6u, game->zoom()) << "the whole world: 2 x 2 cells a pixel";

    game->setZoom(7);
    writeFile("saves/savegame2.sav",
              worldText(300, 250, {{299, 249}, {300, 249}, {299, 250}, {300, 250}}));
    bool loaded = false;
    captured(&Game::loadGame, 2, &loaded);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(4u, view().population()); // a block, which stays as it is
    // The handheld's way: B while X is held fits, and switches no cell.
    pushButton(BUTTON_X, true);
    frames(1);
    tapButton(BUTTON_B);
    frames(1);
    pushButton(BUTTON_X, false);
    frames(1);
    EXPECT_EQ(4u, view().population());
    EXPECT_EQ(0u, game->zoom());
    EXPECT_TRUE(fitsTheLiveCells(*game));

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LIFE_TEST_PATTERN_DIR)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().string());
        }
    }
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        game->clearWorld();
        game->setZoom(1);
        ASSERT_TRUE(game->takePattern(path, "pattern"));
        game->placePattern();
        ASSERT_GT(view().population(), 0u);
        game->fitView();
        EXPECT_TRUE(fitsTheLiveCells(*game));
    }
#if !defined(LIFE_HANDHELD)
    // The desktop halves on past 4 x 4 cells a pixel for a larger world.
    writeFile("saves/savegame3.sav", worldText(2000, 1500, {{1, 1}, {2000, 1500}}));
    captured(&Game::loadGame, 3, &loaded);
    ASSERT_TRUE(loaded);
    game->fitView();
    EXPECT_TRUE(fitsTheLiveCells(*game));
    EXPECT_EQ(8u, game->zoom()) << "8 x 8 cells a pixel";
    EXPECT_EQ(9u, game->zoomSteps());
#endif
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

// Over ten seconds of the game's clock each timed speed makes its own number
// of generations, 10 s over its period, give or take what one 60 ms frame
// holds where the run starts and stops (and at least one). The timer once
// re-armed from the frame that found it due, so speeds 3 and 4 both made a
// generation every second 60 ms frame, and speed 2 one every third; and it
// made at most one a frame, so no speed passed 16.7 a second.
TEST_F(GameToolsTest, EverySpeedIsItsOwnSpeedOverTenSeconds) {
    const uint32_t periods[] = {400, 200, 133, 100, 80, 40, 20, 10};
    for (uint32_t speed = 0; speed < Game::flatOutSpeed; ++speed) {
        SCOPED_TRACE(speed);
        SetUp();
        ASSERT_TRUE(game->setSpeed(speed));
        runFor(10000);
        const double frame = std::max(1.0, 60.0 / periods[speed]);
        EXPECT_NEAR(10000.0 / periods[speed], double(view().generation()), frame);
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

// The flat-out speed is fast-forward latched: every frame of a running world
// takes fast-forward's share with no button held (here work takes a
// millisecond a clock reading, so a share is fastForwardMs generations, less
// the few readings the rest of the frame takes), a pause stops it, and a
// timed speed ends it, back to a generation every period of the clock.
TEST_F(GameToolsTest, FlatOutSpeedFastForwardsEveryFrameWithoutAButton) {
    drawGlider();
    ASSERT_TRUE(game->setSpeed(Game::flatOutSpeed));
    tap(BUTTON_A); // run
    setTicksPerRead(1);
    const int frameCount = 10;
    const uint32_t share = Game::fastForwardMs;
    const struct {
        const char* name;
        std::function<void()> change;
        uint32_t least, most; // generations in ten frames, ...
        uint32_t period;      // ... or, when not 0, one every period, give or take a frame's
    } steps[] = {
        {"running", [] {}, frameCount * (share - 5), frameCount * share, 0},
        {"paused", [this] { tap(BUTTON_A); }, 0, 0, 0},
        {"running again", [this] { tap(BUTTON_A); }, frameCount * (share - 5), frameCount * share,
         0},
        {"a timed speed", [this] { ASSERT_TRUE(game->setSpeed(Game::flatOutSpeed - 1)); }, 0, 0,
         10},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        frames(1);
        const uint32_t before = view().generation();
        const uint32_t start = currentTicks();
        frames(frameCount);
        const uint32_t made = view().generation() - before;
        if (step.period != 0) {
            const uint32_t expected = (currentTicks() - start) / step.period;
            EXPECT_NEAR(double(expected), double(made), 60.0 / step.period);
        } else {
            EXPECT_GE(made, step.least);
            EXPECT_LE(made, step.most);
        }
    }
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

// The top bar shows a running world: the mark beside the generation while
// generations come on their own, and the generations a second reached while
// that is faster than 25 a second by the speed and step, or fast-forward is
// held. A paused world shows the bar's keys there.
TEST_F(GameToolsTest, TheTopBarShowsARunningWorldAndItsRateWhenFast) {
    const Uint32 outline = SDL_MapRGB(game->getScreen()->format, 196, 196, 190);
    const Uint32 black = SDL_MapRGB(game->getScreen()->format, 0, 0, 0);
    const struct {
        const char* what;
        uint32_t speed, step;
        bool run, fastForward;
        uint32_t rate; // 0: none shown
    } cases[] = {
        {"paused", 3, 0, false, false, 0},
        {"a slow speed", 3, 0, true, false, 0},
        {"25 a second is not fast", 5, 0, true, false, 0},
        {"50 a second", 6, 0, true, false, 50},
        {"steps of 1000 at 2.5 a second", 0, 3, true, false, 2500},
        {"fast-forward held while paused", 3, 0, false, true, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        advanceTicks(Game::messageMs); // the missing slot's message has gone
        ASSERT_TRUE(game->setSpeed(c.speed));
        ASSERT_TRUE(game->setStep(c.step));
        if (c.run) {
            tap(BUTTON_A);
        }
        if (c.fastForward) {
            pushButton(BUTTON_FAST_FORWARD, true);
            setTicksPerRead(1); // fast-forward's share ends by the clock
        }
        const uint32_t end = currentTicks() + 2000;
        // On while the empty world's fate is told over the box, and one frame
        // drawn without it.
        while (currentTicks() < end || !game->message().empty()) {
            frames(1);
        }
        frames(1);
        SDL_Surface* screen = game->getScreen();
        const bool running = c.run || c.fastForward;
        EXPECT_EQ(running, game->isRunning());
        // The mark: at the generation field's end while slow, in the box
        // over the keys with the rate while fast.
        const bool fast = c.rate != 0;
        const int tip = layout::statusMarkWidth - 1;
        EXPECT_EQ(running && fast,
                  pixelAt(screen, layout::statusLeft, layout::messageTop) == outline);
        EXPECT_EQ(running && fast,
                  pixelAt(screen, layout::statusMarkLeft + tip, layout::statusMarkMiddle) == black);
        EXPECT_EQ(running && !fast,
                  pixelAt(screen, layout::fieldMarkLeft + tip, layout::statusMarkMiddle) == black);
        EXPECT_EQ(c.rate != 0, running && game->showsRate());
        if (c.rate != 0) {
            EXPECT_NEAR(double(c.rate), double(game->rate()), c.rate * 0.3);
        }
        int inked = 0;
        for (int y = layout::messageTop + 1; y < layout::messageBottom - 1; ++y) {
            for (int x = layout::statusTextLeft; x < layout::messageRight - 1; ++x) {
                inked += pixelAt(screen, x, y) == black;
            }
        }
        if (running) {
            EXPECT_EQ(c.rate != 0, inked > 0) << inked;
        }
        pushButton(BUTTON_FAST_FORWARD, false);
        setTicksPerRead(0);
    }
}

// The top bar tells the world's fate once as it runs on: the kinds' texts.
TEST_F(GameToolsTest, TheTopBarTellsTheWorldsFateOnce) {
    const struct {
        std::vector<std::pair<int, int> > cells; // from the cursor
        const char* text;
    } cases[] = {
        {{{0, 0}}, "Empty at gen 1"},
        {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, "Still from gen 0"},
        {{{0, 0}, {1, 0}, {2, 0}}, "Period 2 from gen 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        advanceTicks(Game::messageMs); // the missing slot's message has gone
        int x = 0, y = 0;
        for (const auto& cell : c.cells) {
            walk(cell.first - x, cell.second - y);
            x = cell.first;
            y = cell.second;
            tap(BUTTON_B);
        }
        ASSERT_EQ("", game->message());
        tap(BUTTON_A); // run
        int told = 0;
        std::string last;
        for (int frame = 0; frame < 200; ++frame) {
            frames(1);
            if (game->message() != last && !game->message().empty()) {
                ++told;
                EXPECT_EQ(c.text, game->message());
                EXPECT_FALSE(game->messageIsFailure());
            }
            last = game->message();
        }
        EXPECT_EQ(1, told);
    }
}
