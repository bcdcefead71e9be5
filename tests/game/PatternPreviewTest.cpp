// The Patterns page's preview drawn against a reference that works pixel by
// pixel (which cells a pixel shows), and the period and speed it tells.
#include "game/PatternPreview.h"

#include "game/TextWrap.h"
#include "patterns/Pattern.h"
#include "support/RandomSoup.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

const int boxWidth = layout::previewBoxWidth;
const int boxHeight = layout::previewBoxHeight;

void fillPattern(Pattern& pattern, uint32_t width, uint32_t height, const CellSet& cells) {
    pattern.setSize(Point(width, height));
    for (const Cell& cell : cells) {
        ASSERT_TRUE(pattern.addCell(cell.first, cell.second));
    }
    pattern.finishCells();
}

// What pixel (x, y) of the box shows, worked out from the pixel: the cell
// under it when whole pixels a cell fit (the gap column and row of a cell of
// 4 pixels or more showing nothing), else whether any cell of its block
// lives, the block the fewest cells a side that fit.
std::vector<unsigned char> reference(const Pattern& pattern) {
    std::vector<unsigned char> pixels(boxWidth * boxHeight, 0);
    const uint32_t w = pattern.getSize().x, h = pattern.getSize().y;
    if (w == 0 || h == 0) {
        return pixels;
    }
    if (w <= uint32_t(boxWidth) && h <= uint32_t(boxHeight)) {
        const uint32_t cell = std::min<uint32_t>({boxWidth / w, boxHeight / h, previewMaxCell});
        const int left = int(boxWidth - w * cell) / 2, top = int(boxHeight - h * cell) / 2;
        for (int y = 0; y < boxHeight; ++y) {
            for (int x = 0; x < boxWidth; ++x) {
                const int dx = x - left, dy = y - top;
                if (dx < 0 || dy < 0 || dx >= int(w * cell) || dy >= int(h * cell)) {
                    continue;
                }
                const bool gap = cell >= 4 && (dx % cell == cell - 1 || dy % cell == cell - 1);
                pixels[y * boxWidth + x] = !gap && pattern.isAlive(dx / cell, dy / cell);
            }
        }
        return pixels;
    }
    uint32_t block = 1;
    while ((w + block - 1) / block > uint32_t(boxWidth) ||
           (h + block - 1) / block > uint32_t(boxHeight)) {
        ++block;
    }
    const int left = (boxWidth - int((w + block - 1) / block)) / 2;
    const int top = (boxHeight - int((h + block - 1) / block)) / 2;
    for (int y = 0; y < boxHeight; ++y) {
        for (int x = 0; x < boxWidth; ++x) {
            bool any = false;
            for (uint32_t j = 0; j < block && !any; ++j) {
                for (uint32_t i = 0; i < block && !any; ++i) {
                    const int cx = (x - left) * int(block) + int(i);
                    const int cy = (y - top) * int(block) + int(j);
                    any = cx >= 0 && cy >= 0 && pattern.isAlive(uint32_t(cx), uint32_t(cy));
                }
            }
            pixels[y * boxWidth + x] = any;
        }
    }
    return pixels;
}

std::vector<unsigned char> drawn(const Pattern& pattern) {
    // A pitch wider than the box, its margins marked, shows a write outside.
    const int pitch = boxWidth + 5;
    std::vector<unsigned char> bytes(pitch * boxHeight, 7);
    drawPreviewCells(pattern, bytes.data(), pitch, boxWidth, boxHeight);
    std::vector<unsigned char> pixels;
    for (int y = 0; y < boxHeight; ++y) {
        for (int x = 0; x < pitch; ++x) {
            if (x < boxWidth) {
                pixels.push_back(bytes[y * pitch + x]);
            } else {
                EXPECT_EQ(bytes[y * pitch + x], 7) << "written beyond the box at row " << y;
            }
        }
    }
    return pixels;
}

} // namespace

TEST(PatternPreview, DrawsPatternsOfEverySizeAsTheReferenceDoes) {
    std::mt19937 random(5);
    struct Case {
        const char* name;
        uint32_t width, height;
        CellSet cells;
    } cases[] = {
        {"a glider, 8 pixels a cell", 3, 3, {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {"a row of 40, 3 pixels a cell", 40, 1, soup(random, 50, 0, 0, 40, 1)},
        {"a gun's size, 3 pixels a cell", 36, 9, soup(random, 30, 0, 0, 36, 9)},
        {"the whole world, 3 cells a pixel", 300, 250, soup(random, 20, 0, 0, 300, 250)},
        {"a long thin line, 16 cells a pixel", 2000, 5, soup(random, 5, 0, 0, 2000, 5)},
        {"a sparse large box, its corners", 1000, 700, {{0, 0}, {999, 0}, {0, 699}, {999, 699}}},
        {"no live cell", 20, 20, {}},
        {"nothing at all", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern pattern;
        fillPattern(pattern, c.width, c.height, c.cells);
        const std::vector<unsigned char> pixels = drawn(pattern);
        EXPECT_EQ(pixels, reference(pattern));
        const bool any = std::count(pixels.begin(), pixels.end(), 1) > 0;
        EXPECT_EQ(any, !c.cells.empty());
    }
    // Where the glider stands, in numbers: 8 pixels a cell less the gap,
    // centred; its top cell (1, 0) from pixel (52 + 8, 36).
    Pattern glider;
    fillPattern(glider, 3, 3, {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}});
    const std::vector<unsigned char> pixels = drawn(glider);
    EXPECT_EQ(pixels[36 * boxWidth + 60], 1);
    EXPECT_EQ(pixels[42 * boxWidth + 66], 1);
    EXPECT_EQ(pixels[43 * boxWidth + 60], 0) << "the gap row";
    EXPECT_EQ(pixels[36 * boxWidth + 52], 0) << "(0, 0) is dead";
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 1), 5 * 7 * 7);
}

TEST(PatternPreview, PeriodAndSpeedComeFromTheirCommentLines) {
    const struct {
        std::vector<std::string> comments;
        const char* shown;
    } cases[] = {
        {{"Period 15"}, "P15"},
        {{"A spaceship", "Period 4", "Speed c/4 diagonal"}, "P4 c/4 diagonal"},
        {{"Speed 2c/5"}, "2c/5"},
        {{"Period 2", "Period 3"}, "P2"},
        {{"Periodic", "Period", "No speed given"}, ""},
    };
    for (const auto& c : cases) {
        Pattern pattern;
        for (const std::string& comment : c.comments) {
            ASSERT_TRUE(pattern.addComment(Pattern::DESCRIPTION, comment.data(), comment.size()));
        }
        EXPECT_EQ(periodAndSpeed(pattern), c.shown);
    }
    Pattern byAuthor; // an author line is no period
    ASSERT_TRUE(byAuthor.addComment(Pattern::AUTHOR, "Period 9", 8));
    EXPECT_EQ(periodAndSpeed(byAuthor), "");
}
