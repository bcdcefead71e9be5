// The game being played: its generation timer on the time it is handed,
// fast-forward on a clock it is handed, and the undo step of every change a
// player can make.
#include "play/PlayState.h"

#include "support/WorldChecks.h"
#include "world/WorldFormat.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// A clock for fastForward: it moves on by `clockStep` ms after each reading.
uint32_t clockNow = 0;
uint32_t clockStep = 0;
uint32_t testClock() {
    const uint32_t read = clockNow;
    clockNow += clockStep;
    return read;
}

// The world as text, with its generation count: what undo must give back.
std::string snapshot(const World& world) {
    std::ostringstream text;
    text << world << "generation " << world.getGeneration() << "\n";
    return text.str();
}

bool read(PlayState& play, const std::string& text) {
    std::istringstream in(text);
    return play.read(in);
}

// A blinker across row 141, columns 175..177: upright after an odd number of
// generations.
void drawBlinker(PlayState& play) {
    for (uint32_t x = 175; x <= 177; ++x) {
        play.toggleCell(Point(x, 141));
    }
}

// A blinker lying across row `row`, columns 10..12.
void drawBlinkerAt(PlayState& play, uint32_t row) {
    for (uint32_t x = 10; x <= 12; ++x) {
        play.toggleCell(Point(x, row));
    }
}

enum Action { Tick, Pause, Resume, StepNow, Slow };

} // namespace

// The timer is re-armed from the deadline it met, so a period that is no
// multiple of the frame keeps its own rate; it once re-armed from the frame
// that found it due, so periods of 80 and 100 ms both stepped every 120.
TEST(PlayState, GenerationTimerFollowsItsDeadline) {
    PlayState play(Point(300, 250));
    drawBlinker(play);
    auto parity = [&] { return play.getWorld().isAlive(176, 140) ? 1 : 0; };
    const struct {
        uint32_t tick;
        Action action;
        int generations; // generations so far, mod 2
        uint32_t deadline;
    } timeline[] = {
        {1000, Tick, 1, 1100},                         // the first turn is due
        {1050, Tick, 1, 1100},  {1120, Tick, 0, 1200}, // re-armed from the deadline
        {1199, Tick, 0, 1200},  {1210, Tick, 1, 1300},
        {1350, Tick, 0, 1400},                         // late, yet the next deadline is ahead: kept
        {1620, Tick, 1, 1720},                         // late by more than a period: from now
        {1700, Pause, 1, 1720}, {1730, Tick, 1, 1820}, // paused: re-armed only
        {1950, Tick, 1, 2050},  {1960, Resume, 1, 2050},
        {2000, Tick, 1, 2050},                            // no generation saved up in the pause
        {2050, Tick, 0, 2150},  {2060, StepNow, 1, 2160}, // stepNow re-arms
        {2100, Tick, 1, 2160},  {2110, Slow, 1, 2160},    // new period waits its turn
        {2160, Tick, 0, 2560},
    };
    for (const auto& moment : timeline) {
        switch (moment.action) {
        case Tick:
            play.tick(moment.tick);
            break;
        case Pause:
            play.setPaused(true);
            break;
        case Resume:
            play.setPaused(false);
            break;
        case StepNow:
            play.stepNow(moment.tick);
            break;
        case Slow:
            play.setPeriod(400);
            break;
        }
        EXPECT_EQ(moment.generations, parity()) << "at tick " << moment.tick;
        EXPECT_EQ(moment.deadline, play.getNextGenerationTime()) << "at tick " << moment.tick;
        EXPECT_EQ(3u, play.getWorld().getPopulation());
    }
}

