// The bit grid: where its cells lie, how it reads them, and its sizes. The
// step itself is checked through World::step (StepTest.cpp).
//
// This file is built once per unit the step can work on (see
// tests/CMakeLists.txt).
#include "world/BitGrid.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Widths that fill one unit, end just past one, and spread over several, for
// 32-, 64- and 128-bit units.
const uint32_t widths[] = {1, 30, 31, 62, 63, 126, 127, 200, 300};

} // namespace

TEST(BitGrid, PutsEveryCellInABitOfItsOwn) {
    for (uint32_t width : widths) {
        SCOPED_TRACE(::testing::Message() << "width " << width);
        BitGrid grid;
        ASSERT_TRUE(grid.allocate(Point(width, 3)));
        for (uint32_t x = 1; x <= width; ++x) {
            grid.setCell(x, 2, true);
            ASSERT_EQ(1u, grid.countLive()) << "column " << x;
            BitRowReader reader(grid, 2, 0);
            for (uint32_t other = 0; other <= width + 1; ++other, reader.next()) {
                ASSERT_EQ(other == x, grid.cell(other, 2)) << "column " << x << ", " << other;
                ASSERT_EQ(other == x, reader.isAlive()) << "column " << x << ", read " << other;
            }
            grid.setCell(x, 2, false);
        }
    }
}

TEST(BitGrid, RefusesTheBorder) {
    BitGrid grid;
    ASSERT_TRUE(grid.allocate(Point(63, 3)));
    const Point border[] = {Point(0, 2), Point(64, 2), Point(1, 0), Point(1, 4), Point(0, 0)};
    for (const Point& cell : border) {
        grid.setCell(cell.x, cell.y, true);
        EXPECT_FALSE(grid.cell(cell.x, cell.y)) << cell.x << "," << cell.y;
    }
    EXPECT_EQ(0u, grid.countLive());
}

TEST(BitGrid, ReadsARowFromAnyColumn) {
    BitGrid grid;
    ASSERT_TRUE(grid.allocate(Point(200, 2)));
    for (uint32_t x = 1; x <= 200; x += 3) {
        grid.setCell(x, 1, true);
    }
    for (uint32_t start = 0; start <= 201; ++start) {
        BitRowReader reader(grid, 1, start);
        for (uint32_t x = start; x <= 201; ++x, reader.next()) {
            ASSERT_EQ(grid.cell(x, 1), reader.isAlive()) << "from " << start << " at " << x;
        }
    }
}

// A span of columns is read from any column, for any length across the
// units, in column order, and only its own row's live cells.
TEST(BitGrid, ReadsTheLiveCellsOfASpanInColumnOrder) {
    for (uint32_t width : widths) {
        SCOPED_TRACE(::testing::Message() << "width " << width);
        BitGrid grid;
        ASSERT_TRUE(grid.allocate(Point(width, 3)));
        for (uint32_t x = 1; x <= width; ++x) {
            grid.setCell(x, 2, x % 3 == 0 || x % 7 == 1);
            grid.setCell(x, 3, x % 2 == 0);
        }
        const uint32_t columns = width + 2;
        for (uint32_t first = 0; first < columns; ++first) {
            const uint32_t counts[] = {0, 1, 2, 31, 33, 64, 65, 127, 129, columns - first};
            for (uint32_t count : counts) {
                if (count > columns - first) {
                    continue;
                }
                std::vector<uint32_t> expected, seen;
                for (uint32_t i = 0; i < count; ++i) {
                    if (grid.cell(first + i, 2)) {
                        expected.push_back(i);
                    }
                }
                const BitSpanReader reader(grid, first, count);
                auto visit = [&seen](uint32_t i) { seen.push_back(i); };
                reader.visitLive(2, visit);
                ASSERT_EQ(expected, seen) << "from " << first << ", " << count << " columns";
                reader.visitLive(1, visit); // an empty row adds nothing
                ASSERT_EQ(expected, seen) << "from " << first << ", " << count << " columns";
                // A word at a time: the same cells, each once, in any order.
                std::vector<uint32_t> fromWords;
                auto visitWord = [&](BitWord bits, uint32_t i) {
                    for (; bits != 0; bits >>= 1, i += reader.stride()) {
                        if ((bits & 1) != 0) {
                            ASSERT_LT(i, count) << "a cell past the span";
                            fromWords.push_back(i);
                        }
                    }
                };
                reader.visitWords(2, visitWord);
                reader.visitWords(1, visitWord);
                std::sort(fromWords.begin(), fromWords.end());
                ASSERT_EQ(expected, fromWords) << "from " << first << ", " << count << " columns";
            }
        }
    }
}

