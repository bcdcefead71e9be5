// World::step against the cell-by-cell reference, generation by generation:
// every cell with the border, no bit set past it, the population and the box
// must come out the same. The worlds reach the places where a step over whole
// units of bits can go wrong: rows whose width is no multiple of the unit,
// the first and last unit of a row (whose neighbours are shifted), the units
// holding the border columns, bands of rows and what crosses between them,
// and live cells on the border.
//
// This file is built once per unit the step can work on (see
// tests/CMakeLists.txt).
#include "support/RandomSoup.h"
#include "support/ReferenceWorld.h"
#include "support/WorldChecks.h"

#include <random>
#include <string>
#include <vector>

using namespace lifetest;

namespace {

::testing::AssertionResult sameAsReference(const World& world, const ReferenceWorld& reference) {
    const Point size = world.getSize();
    for (uint32_t y = 0; y <= size.y + 1; ++y) {
        for (uint32_t x = 0; x <= size.x + 1; ++x) {
            if (world.isAlive(x, y) != (reference.row(y)[x] != 0)) {
                return ::testing::AssertionFailure()
                       << "cell (" << x << "," << y << ") is " << world.isAlive(x, y)
                       << ", reference " << int(reference.row(y)[x]);
            }
        }
    }
    const Box box = boxOf(world);
    const Box expected = {reference.getMinX(), reference.getMinY(), reference.getMaxX(),
                          reference.getMaxY()};
    if (!(box == expected)) {
        return ::testing::AssertionFailure() << "box " << box << ", reference " << expected;
    }
    if (world.getPopulation() != reference.getPopulation()) {
        return ::testing::AssertionFailure() << "population " << world.getPopulation()
                                             << ", reference " << reference.getPopulation();
    }
    return ::testing::AssertionSuccess();
}

// Steps the world and a reference copy of it side by side. Where `watched`,
// the fingerprint is asked for after every step, so that the step computes
// it on the way: it must be the one read afresh from every row of the grid.
void stepAlongsideReference(World& world, int generations, bool watched = false) {
    ReferenceWorld reference(world);
    for (int g = 1; g <= generations; ++g) {
        world.step();
        reference.step();
        ASSERT_TRUE(sameAsReference(world, reference)) << "generation " << g;
        ASSERT_TRUE(worldInvariantsHold(world)) << "generation " << g;
        if (watched) {
            ASSERT_EQ(world.getCells().fingerprint(1, world.getSize().y), world.fingerprint())
                << "generation " << g;
        }
    }
}

// The named rules, and rules only the table of outcomes runs: births on no
// neighbours (with and without survival on eight), on one, and odd masks.
std::vector<Rule> rulesToStep() {
    std::vector<Rule> rules;
    for (size_t i = 0; i < Rule::namedCount(); ++i) {
        rules.push_back(Rule::namedAt(i));
    }
    const char* const others[] = {"B0/S8", "B0123478/S01234678", "B1/S1", "B45678/S2345", "B/S"};
    for (const char* text : others) {
        Rule rule;
        EXPECT_EQ(Rule::RULE_OK, Rule::parse(text, rule)) << text;
        rules.push_back(rule);
    }
    return rules;
}

std::string ruleText(const Rule& rule) {
    char text[Rule::textSize];
    rule.write(text);
    return text;
}

} // namespace