// A period shorter than a frame keeps its rate: a turn makes a generation
// for each deadline passed while the oldest is less than a frame behind, and
// only further behind (a pause, a long frame) one, re-armed from now.
TEST(PlayState, ShortPeriodsCatchUpWithinAFrame) {
    PlayState play(Point(300, 250));
    drawBlinker(play);
    const struct {
        uint32_t period;
        uint32_t tick;
        uint32_t made; // generations in this turn
        uint32_t deadline;
    } timeline[] = {
        {10, 1000, 1, 1010}, // due at once, long behind: one
        {10, 1059, 5, 1060}, // 49 ms behind: 1010, 1020, ..., 1050
        {10, 1060, 1, 1070},  {10, 1065, 0, 1070},
        {10, 1200, 1, 1210},  // 130 ms behind: one, from now
        {40, 1250, 2, 1290},  // 1210 and 1250
        {40, 1349, 2, 1370},  // 59 ms behind: 1290 and 1330
        {40, 1430, 1, 1470},  // 60 ms behind: a frame, not caught up
        {100, 1569, 1, 1570}, // late by less than the period: kept
    };
    for (const auto& turn : timeline) {
        SCOPED_TRACE(::testing::Message() << "at tick " << turn.tick);
        play.setPeriod(turn.period);
        const uint32_t before = play.getWorld().getGeneration();
        EXPECT_EQ(turn.made != 0, play.tick(turn.tick));
        EXPECT_EQ(turn.made, play.getWorld().getGeneration() - before);
        EXPECT_EQ(turn.deadline, play.getNextGenerationTime());
    }
}

// Fast-forward makes generations until its time is up by the clock it reads,
// or until its cap when that clock stands still; paused or not, and without
// touching the timer.
TEST(PlayState, FastForwardStopsAtItsTimeOrItsCap) {
    const struct {
        uint32_t step; // ms the clock moves on at each reading
        uint32_t ms, most;
        uint32_t made;
    } cases[] = {
        {0, 30, 256, 256}, // a clock that stands still: the cap
        {1, 30, 256, 30},  // a reading before the first and after each
        {7, 30, 256, 5},   // the generation that reaches the time is the last
        {1, 30, 10, 10},   {0, 30, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.step << " ms a reading, " << c.most << " at most");
        PlayState play(Point(300, 250));
        drawBlinker(play);
        play.setPaused(true);
        play.tick(500);
        clockNow = 1000;
        clockStep = c.step;
        EXPECT_EQ(c.made, play.fastForward(c.ms, c.most, testClock));
        EXPECT_EQ(c.made, play.getWorld().getGeneration());
        EXPECT_EQ(600u, play.getNextGenerationTime());
        EXPECT_TRUE(play.isPaused());
    }
}

// A step of n generations is n generations exactly, cell for cell as n
// single ones, by stepNow and by each deadline of the timer; it is one rewind
// point, so rewind goes back to before it and undo takes the rewind back, and
// undo takes back the edit made before it. Fast-forward ignores the size.
TEST(PlayState, StepsOfManyGenerationsAreExactAndOneRewindPoint) {
    World soup(Point(64, 48));
    soup.fillRandom(3);
    std::ostringstream soupText;
    soupText << soup;
    for (const uint32_t size : {1u, 10u, 100u, 1000u}) {
        SCOPED_TRACE(::testing::Message() << "steps of " << size);
        PlayState play(Point(64, 48));
        ASSERT_TRUE(read(play, soupText.str()));
        play.setPaused(true);
        play.setStepSize(size);
        EXPECT_EQ(size, play.getStepSize());
        play.toggleCell(Point(30, 20)); // an edit before the step
        const std::string edited = snapshot(play.getWorld());
        World single(Point(64, 48));
        ASSERT_TRUE(single.copyFrom(play.getWorld()));

        play.stepNow(0);
        for (uint32_t g = 0; g < size; ++g) {
            single.step();
        }
        EXPECT_EQ(size, play.getWorld().getGeneration());
        EXPECT_TRUE(snapshot(single) == snapshot(play.getWorld())) << "not as single generations";
        play.setPaused(false);
        play.tick(play.getNextGenerationTime() + 1); // one deadline: one step
        EXPECT_EQ(2 * size, play.getWorld().getGeneration());
        EXPECT_EQ(1u, play.fastForward(30, 1, testClock));
        EXPECT_EQ(2 * size + 1, play.getWorld().getGeneration());

        const std::string stepped = snapshot(play.getWorld());
        ASSERT_TRUE(play.rewind());
        EXPECT_TRUE(edited == snapshot(play.getWorld())) << "not back before the first step";
        ASSERT_TRUE(play.undo());
        EXPECT_TRUE(stepped == snapshot(play.getWorld())) << "the rewind not taken back";
        ASSERT_TRUE(play.undo());
        EXPECT_TRUE(soupText.str() + "generation 0\n" == snapshot(play.getWorld()))
            << "the edit not taken back";
    }
    PlayState play(Point(30, 30));
    play.setStepSize(0);
    EXPECT_EQ(1u, play.getStepSize());
    play.setStepSize(5000);
    EXPECT_EQ(uint32_t(PlayState::stepSizeMost), play.getStepSize());
}

