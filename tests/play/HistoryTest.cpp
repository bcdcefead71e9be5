// The undo steps and the rewind point: what undo and rewind give back, in
// which order, and what the bounds on steps and bytes drop, with the world
// changed and run through the play state as the game changes and runs it.
#include "world/History.h"

#include "play/PlayState.h"
#include "support/WorldChecks.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// A world's whole state, to compare one world with another.
struct State {
    Point size;
    CellSet cells;
    uint32_t population, generation;
    Box box;
    bool operator==(const State& o) const {
        return size == o.size && cells == o.cells && population == o.population &&
               generation == o.generation && box == o.box;
    }
    bool operator!=(const State& o) const { return !(*this == o); }
};

State stateOf(const World& world) {
    return {world.getSize(), liveCells(world), world.getPopulation(), world.getGeneration(),
            boxOf(world)};
}

std::ostream& operator<<(std::ostream& out, const State& s) {
    return out << s.size << ", " << s.population << " live, generation " << s.generation;
}

const char* const glider[] = {".x.", "..x", "xxx"};

// Generations, each taking the rewind point when it is due.
void run(PlayState& play, int generations) {
    for (int i = 0; i < generations; ++i) {
        play.stepNow(0);
    }
}

bool read(PlayState& play, const std::string& text) {
    std::istringstream in(text);
    return play.read(in);
}

} // namespace

TEST(History, UndoGivesBackEachWorldNewestFirstThenRefuses) {
    PlayState play(Point(30, 30));
    const World& world = play.getWorld();
    std::vector<State> before;
    // Cells switched, generations between them (which are no changes of
    // their own), then Clear and another size.
    for (uint32_t i = 1; i <= 5; ++i) {
        before.push_back(stateOf(world));
        play.toggleCell(Point(i, i));
        run(play, int(i % 2));
    }
    before.push_back(stateOf(world));
    play.clear();
    before.push_back(stateOf(world));
    ASSERT_TRUE(read(play, worldText(40, 25)));
    EXPECT_EQ(7u, play.getHistory().steps());

    while (!before.empty()) {
        ASSERT_TRUE(play.undo());
        EXPECT_EQ(before.back(), stateOf(world)) << "undo " << 7 - before.size() + 1;
        EXPECT_TRUE(worldInvariantsHold(world));
        before.pop_back();
    }
    const State first = stateOf(world);
    EXPECT_FALSE(play.undo()); // past the oldest step: nothing changes
    EXPECT_EQ(first, stateOf(world));
    EXPECT_EQ(0u, play.getHistory().steps());
}

TEST(History, KeepsItsBoundsByDroppingTheOldestSteps) {
    const World sample(Point(30, 30));
    const struct {
        const char* name;
        uint32_t steps;
        size_t bytes;
        uint32_t kept; // of 6 changes
    } bounds[] = {
        {"three steps", 3, History::gameBytes, 3},
        {"two worlds' bytes", History::stepLimit, 2 * sample.bytes(), 2},
        {"a world larger than the bytes", History::stepLimit, sample.bytes() - 1, 0},
    };
    for (const auto& bound : bounds) {
        SCOPED_TRACE(bound.name);
        PlayState play(Point(30, 30), bound.steps, bound.bytes);
        const History& history = play.getHistory();
        std::vector<State> before;
        for (uint32_t i = 1; i <= 6; ++i) {
            before.push_back(stateOf(play.getWorld()));
            play.toggleCell(Point(i, 1));
        }
        EXPECT_EQ(bound.kept, history.steps());
        EXPECT_EQ(bound.kept * sample.bytes(), history.stepBytes());
        EXPECT_LE(history.stepBytes(), bound.bytes);
        // A change without its step is told once.
        EXPECT_EQ(bound.kept == 0, play.takeUndoStepLost());
        EXPECT_FALSE(play.takeUndoStepLost());
        for (uint32_t i = 0; i < bound.kept; ++i) {
            ASSERT_TRUE(play.undo());
            EXPECT_EQ(before[5 - i], stateOf(play.getWorld()));
        }
        EXPECT_FALSE(play.undo());
    }
}

