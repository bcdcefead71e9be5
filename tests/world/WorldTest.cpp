// The generation rule, the dead border and the bounding box.
#include "support/RandomSoup.h"
#include "support/WorldChecks.h"

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

using namespace lifetest;

namespace {

// An independent model of the bounded grid: a set of live cells, stepped by
// counting neighbours in a map. Cells beyond the grid never come alive.
CellSet modelStep(const CellSet& live, uint32_t width, uint32_t height) {
    std::map<Cell, int> neighbours;
    for (CellSet::const_iterator it = live.begin(); it != live.end(); ++it) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const long x = long(it->first) + dx, y = long(it->second) + dy;
                if ((dx || dy) && x >= 1 && y >= 1 && x <= long(width) && y <= long(height)) {
                    ++neighbours[Cell(uint32_t(x), uint32_t(y))];
                }
            }
        }
    }
    CellSet next;
    for (std::map<Cell, int>::const_iterator it = neighbours.begin(); it != neighbours.end();
         ++it) {
        if (it->second == 3 || (it->second == 2 && live.count(it->first))) {
            next.insert(it->first);
        }
    }
    return next;
}

// Steps the world and the model side by side, checking cells, invariants and
// that the box never shrinks.
void stepAlongsideModel(World& world, int generations) {
    CellSet expected = liveCells(world);
    for (int g = 1; g <= generations; ++g) {
        const Box before = boxOf(world);
        world.step();
        expected = modelStep(expected, world.getSize().x, world.getSize().y);
        ASSERT_EQ(expected, liveCells(world)) << "generation " << g;
        ASSERT_TRUE(worldInvariantsHold(world)) << "generation " << g;
        const Box after = boxOf(world);
        ASSERT_TRUE(after.minX <= before.minX && after.minY <= before.minY &&
                    after.maxX >= before.maxX && after.maxY >= before.maxY)
            << "box shrank from " << before << " to " << after << " in generation " << g;
    }
}

const char* const glider[] = {".x.", "..x", "xxx"};
const std::vector<std::string> gliderRows(glider, glider + 3);

} // namespace

TEST(World, StartsEmptyWithTheBoxOnTheCentreAndStaysSoWhenStepped) {
    World world(Point(300, 250));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(0u, world.getPopulation());
        const Box centre = {150, 125, 150, 125};
        EXPECT_EQ(centre, boxOf(world));
        EXPECT_TRUE(worldInvariantsHold(world));
        world.step();
    }
    EXPECT_EQ(Point(150, 125), world.getCenter());
    EXPECT_EQ(Point(12, 12), World(Point(25, 25)).getCenter());
}

TEST(World, BlinkerGrowsItsBoxOneRingAtATime) {
    World world(Point(300, 250));
    setAlive(world, pattern(std::vector<std::string>(1, "xxx"), 150, 125));
    const Box toggled = {149, 124, 153, 126};
    EXPECT_EQ(toggled, boxOf(world));

    world.step();
    EXPECT_EQ(pattern(std::vector<std::string>(3, "x"), 151, 124), liveCells(world));
    EXPECT_EQ(3u, world.getPopulation());
    const Box grown = {149, 123, 153, 127};
    EXPECT_EQ(grown, boxOf(world));

    world.step();
    EXPECT_EQ(pattern(std::vector<std::string>(1, "xxx"), 150, 125), liveCells(world));
    EXPECT_EQ(grown, boxOf(world));
    EXPECT_TRUE(worldInvariantsHold(world));
}

TEST(World, CellsBeyondTheLeftEdgeCountAsDead) {
    World world(Point(300, 250));
    setAlive(world, pattern(std::vector<std::string>(3, "x"), 1, 10));
    EXPECT_EQ(1u, world.getMinX());
    world.step();
    CellSet expected;
    expected.insert(Cell(1, 11));
    expected.insert(Cell(2, 11));
    EXPECT_EQ(expected, liveCells(world)); // nothing wrapped over to column 300
    EXPECT_EQ(2u, world.getPopulation());
    EXPECT_TRUE(worldInvariantsHold(world));
}

TEST(World, BlockInEveryCornerIsStill) {
    const Cell corners[] = {Cell(1, 1), Cell(299, 1), Cell(1, 249), Cell(299, 249)};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        World world(Point(300, 250));
        const CellSet block =
            pattern(std::vector<std::string>(2, "xx"), corners[i].first, corners[i].second);
        setAlive(world, block);
        for (int g = 0; g < 4; ++g) {
            world.step();
            ASSERT_EQ(block, liveCells(world));
            ASSERT_EQ(4u, world.getPopulation());
            ASSERT_TRUE(worldInvariantsHold(world));
        }
    }
}