// Every change a player makes is one undo step, which undo takes back whole,
// pausing; the changes that give a new world (Clear, a soup, a read) also
// drop the rewind point, and only a rewind pauses of its own. A read that
// fails is no change and keeps no step.
TEST(PlayState, EveryChangeIsOneUndoStepThatUndoTakesBack) {
    Pattern glider;
    glider.setSize(Point(3, 3));
    for (const auto& cell : {Point(1, 0), Point(2, 1), Point(0, 2), Point(1, 2), Point(2, 2)}) {
        ASSERT_TRUE(glider.addCell(cell.x, cell.y));
    }
    glider.finishCells();
    const struct {
        const char* name;
        std::function<void(PlayState&)> change;
        bool newWorld;
        bool pauses;
    } changes[] = {
        {"a cell switched", [](PlayState& play) { play.toggleCell(Point(20, 21)); }, false, false},
        {"a stroke over several cells",
         [](PlayState& play) {
             play.beginEdit();
             for (uint32_t x = 3; x <= 9; ++x) {
                 play.setCell(Point(x, 25), true);
             }
             play.setCell(Point(40, 40), true); // beyond the grid: left alone
         },
         false, false},
        {"Clear", [](PlayState& play) { play.clear(); }, true, false},
        {"a random soup", [](PlayState& play) { play.fillRandom(3); }, true, false},
        {"a new world",
         [](PlayState& play) {
             ASSERT_TRUE(play.newWorld(Point(60, 50), Rule::namedAt(1), TOPOLOGY_TORUS));
             EXPECT_EQ(Point(60, 50), play.getWorld().getSize());
             EXPECT_EQ(0u, play.getWorld().getPopulation());
             EXPECT_EQ(Rule::namedAt(1), play.getWorld().getRule());
             EXPECT_EQ(TOPOLOGY_TORUS, play.getWorld().getTopology());
         },
         true, false},
        {"a new world of the same size, rule only",
         [](PlayState& play) {
             ASSERT_TRUE(play.newWorld(Point(30, 30), Rule::namedAt(3), TOPOLOGY_BOUNDED));
         },
         true, false},
        {"a read of another size",
         [](PlayState& play) { ASSERT_TRUE(read(play, worldText(40, 26, {Cell(4, 4)}))); }, true,
         false},
        {"a pattern placed over the edge",
         [&glider](PlayState& play) { EXPECT_EQ(1u, play.placePattern(glider, -1, 12)); }, false,
         false},
        {"a pattern stamped",
         [&glider](PlayState& play) { play.placePattern(glider, 9, 8, PLACE_STAMP); }, false,
         false},
        // The blinker stands upright in grid positions (10, 8) to (10, 10).
        {"the inside of an area cleared",
         [](PlayState& play) { play.clearInside(Point(9, 8), Point(3, 2)); }, false, false},
        {"the outside of an area cleared",
         [](PlayState& play) { play.clearOutside(Point(0, 0), Point(30, 9)); }, false, false},
        {"a soup inside an area",
         [](PlayState& play) { play.soupInside(Point(0, 0), Point(20, 20), 3); }, false, false},
        {"an area cut",
         [](PlayState& play) {
             Pattern copy;
             ASSERT_TRUE(play.cut(Point(10, 8), Point(1, 3), copy));
             EXPECT_EQ(3u, copy.getPopulation());
         },
         false, false},
        {"an area turned",
         [](PlayState& play) {
             Point topLeft(10, 8), size(1, 3);
             uint32_t leftOut = 1;
             ASSERT_TRUE(play.turnArea(PlayState::TURN_CLOCKWISE, topLeft, size, leftOut));
             EXPECT_EQ(0u, leftOut);
         },
         false, false},
        {"a rewind", [](PlayState& play) { ASSERT_TRUE(play.rewind()); }, false, true},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        PlayState play(Point(30, 30));
        play.toggleCell(Point(10, 10));
        play.toggleCell(Point(11, 10));
        play.toggleCell(Point(12, 10));
        play.stepNow(0); // the rewind point: the blinker lying
        play.stepNow(0);
        play.stepNow(0);
        ASSERT_TRUE(play.getHistory().hasRewindPoint());
        const std::string before = snapshot(play.getWorld());
        const uint32_t steps = play.getHistory().steps();

        c.change(play);
        EXPECT_NE(before, snapshot(play.getWorld()));
        EXPECT_EQ(steps + 1, play.getHistory().steps());
        EXPECT_EQ(!c.newWorld, play.getHistory().hasRewindPoint());
        EXPECT_TRUE(worldInvariantsHold(play.getWorld()));
        EXPECT_EQ(c.pauses, play.isPaused());

        ASSERT_TRUE(play.undo());
        EXPECT_EQ(before, snapshot(play.getWorld()));
        EXPECT_EQ(steps, play.getHistory().steps());
        EXPECT_TRUE(play.isPaused());
    }

    PlayState play(Point(30, 30));
    play.toggleCell(Point(1, 1));
    const std::string before = snapshot(play.getWorld());
    EXPECT_FALSE(read(play, "40,30\nxx"));
    EXPECT_EQ(before, snapshot(play.getWorld()));
    EXPECT_EQ(1u, play.getHistory().steps());
    // Sizes no world can have, or whose memory no machine has, change nothing.
    for (const Point& size : {Point(1, 30), Point(30, 0), Point(0xffffffffu, 0xffffffffu),
                              Point(0x7fffffffu, 0x7fffffffu)}) {
        EXPECT_FALSE(play.newWorld(size, Rule::namedAt(1), TOPOLOGY_TORUS));
        EXPECT_EQ(before, snapshot(play.getWorld()));
        EXPECT_EQ(1u, play.getHistory().steps());
    }
}

