// The bit grid: where its cells lie, and BitGrid::step against the
// cell-by-cell reference, generation by generation: every cell with the
// border, no bit set outside the grid, the population and the box must come
// out the same. The worlds reach the places where a step over whole units of
// bits can go wrong: the first and last unit of a row (whose neighbours are
// shifted), the units holding the border columns, rows of one unit, bands of
// rows and what crosses between them, and live cells on the border.
//
// This file is built once per unit the step can work on (see
// tests/CMakeLists.txt).
#include "support/BitCopy.h"
#include "support/RandomCells.h"
#include "support/ReferenceWorld.h"
#include "support/WorldChecks.h"

#include <limits>
#include <string>
#include <vector>

using namespace lifetest;

namespace {

// The cell a bit of a row stands for: its column, or a column past W + 1
// where the bit lies beyond the row's end.
uint32_t columnOfBit(const BitGrid& grid, size_t word, unsigned bit) {
    const size_t unit = word / BitGrid::unitWords;
    const size_t bitInUnit = (word % BitGrid::unitWords) * BitGrid::wordBits + bit;
    return static_cast<uint32_t>(bitInUnit * grid.rowUnits() + unit);
}

::testing::AssertionResult sameAsReference(const BitGrid& grid, uint32_t population,
                                           const CellBox& box, const ReferenceWorld& reference) {
    const Point size = grid.getSize();
    for (uint32_t y = 0; y <= size.y + 1; ++y) {
        for (uint32_t x = 0; x <= size.x + 1; ++x) {
            if (grid.cell(x, y) != (reference.row(y)[x] != 0)) {
                return ::testing::AssertionFailure()
                       << "cell (" << x << "," << y << ") is " << grid.cell(x, y) << ", reference "
                       << int(reference.row(y)[x]);
            }
        }
        const size_t words = grid.rowUnits() * BitGrid::unitWords;
        for (size_t w = 0; w < words; ++w) {
            for (unsigned bit = 0; bit < BitGrid::wordBits; ++bit) {
                const uint32_t x = columnOfBit(grid, w, bit);
                if (x > size.x + 1 && ((grid.row(y)[w] >> bit) & 1) != 0) {
                    return ::testing::AssertionFailure() << "bit of column " << x << " in row " << y
                                                         << " is set, past the border";
                }
            }
        }
    }
    const Box got = {box.minX, box.minY, box.maxX, box.maxY};
    const Box expected = {reference.getMinX(), reference.getMinY(), reference.getMaxX(),
                          reference.getMaxY()};
    if (!(got == expected)) {
        return ::testing::AssertionFailure() << "box " << got << ", reference " << expected;
    }
    if (population != reference.getPopulation() || grid.countLive() != population) {
        return ::testing::AssertionFailure()
               << "population " << population << " (" << grid.countLive() << " counted), reference "
               << reference.getPopulation();
    }
    return ::testing::AssertionSuccess();
}

// Steps a bit copy of the world and a reference copy side by side.
void stepAlongsideReference(const World& world, int generations) {
    ReferenceWorld reference(world);
    BitGrid grid;
    CellBox box;
    ASSERT_TRUE(copyIntoBits(world, grid, box));
    for (int g = 1; g <= generations; ++g) {
        const uint32_t population = grid.step(box);
        reference.step();
        ASSERT_TRUE(sameAsReference(grid, population, box, reference)) << "generation " << g;
    }
}

// Steps a world of `size` with `cells` alive alongside the reference.
void stepCellsAlongsideReference(const Point& size, const CellSet& cells, int generations) {
    World world(size);
    setAlive(world, cells);
    stepAlongsideReference(world, generations);
}

} // namespace

TEST(BitGrid, PutsEveryCellInItsOwnBit) {
    // Widths that fill one unit, end just past one, and spread over several.
    const uint32_t widths[] = {1, 30, 31, 62, 63, 126, 127, 200, 300};
    for (size_t i = 0; i < sizeof widths / sizeof widths[0]; ++i) {
        SCOPED_TRACE(::testing::Message() << "width " << widths[i]);
        BitGrid grid;
        ASSERT_TRUE(grid.allocate(Point(widths[i], 3)));
        for (uint32_t x = 1; x <= widths[i]; ++x) {
            grid.setCell(x, 2, true);
            ASSERT_EQ(1u, grid.countLive()) << "column " << x;
            for (uint32_t other = 0; other <= widths[i] + 1; ++other) {
                ASSERT_EQ(other == x, grid.cell(other, 2)) << "column " << x << ", " << other;
            }
            grid.setCell(x, 2, false);
        }
        // The border is refused.
        grid.setCell(0, 2, true);
        grid.setCell(widths[i] + 1, 2, true);
        grid.setCell(1, 0, true);
        grid.setCell(1, 4, true);
        EXPECT_EQ(0u, grid.countLive());
        EXPECT_FALSE(grid.cell(0, 2) || grid.cell(widths[i] + 1, 2) || grid.cell(1, 0) ||
                     grid.cell(1, 4));
    }
}

TEST(BitGrid, RefusesSizesWithoutRoomAndKeepsWhatItHad) {
    BitGrid grid;
    ASSERT_TRUE(grid.allocate(Point(40, 30)));
    grid.setCell(7, 8, true);
    const uint32_t huge = std::numeric_limits<uint32_t>::max();
    const Point refused[] = {Point(0, 5), Point(5, 0), Point(huge, 5), Point(5, huge - 1),
                             Point(huge - 2, huge - 2)};
    for (size_t i = 0; i < sizeof refused / sizeof refused[0]; ++i) {
        EXPECT_FALSE(grid.allocate(refused[i])) << refused[i].x << "x" << refused[i].y;
    }
    EXPECT_EQ(Point(40, 30), grid.getSize());
    EXPECT_TRUE(grid.cell(7, 8));
    EXPECT_EQ(1u, grid.countLive());

    BitGrid other;
    grid.swap(other);
    EXPECT_EQ(Point(0, 0), grid.getSize());
    EXPECT_EQ(Point(40, 30), other.getSize());
    EXPECT_TRUE(other.cell(7, 8));
    other.clear();
    EXPECT_EQ(0u, other.countLive());
}

