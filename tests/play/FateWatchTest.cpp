// The fate watch against the plainest answer there is: every state the world
// passes through kept whole, the fate being the first state seen twice.
// Each case runs with true signatures and with every signature forced equal
// (a collision at every generation), which must give the same fate or none,
// never a wrong one.
#include "play/FateWatch.h"

#include "support/RandomSoup.h"
#include "world/World.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

typedef std::vector<std::string> Rows;

// A world of `size` with `rows` ('O' alive) drawn from cell (left, top).
void draw(World& world, const Rows& rows, uint32_t left, uint32_t top) {
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == 'O') {
                world.setCell(left + uint32_t(x), top + uint32_t(y), true);
            }
        }
    }
}

std::string cellsOf(const World& world) {
    std::string cells;
    for (uint32_t y = 1; y <= world.getSize().y; ++y) {
        for (uint32_t x = 1; x <= world.getSize().x; ++x) {
            cells += world.isAlive(x, y) ? 'O' : '.';
        }
    }
    return cells;
}

struct Outcome {
    bool found = false;
    FateWatch::Kind kind = FateWatch::FATE_STILL;
    uint32_t period = 0, from = 0;
    uint32_t toldAt = 0; // the generation after which the watch told it
    bool operator==(const Outcome& o) const {
        return found == o.found &&
               (!found || (kind == o.kind && period == o.period && from == o.from));
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    if (!o.found) {
        return out << "no fate";
    }
    const char* kinds[] = {"empty", "still", "periodic"};
    return out << kinds[o.kind] << ", period " << o.period << " from gen " << o.from;
}

// The first state seen twice within `generations`, by keeping every state,
// when its period is at most FateWatch::periodMost.
Outcome plainFate(const World& start, uint32_t generations) {
    World world(start.getSize());
    world.copyFrom(start);
    std::map<std::string, uint32_t> seen;
    for (uint32_t g = 0;; ++g) {
        const std::string cells = cellsOf(world);
        const auto earlier = seen.find(cells);
        if (earlier != seen.end()) {
            Outcome o;
            o.period = world.getGeneration() - earlier->second;
            o.found = o.period <= FateWatch::periodMost;
            o.from = earlier->second;
            o.kind = cells.find('O') == std::string::npos ? FateWatch::FATE_EMPTY
                     : o.period == 1                      ? FateWatch::FATE_STILL
                                                          : FateWatch::FATE_PERIODIC;
            return o;
        }
        if (g == generations) {
            return Outcome();
        }
        seen[cells] = world.getGeneration();
        world.step();
    }
}

// What the watch tells over `generations`, and that it tells it once.
Outcome watched(const World& start, uint32_t generations, bool collide) {
    World world(start.getSize());
    world.copyFrom(start);
    FateWatch watch;
    watch.forceCollisions(collide);
    watch.start(world);
    Outcome o;
    FateWatch::Fate fate;
    for (uint32_t g = 0; g < generations; ++g) {
        world.step();
        watch.generationMade(world);
        if (watch.takeFate(fate)) {
            EXPECT_FALSE(o.found) << "told twice";
            o.found = true;
            o.kind = fate.kind;
            o.period = fate.period;
            o.from = fate.from;
            o.toldAt = world.getGeneration();
        }
    }
    return o;
}

const Rows block = {"OO", "OO"};
const Rows blinker = {"OOO"};
const Rows glider = {".O", "..O", "OOO"};
const Rows pulsar = {"..OOO...OOO..", ".............", "O....O.O....O", "O....O.O....O",
                     "O....O.O....O", "..OOO...OOO..", ".............", "..OOO...OOO..",
                     "O....O.O....O", "O....O.O....O", "O....O.O....O", ".............",
                     "..OOO...OOO.."};
// Ten in a row become a pentadecathlon.
const Rows tenInARow = {"OOOOOOOOOO"};
const Rows diehard = {"......O.", "OO......", ".O...OOO"};

} // namespace

TEST(FateWatchTest, TellsTheFirstStateSeenTwiceAndWhenItBegan) {
    std::mt19937 random(20);
    const CellSet soupCells = soup(random, 35, 1, 1, 64, 64);
    const struct {
        const char* what;
        Point size;
        Rows rows;
        uint32_t left, top, generations;
        int period; // what the plain answer must be, -1: no fate
    } cases[] = {
        {"an empty world", Point(10, 10), {}, 1, 1, 10, 1},
        {"a block", Point(10, 10), block, 4, 4, 10, 1},
        {"a blinker", Point(10, 10), blinker, 4, 5, 10, 2},
        {"a pulsar", Point(20, 20), pulsar, 4, 4, 20, 3},
        {"a pentadecathlon", Point(30, 30), tenInARow, 10, 15, 120, 15},
        {"a diehard", Point(40, 40), diehard, 15, 18, 200, 1},
        {"a glider dying on the edge", Point(16, 16), glider, 2, 2, 100, 1},
        {"a glider far from any edge", Point(200, 200), glider, 10, 10, 300, -1},
        {"a soup", Point(64, 64), {}, 1, 1, 3000, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World world(c.size);
        draw(world, c.rows, c.left, c.top);
        if (c.period == -2) {
            for (const Cell& cell : soupCells) {
                world.setCell(cell.first, cell.second, true);
            }
        }
        const Outcome plain = plainFate(world, c.generations);
        if (c.period == -1) {
            EXPECT_FALSE(plain.found);
        } else if (c.period > 0) {
            EXPECT_EQ(uint32_t(c.period), plain.period);
        } else {
            ASSERT_TRUE(plain.found) << "the soup settles within " << c.generations;
        }
        // Seen one period after the repeat's second round began, or at most a
        // candidate's life later under collisions; told once the copies are
        // stepped again from a checkpoint up to the repeat's first generation
        // and a period on, a step a generation: at most a checkpoint's
        // distance and the signatures kept, twice over.
        const uint32_t settling =
            plain.found ? FateWatch::checkpointEvery + 2 * FateWatch::signaturesKept : 0;
        const uint32_t enough =
            plain.from + 2 * plain.period + FateWatch::periodMost + 1 + settling;
        for (bool collide : {false, true}) {
            SCOPED_TRACE(collide ? "every signature the same" : "true signatures");
            const Outcome told = watched(world, std::max(c.generations, enough), collide);
            EXPECT_EQ(plain, told);
        }
    }
}