// The world's fate is told once, however long it runs on, and again only
// after a change, from the world the change left.
TEST(PlayState, TellsTheFateOnceAndAgainAfterAChange) {
    const struct {
        const char* name;
        std::function<void(PlayState&)> change;
        FateWatch::Kind kind;
        uint32_t period, from;
    } changes[] = {
        {"a cell switched", [](PlayState& play) { play.toggleCell(Point(20, 21)); },
         FateWatch::FATE_PERIODIC, 2, 25},
        {"a stroke drawing a block",
         [](PlayState& play) {
             play.beginEdit();
             for (uint32_t i = 0; i < 4; ++i) {
                 play.setCell(Point(3 + i % 2, 25 + i / 2), true);
             }
         },
         FateWatch::FATE_PERIODIC, 2, 24},
        {"Clear", [](PlayState& play) { play.clear(); }, FateWatch::FATE_EMPTY, 1, 0},
        {"a read",
         [](PlayState& play) { ASSERT_TRUE(read(play, worldText(40, 26, {Cell(4, 4)}))); },
         FateWatch::FATE_EMPTY, 1, 1},
        {"an undo", [](PlayState& play) { ASSERT_TRUE(play.undo()); }, FateWatch::FATE_EMPTY, 1, 1},
        {"a rewind", [](PlayState& play) { ASSERT_TRUE(play.rewind()); }, FateWatch::FATE_PERIODIC,
         2, 0},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        PlayState play(Point(30, 30));
        drawBlinkerAt(play, 10);
        FateWatch::Fate fate;
        uint32_t told = 0;
        for (int i = 0; i < 24; ++i) {
            play.stepNow(0);
            if (play.takeFate(fate)) {
                ++told;
                EXPECT_EQ(FateWatch::FATE_PERIODIC, fate.kind);
                EXPECT_EQ(2u, fate.period);
                EXPECT_EQ(0u, fate.from);
            }
        }
        EXPECT_EQ(1u, told);

        c.change(play);
        told = 0;
        for (int i = 0; i < 100; ++i) {
            play.stepNow(0);
            if (play.takeFate(fate)) {
                ++told;
                EXPECT_EQ(c.kind, fate.kind);
                EXPECT_EQ(c.period, fate.period);
                EXPECT_EQ(c.from, fate.from);
            }
        }
        EXPECT_EQ(1u, told);
    }
}