TEST(BitGrid, FindsTheFirstAndLastLiveColumnAndRow) {
    struct Case {
        Point size;
        std::vector<Point> cells;
        CellBox extent;
    } const cases[] = {
        {Point(300, 250), {Point(150, 125)}, {150, 125, 150, 125}},
        {Point(300, 250), {Point(1, 250), Point(300, 1)}, {1, 1, 300, 250}},
        {Point(300, 250), {Point(11, 7), Point(10, 9), Point(12, 8)}, {10, 7, 12, 9}},
        {Point(127, 3), {Point(126, 2), Point(127, 2)}, {126, 2, 127, 2}},
        {Point(2, 2), {Point(2, 1)}, {2, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        BitGrid grid;
        ASSERT_TRUE(grid.allocate(c.size));
        CellBox extent = {0, 0, 0, 0};
        EXPECT_FALSE(grid.liveExtent(extent));
        for (const Point& cell : c.cells) {
            grid.setCell(cell.x, cell.y, true);
        }
        ASSERT_TRUE(grid.liveExtent(extent));
        EXPECT_EQ(c.extent.minX, extent.minX);
        EXPECT_EQ(c.extent.minY, extent.minY);
        EXPECT_EQ(c.extent.maxX, extent.maxX);
        EXPECT_EQ(c.extent.maxY, extent.maxY);
    }
}

TEST(BitGrid, RefusesSizesWithoutRoomAndKeepsWhatItHad) {
    BitGrid grid;
    ASSERT_TRUE(grid.allocate(Point(40, 30)));
    grid.setCell(7, 8, true);
    const uint32_t huge = std::numeric_limits<uint32_t>::max();
    // No cells, or a border past 32 bits.
    const Point refused[] = {Point(0, 5), Point(5, 0), Point(huge - 1, 5), Point(5, huge)};
    for (const Point& size : refused) {
        EXPECT_FALSE(BitGrid::isAddressable(size)) << size.x << "x" << size.y;
        EXPECT_FALSE(grid.allocate(size)) << size.x << "x" << size.y;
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

// Blocks of 2^shift x 2^shift cells live when any of their cells does, for
// any first column (blocks that cross from a row's last unit to its first),
// blocks that reach past the grid's last column or row, and narrow grids
// whose row is a single unit; where a row's units are whole blocks, a
// word of blocks at a time too.
TEST(BitGrid, ReadsBlocksAsLiveWhenAnyCellOfThemLives) {
    // 510: rows of four units on every build, read a word at a time.
    std::vector<uint32_t> blockWidths(std::begin(widths), std::end(widths));
    blockWidths.push_back(510);
    for (uint32_t width : blockWidths) {
        for (uint32_t shift = 1; shift <= 4; ++shift) {
            SCOPED_TRACE(::testing::Message() << "width " << width << ", shift " << shift);
            const uint32_t height = 9;
            BitGrid grid;
            ASSERT_TRUE(grid.allocate(Point(width, height)));
            // Sparse cells, so that many blocks are dead and a lone cell in
            // any place of a block shows.
            for (uint32_t y = 1; y <= height; ++y) {
                for (uint32_t x = 1; x <= width; ++x) {
                    grid.setCell(x, y, (x * 7 + y * 13) % 23 == 0);
                }
            }
            const uint32_t block = 1u << shift;
            std::vector<BitWord> scratch(BitBlockReader::scratchWords(grid));
            for (uint32_t first = 0; first <= width; ++first) {
                const uint32_t count = (width + 1 - first) / block + 1; // first columns to W + 1
                const BitBlockReader reader(grid, first, count, shift, scratch.data());
                for (uint32_t top = 0; top <= height + 1; top += 3) {
                    const uint32_t rows = std::min(block, height + 2 - top);
                    std::vector<uint32_t> expected, seen;
                    for (uint32_t i = 0; i < count; ++i) {
                        bool live = false;
                        for (uint32_t y = top; y < top + rows; ++y) {
                            for (uint32_t x = first + i * block;
                                 x < first + (i + 1) * block && x <= width + 1; ++x) {
                                live = live || grid.cell(x, y);
                            }
                        }
                        if (live) {
                            expected.push_back(i);
                        }
                    }
                    auto visit = [&seen](uint32_t i) { seen.push_back(i); };
                    reader.visitLive(top, rows, visit);
                    ASSERT_EQ(expected, seen) << "from column " << first << ", row " << top;
                    if (!reader.visitsWords()) {
                        continue;
                    }
                    // A word at a time: the same blocks, each once, in any order.
                    std::vector<uint32_t> fromWords;
                    auto visitWord = [&](BitWord bits, uint32_t i) {
                        for (; bits != 0; bits >>= 1, i += reader.stride()) {
                            if ((bits & 1) != 0) {
                                ASSERT_LT(i, count) << "a block past the span";
                                fromWords.push_back(i);
                            }
                        }
                    };
                    reader.visitWords(top, rows, visitWord);
                    std::sort(fromWords.begin(), fromWords.end());
                    ASSERT_EQ(expected, fromWords) << "from column " << first << ", row " << top;
                }
            }
        }
    }
}
