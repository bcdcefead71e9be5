// The undo steps and the rewind point: what undo and rewind give back, in
// which order, and what the bounds on steps and bytes drop.
#include "world/History.h"

#include "support/HistoryPlay.h"
#include "support/WorldChecks.h"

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

} // namespace

TEST(History, UndoGivesBackEachWorldNewestFirstThenRefuses) {
    History history(History::stepLimit, History::gameBytes);
    World world(Point(30, 30));
    std::vector<State> before;
    // Cells switched, generations between them (which are no changes of
    // their own), then Clear and another size.
    for (uint32_t i = 1; i <= 5; ++i) {
        before.push_back(stateOf(world));
        toggle(history, world, i, i);
        run(history, world, int(i % 2));
    }
    before.push_back(stateOf(world));
    history.prepare(world);
    world.clear();
    history.commit();
    before.push_back(stateOf(world));
    history.prepare(world);
    ASSERT_TRUE(world.setSize(Point(40, 25)));
    history.commit();
    EXPECT_EQ(7u, history.steps());

    while (!before.empty()) {
        ASSERT_TRUE(history.undo(world));
        EXPECT_EQ(before.back(), stateOf(world)) << "undo " << 7 - before.size() + 1;
        EXPECT_TRUE(worldInvariantsHold(world));
        before.pop_back();
    }
    const State first = stateOf(world);
    EXPECT_FALSE(history.undo(world)); // past the oldest step: nothing changes
    EXPECT_EQ(first, stateOf(world));
    EXPECT_EQ(0u, history.steps());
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
        History history(bound.steps, bound.bytes);
        World world(Point(30, 30));
        std::vector<State> before;
        for (uint32_t i = 1; i <= 6; ++i) {
            before.push_back(stateOf(world));
            toggle(history, world, i, 1);
        }
        EXPECT_EQ(bound.kept, history.steps());
        EXPECT_EQ(bound.kept * sample.bytes(), history.stepBytes());
        EXPECT_LE(history.stepBytes(), bound.bytes);
        // A change without its step is told once.
        EXPECT_EQ(bound.kept == 0, history.takeStepLost());
        EXPECT_FALSE(history.takeStepLost());
        for (uint32_t i = 0; i < bound.kept; ++i) {
            ASSERT_TRUE(history.undo(world));
            EXPECT_EQ(before[5 - i], stateOf(world));
        }
        EXPECT_FALSE(history.undo(world));
    }
}

// A full history takes the memory of its copies once: each new step reuses
// the one it drops, so a history of one world's size holds the steps, a
// spare and the rewind point, and no more, however long the game goes on.
TEST(History, FullHistoryOfOneSizeHoldsItsStepsASpareAndTheRewindPoint) {
    History history(1000, History::gameBytes); // no more than stepLimit
    World world(Point(300, 250));
    for (uint32_t i = 0; i < 3 * History::stepLimit; ++i) {
        toggle(history, world, 1 + i % 300, 1 + i / 300);
        run(history, world, 1);
    }
    EXPECT_EQ(uint32_t(History::stepLimit), history.steps());
    EXPECT_EQ((History::stepLimit + 2) * world.bytes(), history.bytes());
    history.clear();
    EXPECT_EQ(0u, history.bytes());
    EXPECT_EQ(0u, history.steps());
    EXPECT_FALSE(history.hasRewindPoint());
}

TEST(History, CancelledChangeLeavesTheStepsAsTheyWere) {
    History history(2, History::gameBytes);
    World world(Point(30, 30));
    toggle(history, world, 1, 1);
    toggle(history, world, 2, 2);
    history.prepare(world);
    history.cancel(); // a read that failed: no change, the oldest step stays
    EXPECT_EQ(2u, history.steps());
    EXPECT_FALSE(history.takeStepLost());
    ASSERT_TRUE(history.undo(world));
    ASSERT_TRUE(history.undo(world));
    EXPECT_EQ(0u, world.getPopulation());
    EXPECT_FALSE(history.undo(world));
}

// The rewind point is the world as it stood at the first generation after a
// change; generations after it, and pausing between them, leave it; a new
// world (Clear, a read, a random fill) drops it until it runs again.
TEST(History, RewindGoesBackToWhereTheWorldLastBeganToRun) {
    History history(History::stepLimit, History::gameBytes);
    World world(Point(40, 40));
    EXPECT_FALSE(history.rewind(world)); // nothing has run
    for (const Cell& cell : pattern(std::vector<std::string>(glider, glider + 3), 10, 10)) {
        toggle(history, world, cell.first, cell.second);
    }
    const State drawn = stateOf(world);
    run(history, world, 4);
    run(history, world, 3); // paused between: the same run
    const State ran = stateOf(world);
    ASSERT_TRUE(history.rewind(world));
    EXPECT_EQ(drawn, stateOf(world));
    EXPECT_EQ(0u, world.getGeneration());

    // Rewind is a change of its own: undo takes it back.
    ASSERT_TRUE(history.undo(world));
    EXPECT_EQ(ran, stateOf(world));

    // An edit between runs: the next run starts from the edited world.
    toggle(history, world, 30, 30);
    const State edited = stateOf(world);
    run(history, world, 2);
    ASSERT_TRUE(history.rewind(world));
    EXPECT_EQ(edited, stateOf(world));
    // Rewound twice, still there.
    run(history, world, 5);
    ASSERT_TRUE(history.rewind(world));
    EXPECT_EQ(edited, stateOf(world));

    // A new world has no point to go back to until it runs.
    history.prepare(world);
    world.clear();
    history.commit();
    history.dropRewindPoint();
    EXPECT_FALSE(history.hasRewindPoint());
    const uint32_t steps = history.steps();
    EXPECT_FALSE(history.rewind(world));
    EXPECT_EQ(steps, history.steps()); // a refused rewind is no step
    run(history, world, 1);
    EXPECT_TRUE(history.hasRewindPoint());
}