// A full history takes the memory of its copies once: each new step reuses
// the one it drops, so a history of one world's size holds the steps, a
// spare and the rewind point, and no more, however long the game goes on.
TEST(History, FullHistoryOfOneSizeHoldsItsStepsASpareAndTheRewindPoint) {
    PlayState play(Point(300, 250), 1000, History::gameBytes); // no more than stepLimit
    const History& history = play.getHistory();
    for (uint32_t i = 0; i < 3 * History::stepLimit; ++i) {
        play.toggleCell(Point(1 + i % 300, 1 + i / 300));
        run(play, 1);
    }
    EXPECT_EQ(uint32_t(History::stepLimit), history.steps());
    EXPECT_EQ((History::stepLimit + 2) * play.getWorld().bytes(), history.bytes());
    play.forgetHistory();
    EXPECT_EQ(0u, history.bytes());
    EXPECT_EQ(0u, history.steps());
    EXPECT_FALSE(history.hasRewindPoint());
}

TEST(History, CancelledChangeLeavesTheStepsAsTheyWere) {
    PlayState play(Point(30, 30), 2, History::gameBytes);
    play.toggleCell(Point(1, 1));
    play.toggleCell(Point(2, 2));
    ASSERT_FALSE(read(play, "40,30\nxx")); // a read that failed: no change, the oldest step stays
    EXPECT_EQ(2u, play.getHistory().steps());
    EXPECT_FALSE(play.takeUndoStepLost());
    ASSERT_TRUE(play.undo());
    ASSERT_TRUE(play.undo());
    EXPECT_EQ(0u, play.getWorld().getPopulation());
    EXPECT_FALSE(play.undo());
}

// The rewind point is the world as it stood at the first generation after a
// change; generations after it, and pausing between them, leave it; a new
// world (Clear, a read, a random fill) drops it until it runs again.
TEST(History, RewindGoesBackToWhereTheWorldLastBeganToRun) {
    PlayState play(Point(40, 40));
    const World& world = play.getWorld();
    const History& history = play.getHistory();
    EXPECT_FALSE(play.rewind()); // nothing has run
    for (const Cell& cell : pattern(std::vector<std::string>(glider, glider + 3), 10, 10)) {
        play.toggleCell(Point(cell.first, cell.second));
    }
    const State drawn = stateOf(world);
    run(play, 4);
    run(play, 3); // paused between: the same run
    const State ran = stateOf(world);
    ASSERT_TRUE(play.rewind());
    EXPECT_EQ(drawn, stateOf(world));
    EXPECT_EQ(0u, world.getGeneration());

    // Rewind is a change of its own: undo takes it back.
    ASSERT_TRUE(play.undo());
    EXPECT_EQ(ran, stateOf(world));

    // An edit between runs: the next run starts from the edited world.
    play.toggleCell(Point(30, 30));
    const State edited = stateOf(world);
    run(play, 2);
    ASSERT_TRUE(play.rewind());
    EXPECT_EQ(edited, stateOf(world));
    // Rewound twice, still there.
    run(play, 5);
    ASSERT_TRUE(play.rewind());
    EXPECT_EQ(edited, stateOf(world));

    // A new world has no point to go back to until it runs.
    play.clear();
    EXPECT_FALSE(history.hasRewindPoint());
    const uint32_t steps = history.steps();
    EXPECT_FALSE(play.rewind());
    EXPECT_EQ(steps, history.steps()); // a refused rewind is no step
    run(play, 1);
    EXPECT_TRUE(history.hasRewindPoint());
}

// A second rewind with nothing run or changed since the first used to add an
// undo step that changed nothing, so the next undo seemed to do nothing.
TEST(History, RewindingAgainWithNothingNewAddsNoStep) {
    PlayState play(Point(40, 40));
    const World& world = play.getWorld();
    const History& history = play.getHistory();
    for (const Cell& cell : pattern(std::vector<std::string>(glider, glider + 3), 10, 10)) {
        play.toggleCell(Point(cell.first, cell.second));
    }
    const State drawn = stateOf(world);
    run(play, 6);
    const State ran = stateOf(world);
    ASSERT_TRUE(play.rewind());
    const uint32_t steps = history.steps();
    EXPECT_FALSE(play.rewind());
    EXPECT_EQ(steps, history.steps());
    EXPECT_EQ(drawn, stateOf(world));
    ASSERT_TRUE(play.undo()); // the one undo takes the rewind back
    EXPECT_EQ(ran, stateOf(world));

    // After the undo, after a generation, and after an edit, there is
    // something to go back to again.
    EXPECT_TRUE(play.rewind());
    run(play, 1);
    EXPECT_TRUE(play.rewind());
    play.toggleCell(Point(30, 30));
    EXPECT_TRUE(play.rewind());
    EXPECT_EQ(drawn, stateOf(world));
}