TEST(BitStep, FollowsTheReferenceOnSoupsFillingTheGrid) {
    // Rows of W + 2 bits one below, at and one above a whole number of 32-,
    // 64- and 128-bit units, single units, the game's own size, and heights
    // around the step's bands of 128 rows.
    std::vector<Point> sizes;
    const uint32_t widths[] = {2,  3,  29,  30,  31,  32,  61,  62,  63,  94, 95,
                               96, 97, 125, 126, 127, 190, 191, 254, 255, 256};
    for (size_t i = 0; i < sizeof widths / sizeof widths[0]; ++i) {
        sizes.push_back(Point(widths[i], 9));
    }
    const Point tall[] = {Point(2, 2),    Point(25, 25),  Point(40, 127), Point(40, 128),
                          Point(33, 129), Point(70, 257), Point(300, 250)};
    sizes.insert(sizes.end(), tall, tall + sizeof tall / sizeof tall[0]);

    const int percents[] = {10, 35, 50, 80};
    std::mt19937 random(20240601);
    for (size_t i = 0; i < sizes.size(); ++i) {
        for (size_t p = 0; p < sizeof percents / sizeof percents[0]; ++p) {
            SCOPED_TRACE(::testing::Message()
                         << sizes[i].x << "x" << sizes[i].y << " at " << percents[p] << "%");
            stepCellsAlongsideReference(sizes[i],
                                        soup(random, percents[p], 1, 1, sizes[i].x, sizes[i].y),
                                        sizes[i].x * sizes[i].y > 20000 ? 40 : 60);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(BitStep, FollowsTheReferenceWhileTheBoxGrowsAcrossUnitsAndBands) {
    // A patch of soup starting at each column of a stretch wider than a unit
    // column of the grid, with its rows across a band's last row, and flush
    // against each edge.
    const Point size(300, 140);
    const uint32_t patchWidth = 13, patchHeight = 9;
    std::mt19937 random(7);
    for (uint32_t left = 1; left <= 12; ++left) {
        SCOPED_TRACE(::testing::Message() << "patch at column " << left);
        stepCellsAlongsideReference(size, soup(random, 40, left, 124, patchWidth, patchHeight), 30);
        if (HasFatalFailure()) {
            return;
        }
    }
    const Point corners[] = {Point(size.x - patchWidth + 1, 1), Point(1, size.y - patchHeight + 1),
                             Point(size.x - patchWidth + 1, size.y - patchHeight + 1)};
    for (size_t i = 0; i < sizeof corners / sizeof corners[0]; ++i) {
        SCOPED_TRACE(::testing::Message()
                     << "patch at (" << corners[i].x << "," << corners[i].y << ")");
        stepCellsAlongsideReference(
            size, soup(random, 50, corners[i].x, corners[i].y, patchWidth, patchHeight), 40);
    }
}

TEST(BitStep, FollowsTheReferenceAsGlidersCrashIntoEveryEdgeAndCorner) {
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
    // One unit to a row, and several.
    const Point sizes[] = {Point(25, 25), Point(130, 41)};
    for (size_t s = 0; s < 2; ++s) {
        const uint32_t width = sizes[s].x, height = sizes[s].y;
        for (size_t h = 0; h < 4; ++h) {
            const Heading& heading = headings[h];
            const uint32_t nearX = heading.dx > 0 ? width - 10 : 8;
            const uint32_t nearY = heading.dy > 0 ? height - 10 : 8;
            const Point starts[] = {Point(nearX, nearY), Point(nearX, height / 2 - 1),
                                    Point(width / 2 - 1, nearY)};
            for (size_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(::testing::Message()
                             << width << "x" << height << ", glider " << heading.name << " from ("
                             << starts[i].x << "," << starts[i].y << ")");
                stepCellsAlongsideReference(
                    sizes[s],
                    pattern(std::vector<std::string>(heading.rows, heading.rows + 3), starts[i].x,
                            starts[i].y),
                    80);
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

TEST(BitStep, FollowsTheReferenceForLinesOnTheBorder) {
    // Lines of 1 to 3 cells across and down, in the first, middle and last
    // row or column and starting at the first, middle and last place there.
    const Point sizes[] = {Point(25, 25), Point(62, 5), Point(126, 20), Point(3, 40), Point(2, 2)};
    for (size_t s = 0; s < sizeof sizes / sizeof sizes[0]; ++s) {
        const uint32_t width = sizes[s].x, height = sizes[s].y;
        for (uint32_t length = 1; length <= 3; ++length) {
            for (int vertical = 0; vertical <= 1; ++vertical) {
                const uint32_t along = vertical ? height : width;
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
                        stepCellsAlongsideReference(sizes[s], line, 8);
                        if (HasFatalFailure()) {
                            return;
                        }
                    }
                }
            }
        }
    }
}

TEST(BitStep, FollowsTheReferenceOverALongRun) {
    // A soup left to burn down: the box grows to the edges, the population
    // falls, still lifes and oscillators are left.
    std::mt19937 random(11);
    stepCellsAlongsideReference(Point(131, 140), soup(random, 45, 30, 30, 60, 70), 600);
}