TEST(World, GliderCrossesTheGridAndSettlesInTheFarCorner) {
    World world(Point(50, 50));
    setAlive(world, pattern(gliderRows, 2, 2));
    stepAlongsideModel(world, 200);
    const CellSet settled = liveCells(world);
    ASSERT_FALSE(settled.empty());
    for (CellSet::const_iterator it = settled.begin(); it != settled.end(); ++it) {
        EXPECT_GE(it->first, 45u);
        EXPECT_GE(it->second, 45u);
    }
    world.step();
    EXPECT_EQ(settled, liveCells(world)); // the wreck in the corner is still
    const Box wholeWay = {1, 1, 50, 50};
    EXPECT_EQ(wholeWay, boxOf(world)); // the box kept the whole track
}

TEST(World, RandomSoupsFollowTheModel) {
    const Point sizes[] = {Point(25, 25), Point(31, 27), Point(2, 2), Point(3, 40)};
    std::mt19937 random(7);
    for (size_t i = 0; i < 4; ++i) {
        for (int percent = 15; percent <= 60; percent += 15) {
            SCOPED_TRACE(::testing::Message()
                         << sizes[i].x << "x" << sizes[i].y << " at " << percent << "%");
            World world(sizes[i]);
            setAlive(world, soup(random, percent, 1, 1, sizes[i].x, sizes[i].y));
            stepAlongsideModel(world, 60);
        }
    }
}

