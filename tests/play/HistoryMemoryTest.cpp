// What the undo history costs in memory, and what it does when memory runs
// out, counted and limited by the binary's own allocation functions
// (support/AllocationCounter.h), the world changed and run through the play
// state as the game changes and runs it.
#include "play/PlayState.h"
#include "support/AllocationCounter.h"
#include "support/WorldChecks.h"
#include "world/History.h"

#include <sstream>
#include <vector>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// Lifts the allocation limit whatever the test does.
class HistoryMemory : public ::testing::Test {
protected:
    void TearDown() override { setAllocationLimit(0); }
};

// One generation, taking the rewind point when it is due.
void run(PlayState& play) {
    play.stepNow(0);
}

} // namespace

// However long the game goes on, a full history of the game's world holds
// its steps, a spare and the rewind point: a World and its cells each.
TEST_F(HistoryMemory, LongGameTakesTheFullHistorysMemoryAndNoMore) {
    PlayState play(Point(300, 250));
    const size_t baseline = liveBytes(); // the world, with a history that holds nothing
    {
        const size_t perCopy = sizeof(World) + play.getWorld().bytes();
        size_t full = 0;
        for (uint32_t i = 0; i < 10 * History::stepLimit; ++i) {
            play.toggleCell(Point(1 + i % 300, 1 + i / 300 % 250));
            run(play);
            if (i == 2 * History::stepLimit) {
                full = liveBytes() - baseline;
                resetPeak();
            }
        }
        EXPECT_LE(full, (History::stepLimit + 2) * perCopy + 1024);
        EXPECT_EQ(full, liveBytes() - baseline);
        EXPECT_EQ(full, peakBytes() - baseline) << "a step took memory for a moment";
    }
    play.forgetHistory();
    EXPECT_EQ(baseline, liveBytes());
}

// Without memory for a new step the oldest steps give theirs, one at a time,
// and the change still happens; undo then goes back through the newest.
TEST_F(HistoryMemory, WithoutMemoryTheOldestStepsGoFirst) {
    PlayState play(Point(300, 250));
    const World& world = play.getWorld();
    // Before change k, cells (1, 1) to (k - 1, 1) live.
    std::vector<CellSet> before(1);
    for (uint32_t i = 1; i < 13; ++i) {
        before.push_back(before.back());
        before.back().insert(Cell(i, 1));
    }
    for (uint32_t i = 1; i <= 10; ++i) {
        play.toggleCell(Point(i, 1));
    }
    setAllocationLimit(liveBytes()); // not a byte more
    for (uint32_t i = 11; i <= 13; ++i) {
        play.toggleCell(Point(i, 1));
        EXPECT_TRUE(world.isAlive(i, 1)) << "the change did not happen";
    }
    setAllocationLimit(0);
    EXPECT_FALSE(play.takeUndoStepLost());
    EXPECT_EQ(10u, play.getHistory().steps());
    for (size_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(play.undo());
        EXPECT_EQ(before[12 - i], liveCells(world)) << "undo " << i + 1;
    }
    EXPECT_FALSE(play.undo()); // the three oldest are gone
}

// When even every step's memory is not enough for the copy (the world grew
// larger than the steps), the change goes ahead without its step, the
// history says so once and keeps no step that undo could skip back to; and
// the run that follows has no rewind point.
TEST_F(HistoryMemory, WithNoMemoryAtAllTheChangeGoesAheadWithoutAStep) {
    PlayState play(Point(30, 30));
    const World& world = play.getWorld();
    for (uint32_t i = 1; i <= 3; ++i) {
        play.toggleCell(Point(i, i));
    }
    {
        std::istringstream larger(worldText(300, 250));
        ASSERT_TRUE(play.read(larger));
    }
    ASSERT_EQ(4u, play.getHistory().steps());
    setAllocationLimit(liveBytes());
    play.toggleCell(Point(2, 2));
    EXPECT_TRUE(world.isAlive(2, 2)) << "the change did not happen";
    EXPECT_EQ(0u, play.getHistory().steps());
    EXPECT_TRUE(play.takeUndoStepLost());
    EXPECT_FALSE(play.takeUndoStepLost());
    EXPECT_FALSE(play.undo());
    run(play); // its rewind point cannot be had
    EXPECT_FALSE(play.getHistory().hasRewindPoint());
    EXPECT_FALSE(play.rewind());
    EXPECT_EQ(1u, world.getGeneration());
}
