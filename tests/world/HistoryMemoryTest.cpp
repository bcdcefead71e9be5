// What the undo history costs in memory, and what it does when memory runs
// out, counted and limited by the binary's own allocation functions
// (support/AllocationCounter.h).
#include "support/AllocationCounter.h"
#include "support/HistoryPlay.h"
#include "support/WorldChecks.h"
#include "world/History.h"

#include <vector>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// Lifts the allocation limit whatever the test does.
class HistoryMemory : public ::testing::Test {
protected:
    void TearDown() override { setAllocationLimit(0); }
};

} // namespace

// However long the game goes on, a full history of the game's world holds
// its steps, a spare and the rewind point: a World and its cells each.
TEST_F(HistoryMemory, LongGameTakesTheFullHistorysMemoryAndNoMore) {
    World world(Point(300, 250));
    const size_t baseline = liveBytes();
    {
        History history(History::stepLimit, History::gameBytes);
        const size_t perCopy = sizeof(World) + world.bytes();
        size_t full = 0;
        for (uint32_t i = 0; i < 10 * History::stepLimit; ++i) {
            toggle(history, world, 1 + i % 300, 1 + i / 300 % 250);
            run(history, world, 1);
            if (i == 2 * History::stepLimit) {
                full = liveBytes() - baseline;
                resetPeak();
            }
        }
        EXPECT_LE(full, (History::stepLimit + 2) * perCopy + 1024);
        EXPECT_EQ(full, liveBytes() - baseline);
        EXPECT_EQ(full, peakBytes() - baseline) << "a step took memory for a moment";
    }
    EXPECT_EQ(baseline, liveBytes());
}

// Without memory for a new step the oldest steps give theirs, one at a time,
// and the change still happens; undo then goes back through the newest.
TEST_F(HistoryMemory, WithoutMemoryTheOldestStepsGoFirst) {
    World world(Point(300, 250));
    History history(History::stepLimit, History::gameBytes);
    // Before change k, cells (1, 1) to (k - 1, 1) live.
    std::vector<CellSet> before(1);
    for (uint32_t i = 1; i < 13; ++i) {
        before.push_back(before.back());
        before.back().insert(Cell(i, 1));
    }
    for (uint32_t i = 1; i <= 10; ++i) {
        toggle(history, world, i, 1);
    }
    setAllocationLimit(liveBytes()); // not a byte more
    for (uint32_t i = 11; i <= 13; ++i) {
        toggle(history, world, i, 1);
        EXPECT_TRUE(world.isAlive(i, 1)) << "the change did not happen";
    }
    setAllocationLimit(0);
    EXPECT_FALSE(history.takeStepLost());
    EXPECT_EQ(10u, history.steps());
    for (size_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(history.undo(world));
        EXPECT_EQ(before[12 - i], liveCells(world)) << "undo " << i + 1;
    }
    EXPECT_FALSE(history.undo(world)); // the three oldest are gone
}

// When even every step's memory is not enough for the copy (the world grew
// larger than the steps), the change goes ahead without its step, the
// history says so once and keeps no step that undo could skip back to; and
// the run that follows has no rewind point.
TEST_F(HistoryMemory, WithNoMemoryAtAllTheChangeGoesAheadWithoutAStep) {
    World world(Point(30, 30));
    History history(History::stepLimit, History::gameBytes);
    for (uint32_t i = 1; i <= 3; ++i) {
        toggle(history, world, i, i);
    }
    history.prepare(world);
    ASSERT_TRUE(world.setSize(Point(300, 250)));
    history.commit();
    ASSERT_EQ(4u, history.steps());
    setAllocationLimit(liveBytes());
    toggle(history, world, 2, 2);
    EXPECT_TRUE(world.isAlive(2, 2)) << "the change did not happen";
    EXPECT_EQ(0u, history.steps());
    EXPECT_TRUE(history.takeStepLost());
    EXPECT_FALSE(history.takeStepLost());
    EXPECT_FALSE(history.undo(world));
    EXPECT_FALSE(history.beforeGeneration(world));
    world.step();
    EXPECT_FALSE(history.rewind(world));
    EXPECT_EQ(1u, world.getGeneration());
}