TEST(World, RecomputedBoxAlwaysHoldsTheCentre) {
    struct Case {
        Cell live;
        Box box;
    } const cases[] = {
        {Cell(10, 10), {9, 9, 150, 125}},
        {Cell(300, 250), {150, 125, 300, 250}},
        {Cell(150, 125), {149, 124, 151, 126}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        World world(Point(300, 250));
        world.toggleCell(cases[i].live.first, cases[i].live.second);
        world.toggleCell(150, 1); // grows the box, then dies without shrinking it
        world.toggleCell(150, 1);
        world.recomputeBounds();
        EXPECT_EQ(cases[i].box, boxOf(world)) << "live cell " << cases[i].live.first;
        EXPECT_TRUE(worldInvariantsHold(world));
    }
}

TEST(World, ToggleTwiceRestoresTheCellButKeepsTheGrownBox) {
    World world(Point(300, 250));
    world.toggleCell(20, 30);
    const Box grown = boxOf(world);
    world.toggleCell(20, 30);
    EXPECT_TRUE(liveCells(world).empty());
    EXPECT_EQ(0u, world.getPopulation());
    EXPECT_EQ(grown, boxOf(world));
    EXPECT_TRUE(worldInvariantsHold(world));
}

TEST(World, ToggleOutsideTheGridTouchesNothing) {
    World world(Point(30, 30));
    const Cell outside[] = {Cell(0, 5), Cell(31, 5), Cell(5, 0), Cell(5, 31), Cell(4000000, 2)};
    for (size_t i = 0; i < 5; ++i) {
        world.toggleCell(outside[i].first, outside[i].second);
    }
    EXPECT_EQ(0u, world.getPopulation());
    EXPECT_TRUE(worldInvariantsHold(world));
}

TEST(World, SetCellChangesOnlyCellsInsideTheGridThatDiffer) {
    World world(Point(30, 30));
    world.setCell(5, 6, true);
    world.setCell(5, 6, true);
    EXPECT_EQ(1u, world.getPopulation());
    EXPECT_TRUE(world.isAlive(5, 6));
    const Box grown = boxOf(world);
    world.setCell(5, 6, false);
    world.setCell(5, 6, false);
    EXPECT_EQ(0u, world.getPopulation());
    EXPECT_FALSE(world.isAlive(5, 6));
    EXPECT_EQ(grown, boxOf(world)); // a death leaves the box
    const Cell outside[] = {Cell(0, 5), Cell(31, 5), Cell(5, 0), Cell(5, 31), Cell(4000000, 2)};
    for (const Cell& cell : outside) {
        world.setCell(cell.first, cell.second, true);
    }
    EXPECT_EQ(0u, world.getPopulation());
    EXPECT_TRUE(worldInvariantsHold(world));
}

TEST(World, SetSizeGivesAnEmptyGridOrLeavesTheWorldWhole) {
    World world(Point(30, 30));
    setAlive(world, pattern(gliderRows, 3, 4));
    const CellSet cells = liveCells(world);
    const Box box = boxOf(world);
    // Sizes whose border does not count in 32 bits are refused at once.
    for (const Point& size : {Point(0xffffffffu, 30), Point(30, 0xfffffffeu)}) {
        EXPECT_FALSE(World::isAddressable(size));
        EXPECT_FALSE(world.setSize(size));
        EXPECT_EQ(Point(30, 30), world.getSize());
        EXPECT_EQ(cells, liveCells(world));
        EXPECT_EQ(5u, world.getPopulation());
        EXPECT_EQ(box, boxOf(world));
    }
    ASSERT_TRUE(world.setSize(Point(41, 26)));
    EXPECT_EQ(Point(41, 26), world.getSize());
    EXPECT_TRUE(liveCells(world).empty());
    EXPECT_EQ(0u, world.getPopulation());
    const Box centre = {20, 13, 20, 13};
    EXPECT_EQ(centre, boxOf(world));
    EXPECT_TRUE(worldInvariantsHold(world));
    setAlive(world, pattern(gliderRows, 39, 24));
    stepAlongsideModel(world, 8); // the new grid's edges hold
}

TEST(World, ClearEmptiesGridAndResetsTheBox) {
    World world(Point(300, 250));
    setAlive(world, pattern(gliderRows, 1, 1));
    world.step();
    world.clear();
    EXPECT_TRUE(liveCells(world).empty());
    EXPECT_EQ(0u, world.getPopulation());
    const Box centre = {150, 125, 150, 125};
    EXPECT_EQ(centre, boxOf(world));
    EXPECT_TRUE(worldInvariantsHold(world));
}

TEST(World, FillRandomMakesOneDrawFewerThanTheCount) {
    // Replays the generator with the seed fillRandom took (the calendar second)
    // to know which cells it drew; retried if the second turned meanwhile.
    for (int attempt = 0; attempt < 5; ++attempt) {
        World world(Point(300, 250));
        const std::time_t before = std::time(0);
        world.fillRandom(2);
        if (std::time(0) != before) {
            continue;
        }
        std::srand(static_cast<unsigned>(before));
        CellSet drawn;
        for (int i = 1; i < 300 * 250 / 2; ++i) {
            const uint32_t y = uint32_t(std::rand()) % 250 + 1;
            const uint32_t x = uint32_t(std::rand()) % 300 + 1;
            drawn.insert(Cell(x, y));
        }
        EXPECT_EQ(drawn, liveCells(world));
        EXPECT_EQ(drawn.size(), world.getPopulation());
        EXPECT_TRUE(worldInvariantsHold(world));
        return;
    }
    FAIL() << "the calendar second kept turning during fillRandom";
}

// The generation count goes up with every step and starts again from 0 with
// every operation that empties or replaces the grid; editing cells keeps it.
TEST(World, CountsGenerationsUntilTheGridIsEmptiedOrReplaced) {
    World world(Point(30, 30));
    std::stringstream text;
    text << worldText(30, 30, pattern(gliderRows, 3, 4));
    const struct {
        const char* name;
        std::function<void()> operation;
        uint32_t generation;
    } steps[] = {
        {"a new world", [] {}, 0},
        {"three steps",
         [&] {
             world.step();
             world.step();
             world.step();
         },
         3},
        {"a cell switched", [&] { world.toggleCell(5, 5); }, 3},
        {"a cell set", [&] { world.setCell(6, 6, true); }, 3},
        {"clear", [&] { world.clear(); }, 0},
        {"a step", [&] { world.step(); }, 1},
        {"a read", [&] { text >> world; }, 0},
        {"two steps",
         [&] {
             world.step();
             world.step();
         },
         2},
        {"a random fill", [&] { world.fillRandom(4); }, 0},
        {"a step", [&] { world.step(); }, 1},
        {"another size", [&] { ASSERT_TRUE(world.setSize(Point(40, 40))); }, 0},
    };
    for (const auto& step : steps) {
        step.operation();
        EXPECT_EQ(step.generation, world.getGeneration()) << step.name;
    }
}

// A copy holds everything the world is: size, cells, population, box and
// count; the one that is copied into keeps nothing of its own, whatever its
// size was, and swapping exchanges it all.
TEST(World, CopiesAndSwapsCarryEverything) {
    World source(Point(41, 26));
    Rule highLife;
    ASSERT_TRUE(Rule::named("HighLife", highLife));
    source.setRule(highLife);
    setAlive(source, pattern(gliderRows, 20, 10));
    source.step();
    source.step();
    const CellSet cells = liveCells(source);
    const Box box = boxOf(source);
    auto same = [&](const World& world) {
        EXPECT_EQ(Point(41, 26), world.getSize());
        EXPECT_EQ(cells, liveCells(world));
        EXPECT_EQ(5u, world.getPopulation());
        EXPECT_EQ(box, boxOf(world));
        EXPECT_EQ(2u, world.getGeneration());
        EXPECT_TRUE(highLife == world.getRule());
        EXPECT_TRUE(worldInvariantsHold(world));
    };
    for (const Point& size : {Point(41, 26), Point(300, 250), Point(25, 25)}) {
        SCOPED_TRACE(size);
        World copy(size);
        setAlive(copy, pattern(std::vector<std::string>(3, "xxx"), 2, 2));
        copy.step();
        ASSERT_TRUE(copy.copyFrom(source));
        same(copy);
    }
    std::unique_ptr<World> made(World::copyOf(source));
    ASSERT_TRUE(made != nullptr);
    same(*made);
    EXPECT_EQ(source.bytes(), made->bytes());

    World other(Point(30, 30));
    other.toggleCell(1, 1);
    other.swap(*made);
    same(other);
    EXPECT_EQ(Point(30, 30), made->getSize());
    EXPECT_EQ(CellSet({Cell(1, 1)}), liveCells(*made));
    EXPECT_TRUE(worldInvariantsHold(*made));
    // The copy is a world of its own: stepping it leaves the source alone.
    other.step();
    EXPECT_EQ(cells, liveCells(source));
}

// The fingerprint stands for the cells alone: after every kind of change it
// is the one read afresh from all the grid's rows, however the world got
// there, and it follows the world through steps computed on the way.
TEST(World, FingerprintFollowsEveryChange) {
    World world(Point(70, 40));
    std::stringstream text;
    text << worldText(70, 40, pattern(gliderRows, 30, 4));
    auto afresh = [&] { return world.getCells().fingerprint(1, world.getSize().y); };
    const struct {
        const char* name;
        std::function<void()> operation;
    } changes[] = {
        {"a new world", [] {}},
        {"a cell switched", [&] { world.toggleCell(5, 5); }},
        {"a cell set", [&] { world.setCell(69, 39, true); }},
        {"a step", [&] { world.step(); }},
        {"a cell cleared", [&] { world.setCell(69, 39, false); }},
        {"two steps",
         [&] {
             world.step();
             world.step();
         }},
        {"a read", [&] { text >> world; }},
        {"a step after the read", [&] { world.step(); }},
        {"a random fill", [&] { world.fillRandom(3); }},
        {"a step after the fill", [&] { world.step(); }},
        {"clear", [&] { world.clear(); }},
        {"another size", [&] { ASSERT_TRUE(world.setSize(Point(33, 129))); }},
        {"a cell in the new size", [&] { world.toggleCell(33, 129); }},
    };
    for (const auto& change : changes) {
        change.operation();
        EXPECT_EQ(afresh(), world.fingerprint()) << change.name;
    }
    // A blinker comes back every two steps, and so does its fingerprint.
    world.clear();
    setAlive(world, pattern({"xxx"}, 10, 10));
    const uint32_t start = world.fingerprint();
    world.step();
    EXPECT_NE(start, world.fingerprint());
    world.step();
    EXPECT_EQ(start, world.fingerprint());
}

// Worlds that differ a little give different fingerprints: a blinker's two
// phases, a glider and the same glider moved by a cell, single cells in
// every column of a row (and so in every bit of every unit, the highest
// bits of each word included) and down a column.
TEST(World, FingerprintsTellNearMissesApart) {
    const Point size(300, 250);
    std::vector<CellSet> grids = {
        pattern({"xxx"}, 150, 100),  pattern({"x", "x", "x"}, 151, 99), pattern(gliderRows, 20, 20),
        pattern(gliderRows, 21, 20), pattern(gliderRows, 20, 21),       CellSet(),
    };
    for (uint32_t x = 1; x <= size.x; ++x) {
        grids.push_back(CellSet({Cell(x, 125)}));
    }
    for (uint32_t y = 1; y <= size.y; ++y) {
        grids.push_back(CellSet({Cell(7, y), Cell(290, y)}));
    }
    std::map<uint32_t, size_t> seen;
    for (size_t i = 0; i < grids.size(); ++i) {
        World world(size);
        setAlive(world, grids[i]);
        const auto found = seen.insert(std::make_pair(world.fingerprint(), i));
        EXPECT_TRUE(found.second) << "grids " << found.first->second << " and " << i
                                  << " share a fingerprint";
    }
}