TEST(Step, FollowsTheReferenceOnSoupsFillingTheGrid) {
    // Rows of W + 2 bits one below, at and above whole numbers of 32-, 64- and
    // 128-bit units, the smallest sizes, heights around the step's bands of
    // 128 rows, and the game's own size.
    std::vector<Point> sizes;
    for (uint32_t width = 2; width <= 20; ++width) {
        sizes.push_back(Point(width, 9));
    }
    const uint32_t wide[] = {30, 31, 32,  33,  34,  35,  62,  63,  64,  65,  66,  94,
                             95, 96, 126, 127, 128, 129, 130, 190, 191, 254, 255, 256};
    for (size_t i = 0; i < sizeof wide / sizeof wide[0]; ++i) {
        sizes.push_back(Point(wide[i], 11));
    }
    const Point odd[] = {Point(2, 2),     Point(3, 40),   Point(25, 25),  Point(31, 27),
                         Point(40, 127),  Point(40, 128), Point(33, 129), Point(70, 257),
                         Point(33, 1000), Point(300, 250)};
    sizes.insert(sizes.end(), odd, odd + sizeof odd / sizeof odd[0]);

    const int percents[] = {10, 35, 50, 80};
    std::mt19937 random(20240601);
    for (size_t i = 0; i < sizes.size(); ++i) {
        for (size_t p = 0; p < sizeof percents / sizeof percents[0]; ++p) {
            SCOPED_TRACE(::testing::Message()
                         << sizes[i].x << "x" << sizes[i].y << " at " << percents[p] << "%");
            World world(sizes[i]);
            setAlive(world, soup(random, percents[p], 1, 1, sizes[i].x, sizes[i].y));
            stepAlongsideReference(world, sizes[i].x * sizes[i].y > 20000 ? 40 : 60);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(Step, FollowsTheReferenceWhileTheBoxGrowsFromEveryOffset) {
    // A patch of soup whose box starts at each column of a stretch wider than
    // a row's units, and flush against the right and bottom edges.
    const uint32_t width = 100, height = 40, patchWidth = 13, patchHeight = 7;
    std::mt19937 random(7);
    for (uint32_t left = 1; left <= 36; ++left) {
        for (int percent = 30; percent <= 60; percent += 30) {
            SCOPED_TRACE(::testing::Message()
                         << "patch at column " << left << ", " << percent << "%");
            World world(Point(width, height));
            setAlive(world, soup(random, percent, left, 5 + left % 3, patchWidth, patchHeight));
            stepAlongsideReference(world, 40);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
    const uint32_t lefts[] = {width - patchWidth - 1, width - patchWidth + 1};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(::testing::Message() << "patch against the far edges at " << lefts[i]);
        World world(Point(width, height));
        setAlive(world,
                 soup(random, 50, lefts[i], height - patchHeight + 1, patchWidth, patchHeight));
        stepAlongsideReference(world, 40);
    }
}

TEST(Step, FollowsTheReferenceAsGlidersCrashIntoEveryEdgeAndCorner) {
    struct Heading {
        const char* name;
        const char* rows[3];
        int dx, dy;
    } const headings[] = {
        {"south-east", {".x.", "..x", "xxx"}, 1, 1},
        {"south-west", {".x.", "x..", "xxx"}, -1, 1},
        {"north-east", {"xxx", "..x", ".x."}, 1, -1},
        {"north-west", {"xxx", "x..", ".x."}, -1, -1},
    };
    const Point sizes[] = {Point(47, 41), Point(25, 25), Point(130, 41)};
    for (size_t s = 0; s < sizeof sizes / sizeof sizes[0]; ++s) {
        const uint32_t width = sizes[s].x, height = sizes[s].y;
        for (size_t h = 0; h < 4; ++h) {
            const Heading& heading = headings[h];
            // Near the corner it heads for, and half-way along each edge it
            // heads for; the glider is 3 cells wide and starts 8 cells away.
            const uint32_t nearX = heading.dx > 0 ? width - 10 : 8;
            const uint32_t nearY = heading.dy > 0 ? height - 10 : 8;
            const Point starts[] = {Point(nearX, nearY), Point(nearX, height / 2 - 1),
                                    Point(width / 2 - 1, nearY)};
            for (size_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(::testing::Message()
                             << width << "x" << height << ", glider " << heading.name << " from ("
                             << starts[i].x << "," << starts[i].y << ")");
                World world(sizes[s]);
                setAlive(world, pattern(std::vector<std::string>(heading.rows, heading.rows + 3),
                                        starts[i].x, starts[i].y));
                stepAlongsideReference(world, 80);
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

TEST(Step, FollowsTheReferenceForCellsAndLinesOnTheBorder) {
    // Lines of 1 to 4 cells across and down, in the first, middle and last
    // row or column and starting at the first, middle and last place there:
    // lying along each edge, standing on it, and in the corners.
    const Point sizes[] = {Point(25, 25), Point(33, 20), Point(67, 5), Point(3, 40), Point(2, 2)};
    for (size_t s = 0; s < sizeof sizes / sizeof sizes[0]; ++s) {
        const uint32_t width = sizes[s].x, height = sizes[s].y;
        for (uint32_t length = 1; length <= 4; ++length) {
            for (int vertical = 0; vertical <= 1; ++vertical) {
                const uint32_t along = vertical ? height : width; // extent the line runs in
                const uint32_t across = vertical ? width : height;
                if (length > along) {
                    continue;
                }
                const uint32_t edges[] = {1, (across + 1) / 2, across};
                const uint32_t offsets[] = {1, (along - length) / 2 + 1, along - length + 1};
                for (size_t e = 0; e < 3; ++e) {
                    for (size_t o = 0; o < 3; ++o) {
                        CellSet line;
                        for (uint32_t k = 0; k < length; ++k) {
                            line.insert(vertical ? Cell(edges[e], offsets[o] + k)
                                                 : Cell(offsets[o] + k, edges[e]));
                        }
                        SCOPED_TRACE(::testing::Message()
                                     << width << "x" << height << ", " << length << " cells "
                                     << (vertical ? "down" : "across") << " from ("
                                     << line.begin()->first << "," << line.begin()->second << ")");
                        World world(sizes[s]);
                        setAlive(world, line);
                        stepAlongsideReference(world, 8);
                        if (HasFatalFailure()) {
                            return;
                        }
                    }
                }
            }
        }
    }
}

TEST(Step, FollowsTheReferenceForColumnsAliveInHundredsOfRows) {
    // A line down the whole grid keeps its middle alive and grows neighbours
    // along it: hundreds of live cells in one column, through several bands.
    const uint32_t columns[] = {1, 8, 17, 24, 40};
    for (size_t i = 0; i < sizeof columns / sizeof columns[0]; ++i) {
        SCOPED_TRACE(::testing::Message() << "line down column " << columns[i]);
        World world(Point(40, 700));
        CellSet line;
        for (uint32_t y = 1; y <= 700; ++y) {
            line.insert(Cell(columns[i], y));
        }
        setAlive(world, line);
        stepAlongsideReference(world, 6);
    }
}

TEST(Step, EveryRuleFollowsTheReferenceOnSoupsEdgesAndCorners) {
    // Soups filling the grid (so every edge and corner is reached), and
    // patches in each corner, at widths around whole units and across bands.
    const Point sizes[] = {Point(2, 2),    Point(9, 7),    Point(31, 12),  Point(33, 20),
                           Point(64, 9),   Point(66, 11),  Point(127, 10), Point(130, 9),
                           Point(40, 260), Point(300, 250)};
    const std::vector<Rule> rules = rulesToStep();
    std::mt19937 random(5);
    for (const Rule& rule : rules) {
        for (const Point& size : sizes) {
            for (int percent : {20, 50}) {
                SCOPED_TRACE(::testing::Message() << ruleText(rule) << ", " << size.x << "x"
                                                  << size.y << " at " << percent << "%");
                World world(size);
                world.setRule(rule);
                setAlive(world, soup(random, percent, 1, 1, size.x, size.y));
                stepAlongsideReference(world, size.x * size.y > 20000 ? 8 : 24, percent == 50);
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
        const uint32_t width = 70, height = 30, patch = 5;
        const Point corners[] = {Point(1, 1), Point(width - patch + 1, 1),
                                 Point(1, height - patch + 1),
                                 Point(width - patch + 1, height - patch + 1)};
        for (const Point& corner : corners) {
            SCOPED_TRACE(::testing::Message()
                         << ruleText(rule) << ", patch at (" << corner.x << "," << corner.y << ")");
            World world(Point(width, height));
            world.setRule(rule);
            setAlive(world, soup(random, 60, corner.x, corner.y, patch, patch));
            stepAlongsideReference(world, 30);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(Step, FollowsTheReferenceOverALongRun) {
    // A soup left to burn down: the box grows to the edges, the population
    // falls, still lifes and oscillators are left.
    std::mt19937 random(11);
    World world(Point(131, 140));
    setAlive(world, soup(random, 45, 30, 30, 60, 70));
    stepAlongsideReference(world, 600, true);
}

TEST(Step, OnATorusFollowsTheReferenceOnSoupsAndEveryRule) {
    // Soups filling the grid, so that every edge and corner wraps, at widths
    // around whole units and heights across the step's bands; every rule,
    // births on no neighbours included.
    const Point sizes[] = {Point(2, 2),    Point(3, 5),    Point(9, 7),   Point(30, 11),
                           Point(31, 12),  Point(33, 20),  Point(62, 9),  Point(64, 9),
                           Point(66, 11),  Point(127, 10), Point(130, 9), Point(40, 260),
                           Point(300, 250)};
    const std::vector<Rule> rules = rulesToStep();
    std::mt19937 random(13);
    for (const Rule& rule : rules) {
        for (const Point& size : sizes) {
            SCOPED_TRACE(::testing::Message()
                         << ruleText(rule) << ", torus " << size.x << "x" << size.y);
            World world(size);
            world.setRule(rule);
            world.setTopology(TOPOLOGY_TORUS);
            setAlive(world, soup(random, 40, 1, 1, size.x, size.y));
            stepAlongsideReference(world, size.x * size.y > 20000 ? 8 : 24, rule.isConway());
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(Step, OnATorusFollowsTheReferenceForPatchesReachingEachEdgeAndCorner) {
    // A patch of soup against each edge and in each corner, whose box widens
    // to the whole axis only when it reaches the edge.
    const uint32_t width = 70, height = 30, patch = 6;
    const Point corners[] = {Point(1, 1),
                             Point(width - patch + 1, 1),
                             Point(1, height - patch + 1),
                             Point(width - patch + 1, height - patch + 1),
                             Point(30, 1),
                             Point(30, height - patch + 1),
                             Point(1, 12),
                             Point(width - patch + 1, 12),
                             Point(2, 2)};
    std::mt19937 random(17);
    for (const Point& corner : corners) {
        SCOPED_TRACE(::testing::Message() << "patch at (" << corner.x << "," << corner.y << ")");
        World world(Point(width, height));
        world.setTopology(TOPOLOGY_TORUS);
        setAlive(world, soup(random, 55, corner.x, corner.y, patch, patch));
        stepAlongsideReference(world, 60);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(Step, OnATorusAGliderCrossesEachEdgeAndCornerAndComesBackWhole) {
    // A glider moves one cell diagonally every 4 generations: on a square
    // torus of side n it is back where it began after 4n, having crossed
    // two edges (or a corner, where it starts beside one) on the way.
    struct Heading {
        const char* name;
        const char* rows[3];
    } const headings[] = {
        {"south-east", {".x.", "..x", "xxx"}},
        {"south-west", {".x.", "x..", "xxx"}},
        {"north-east", {"xxx", "..x", ".x."}},
        {"north-west", {"xxx", "x..", ".x."}},
    };
    const uint32_t sides[] = {25, 33, 66};
    for (uint32_t side : sides) {
        const Point starts[] = {Point(1, 1), Point(side - 2, side - 2), Point(side / 2, 1),
                                Point(1, side / 2), Point(side - 1, side / 2)};
        for (const Heading& heading : headings) {
            for (const Point& start : starts) {
                SCOPED_TRACE(::testing::Message()
                             << "torus " << side << "x" << side << ", glider " << heading.name
                             << " from (" << start.x << "," << start.y << ")");
                World world(Point(side, side));
                world.setTopology(TOPOLOGY_TORUS);
                // A glider placed across the edge where it starts there.
                CellSet cells;
                const CellSet shape =
                    pattern(std::vector<std::string>(heading.rows, heading.rows + 3), 0, 0);
                for (const Cell& cell : shape) {
                    cells.insert(Cell((start.x - 1 + cell.first) % side + 1,
                                      (start.y - 1 + cell.second) % side + 1));
                }
                setAlive(world, cells);
                stepAlongsideReference(world, 4 * static_cast<int>(side));
                if (HasFatalFailure()) {
                    return;
                }
                EXPECT_EQ(cells, liveCells(world));
            }
        }
    }
}