// Finding where a repeat began is spread over the frames after it was seen:
// a step of a copy each, also in frames that make no generation (paused, or
// not yet due), and the fate is the same as found at once. A change made
// meanwhile leaves no note of the world before it.
TEST(PlayState, FindsARepeatsFirstGenerationOverLaterFramesAndDropsItAfterAChange) {
    // A diehard: empty from generation 130, two past a checkpoint.
    const std::string diehard = worldText(40, 40,
                                          {Cell(21, 18), Cell(15, 19), Cell(16, 19), Cell(16, 20),
                                           Cell(20, 20), Cell(21, 20), Cell(22, 20)});
    const struct {
        const char* name;
        bool changeWhileSettling;
    } cases[] = {{"left alone", false}, {"a cell switched while settling", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayState play(Point(40, 40));
        ASSERT_TRUE(read(play, diehard));
        FateWatch::Fate fate;
        // Run until the watch has seen the repeat: it has not told it yet.
        uint32_t now = 0;
        while (!play.isFateSettling()) {
            ASSERT_LT(play.getWorld().getGeneration(), 300u);
            play.stepNow(now);
            ASSERT_FALSE(play.takeFate(fate)) << "told before it was found";
        }
        // Paused, the frames' ticks do the rest of the work.
        play.setPaused(true);
        if (c.changeWhileSettling) {
            play.toggleCell(Point(5, 5));
        }
        const uint32_t generation = play.getWorld().getGeneration();
        bool told = false;
        int frames = 0;
        for (; frames < 1000 && !told; ++frames) {
            now += 100;
            play.tick(now);
            told = play.takeFate(fate);
        }
        EXPECT_EQ(generation, play.getWorld().getGeneration()) << "paused frames made none";
        EXPECT_EQ(!c.changeWhileSettling, told);
        if (told) {
            EXPECT_EQ(FateWatch::FATE_EMPTY, fate.kind);
            EXPECT_EQ(130u, fate.from);
            EXPECT_GT(frames, 2) << "spread over the frames";
        }
    }
}

namespace {

// The cells of grid area (topLeft, size), 1-based as the world counts, with
// each cell's place within the area.
bool inArea(const Cell& cell, const Point& topLeft, const Point& size) {
    return cell.first > topLeft.x && cell.first <= topLeft.x + size.x && cell.second > topLeft.y &&
           cell.second <= topLeft.y + size.y;
}

// A soup of every third cell or so, the same for every run.
CellSet scatteredCells(const Point& grid) {
    CellSet cells;
    for (uint32_t y = 1; y <= grid.y; ++y) {
        for (uint32_t x = 1; x <= grid.x; ++x) {
            if ((x * 7 + y * 13) % 5 < 2) {
                cells.insert(Cell(x, y));
            }
        }
    }
    return cells;
}

PlayState* playWith(const Point& grid, const CellSet& cells) {
    PlayState* play = new PlayState(grid);
    play->beginEdit();
    for (const Cell& cell : cells) {
        play->setCell(Point(cell.first, cell.second), true);
    }
    play->forgetHistory();
    return play;
}

} // namespace

// Clearing inside or outside an area, and a soup inside it, change the
// area's cells (or the others) alone, each as one undo step.
TEST(PlayState, AnAreasInsideOrOutsideChangesAloneAndUndoTakesItBack) {
    const Point grid(37, 29);
    const CellSet before = scatteredCells(grid);
    const struct {
        Point topLeft, size;
    } areas[] = {{Point(0, 0), Point(1, 1)},
                 {Point(5, 7), Point(11, 4)},
                 {Point(30, 20), Point(7, 9)},
                 {Point(0, 0), Point(37, 29)},
                 {Point(36, 3), Point(1, 26)}};
    for (const auto& area : areas) {
        SCOPED_TRACE(::testing::Message() << area.topLeft.x << "," << area.topLeft.y << " size "
                                          << area.size.x << "," << area.size.y);
        std::unique_ptr<PlayState> play(playWith(grid, before));
        CellSet inside, outside;
        for (const Cell& cell : before) {
            (inArea(cell, area.topLeft, area.size) ? inside : outside).insert(cell);
        }
        play->clearInside(area.topLeft, area.size);
        EXPECT_EQ(outside, liveCells(play->getWorld()));
        EXPECT_TRUE(worldInvariantsHold(play->getWorld()));
        ASSERT_TRUE(play->undo());
        EXPECT_EQ(before, liveCells(play->getWorld()));

        play->clearOutside(area.topLeft, area.size);
        EXPECT_EQ(inside, liveCells(play->getWorld()));
        EXPECT_TRUE(worldInvariantsHold(play->getWorld()));
        ASSERT_TRUE(play->undo());

        // A soup as dense as the whole world's: a third of the cells drawn,
        // some twice, so between a sixth and a third of them live.
        play->soupInside(area.topLeft, area.size, 3);
        CellSet soupOutside, soup;
        for (const Cell& cell : liveCells(play->getWorld())) {
            (inArea(cell, area.topLeft, area.size) ? soup : soupOutside).insert(cell);
        }
        EXPECT_EQ(outside, soupOutside);
        const uint32_t cells = area.size.x * area.size.y;
        EXPECT_LE(soup.size(), cells / 3);
        if (cells >= 100) {
            EXPECT_GE(soup.size(), cells / 6);
        }
        EXPECT_TRUE(worldInvariantsHold(play->getWorld()));
        ASSERT_TRUE(play->undo());
        EXPECT_EQ(before, liveCells(play->getWorld()));
        EXPECT_EQ(0u, play->getHistory().steps());
    }
}

// An area turns about its centre cell as a floating pattern does: the
// turned cells replace the old area and their new rectangle, those turned
// beyond the grid are counted and left out, and the area becomes the new
// rectangle cut to the grid. Checked against each cell moved by hand.
TEST(PlayState, AnAreaTurnsAboutItsCentreAndLeavesOutWhatGoesOverTheEdge) {
    const Point grid(30, 20);
    const CellSet before = scatteredCells(grid);
    const struct {
        const char* name;
        PlayState::Turn turn;
        Point topLeft, size;
    } cases[] = {
        {"clockwise in the middle", PlayState::TURN_CLOCKWISE, Point(10, 5), Point(7, 4)},
        {"anticlockwise in the middle", PlayState::TURN_ANTICLOCKWISE, Point(10, 5), Point(4, 7)},
        {"a wide area at the top edge", PlayState::TURN_CLOCKWISE, Point(3, 0), Point(12, 3)},
        {"a tall area at the right edge", PlayState::TURN_ANTICLOCKWISE, Point(28, 2),
         Point(2, 15)},
        {"a wide area in the bottom-left corner", PlayState::TURN_ANTICLOCKWISE, Point(0, 17),
         Point(9, 3)},
        {"a square turned", PlayState::TURN_CLOCKWISE, Point(4, 4), Point(5, 5)},
        {"mirrored at the left edge", PlayState::MIRROR, Point(0, 3), Point(6, 8)},
        {"the whole grid turned", PlayState::TURN_CLOCKWISE, Point(0, 0), Point(30, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PlayState> play(playWith(grid, before));
        const int32_t w = static_cast<int32_t>(c.size.x), h = static_cast<int32_t>(c.size.y);
        const bool quarter = c.turn != PlayState::MIRROR;
        const int32_t newW = quarter ? h : w, newH = quarter ? w : h;
        const int32_t left = static_cast<int32_t>(c.topLeft.x) + w / 2 - newW / 2;
        const int32_t top = static_cast<int32_t>(c.topLeft.y) + h / 2 - newH / 2;
        // The expected world: the old area and the new rectangle emptied,
        // then each of the area's cells moved by the turn's formula.
        CellSet expected;
        for (const Cell& cell : before) {
            const int32_t x = static_cast<int32_t>(cell.first) - 1;
            const int32_t y = static_cast<int32_t>(cell.second) - 1;
            const bool inOld = inArea(cell, c.topLeft, c.size);
            const bool inNew = x >= left && x < left + newW && y >= top && y < top + newH;
            if (!inOld && !inNew) {
                expected.insert(cell);
            }
        }
        uint32_t expectedLeftOut = 0;
        for (const Cell& cell : before) {
            if (!inArea(cell, c.topLeft, c.size)) {
                continue;
            }
            const int32_t x = static_cast<int32_t>(cell.first - 1 - c.topLeft.x);
            const int32_t y = static_cast<int32_t>(cell.second - 1 - c.topLeft.y);
            int32_t tx = w - 1 - x, ty = y; // mirrored
            if (c.turn == PlayState::TURN_CLOCKWISE) {
                tx = h - 1 - y;
                ty = x;
            } else if (c.turn == PlayState::TURN_ANTICLOCKWISE) {
                tx = y;
                ty = w - 1 - x;
            }
            const int32_t gx = left + tx, gy = top + ty;
            if (gx < 0 || gy < 0 || gx >= static_cast<int32_t>(grid.x) ||
                gy >= static_cast<int32_t>(grid.y)) {
                ++expectedLeftOut;
            } else {
                expected.insert(Cell(gx + 1, gy + 1));
            }
        }
        Point topLeft = c.topLeft, size = c.size;
        uint32_t leftOut = 12345;
        ASSERT_TRUE(play->turnArea(c.turn, topLeft, size, leftOut));
        EXPECT_EQ(expectedLeftOut, leftOut);
        EXPECT_EQ(expected, liveCells(play->getWorld()));
        EXPECT_TRUE(worldInvariantsHold(play->getWorld()));
        const int32_t right = std::min(left + newW, static_cast<int32_t>(grid.x));
        const int32_t bottom = std::min(top + newH, static_cast<int32_t>(grid.y));
        EXPECT_EQ(Point(std::max(left, 0), std::max(top, 0)), topLeft);
        EXPECT_EQ(Point(right - std::max(left, 0), bottom - std::max(top, 0)), size);
        ASSERT_TRUE(play->undo());
        EXPECT_EQ(before, liveCells(play->getWorld()));
    }
}
