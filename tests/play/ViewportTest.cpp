// The viewport: its layout at each cell size, the cursor, scrolling and zoom
// at the margins and the grid's edges, placing after the grid changed, and
// the mapping between the display's pixels and the cells shown.
#include "play/Viewport.h"

#include "support/ViewWalk.h"
#include "world/WorldFormat.h"

#include <memory>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// The game's view: below the top bar, across the 320 x 240 screen.
const ViewRect gameRect = {0, 20, 320, 220};

class ViewportTest : public ::testing::Test {
protected:
    void SetUp() override { viewport.reset(new Viewport(gameRect, Point(300, 250), 1)); }

    void place(Point cursor, Point offset) { walkTo(*viewport, cursor, offset); }

    std::unique_ptr<Viewport> viewport;
};

} // namespace

TEST_F(ViewportTest, LayoutForEachCellSize) {
    const struct {
        Point cellSize;
        Point visible;
        uint32_t margin;
        Point cursor;
    } layouts[] = {
        {Point(8, 8), Point(36, 25), 4, Point(16, 10)},
        {Point(5, 5), Point(54, 37), 6, Point(24, 15)},
        {Point(4, 4), Point(64, 44), 7, Point(28, 18)},
        {Point(3, 3), Point(80, 55), 9, Point(35, 23)},
    };
    EXPECT_EQ(Point(54, 37), viewport->getVisibleCells()); // as constructed
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.cellSize.x);
        ASSERT_TRUE(viewport->setCellSize(layout.cellSize));
        EXPECT_EQ(layout.visible, viewport->getVisibleCells());
        EXPECT_EQ(layout.cursor, viewport->getCursor());
        const CursorArea area = viewport->getCursorArea();
        EXPECT_EQ(layout.margin, area.minX);
        EXPECT_EQ(layout.margin, area.minY);
        EXPECT_EQ(layout.visible.x - layout.margin, area.maxX);
        EXPECT_EQ(layout.visible.y - layout.margin, area.maxY);
        EXPECT_EQ(Point(150, 125), viewport->getViewOffset());
    }
}

TEST_F(ViewportTest, CursorScrollAndZoomAtTheMarginsAndEdges) {
    // 5-pixel cells: 54 x 37 visible, 53 x 36 of them whole, margins of 6, so
    // the view reaches offset (247, 214) and shows the grid's last column and
    // row whole there.
    const struct {
        const char* name;
        Point cursor, offset, move;
        bool scroll; // scrollView instead of moveCursor
        bool result;
        Point cursorAfter, offsetAfter;
    } cases[] = {
        {"inside the area", Point(24, 15), Point(150, 125), delta(1, 0), false, true, Point(25, 15),
         Point(150, 125)},
        {"right margin scrolls", Point(47, 15), Point(150, 125), delta(1, 0), false, true,
         Point(47, 15), Point(151, 125)},
        {"at the right edge into the margin", Point(47, 15), Point(247, 125), delta(1, 0), false,
         true, Point(48, 15), Point(247, 125)},
        {"the grid's last column stops it", Point(52, 15), Point(247, 125), delta(1, 0), false,
         false, Point(52, 15), Point(247, 125)},
        {"diagonal into the top margin", Point(30, 6), Point(150, 125), delta(1, -1), false, true,
         Point(31, 6), Point(151, 124)},
        {"at the top edge a diagonal into the margin", Point(30, 6), Point(150, 0), delta(1, -1),
         false, true, Point(31, 5), Point(150, 0)},
        {"the grid's first row stops it, the x part kept", Point(30, 0), Point(150, 0),
         delta(1, -1), false, false, Point(31, 0), Point(150, 0)},
        {"at the left edge into the margin", Point(6, 15), Point(0, 100), delta(-1, 0), false, true,
         Point(5, 15), Point(0, 100)},
        {"the grid's first column stops it", Point(0, 15), Point(0, 100), delta(-1, 0), false,
         false, Point(0, 15), Point(0, 100)},
        {"bottom margin scrolls", Point(24, 30), Point(10, 213), delta(0, 1), false, true,
         Point(24, 30), Point(10, 214)},
        {"at the bottom edge into the margin", Point(24, 30), Point(10, 214), delta(0, 1), false,
         true, Point(24, 31), Point(10, 214)},
        {"the grid's last row stops it", Point(24, 35), Point(10, 214), delta(0, 1), false, false,
         Point(24, 35), Point(10, 214)},
        {"scroll by nothing", Point(24, 15), Point(150, 125), delta(0, 0), true, true,
         Point(24, 15), Point(150, 125)},
        {"scroll up-left", Point(24, 15), Point(1, 1), delta(-1, -1), true, true, Point(24, 15),
         Point(0, 0)},
        {"diagonal scroll is whole or nothing", Point(24, 15), Point(0, 5), delta(-1, -1), true,
         false, Point(24, 15), Point(0, 5)},
        {"a scroll off the edge brings the cursor out of the margin", Point(2, 33), Point(0, 214),
         delta(1, -1), true, true, Point(6, 30), Point(1, 213)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        place(c.cursor, c.offset);
        const bool result = c.scroll ? viewport->scrollView(c.move) : viewport->moveCursor(c.move);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.cursorAfter, viewport->getCursor());
        EXPECT_EQ(c.offsetAfter, viewport->getViewOffset());
    }
}

TEST_F(ViewportTest, ZoomNeverMovesTheOffsetToFit) {
    place(Point(30, 20), Point(246, 125));
    EXPECT_FALSE(viewport->setCellSize(Point(3, 3))); // 80 columns do not fit
    EXPECT_EQ(Point(5, 5), viewport->getCellSize());
    EXPECT_EQ(Point(30, 20), viewport->getCursor());
    EXPECT_TRUE(viewport->setCellSize(Point(8, 8)));
    EXPECT_EQ(Point(16, 10), viewport->getCursor());
    EXPECT_EQ(Point(246, 125), viewport->getViewOffset());
}

// An undo or a rewind that gives back a grid of the same size leaves the view
// where the player took it; one of another size is placed as after a read.
TEST_F(ViewportTest, ReplacedGridMovesTheViewOnlyWhenItsSizeChanged) {
    place(Point(30, 20), Point(100, 90));
    viewport->gridReplaced(Point(300, 250));
    EXPECT_EQ(Point(100, 90), viewport->getViewOffset());
    EXPECT_EQ(Point(30, 20), viewport->getCursor());

    viewport->gridReplaced(Point(40, 30));
    EXPECT_EQ(Point(0, 0), viewport->getViewOffset());
    EXPECT_EQ(Point(30, 20), viewport->getCursor()); // inside the small grid's area
    EXPECT_EQ(Point(40, 30), viewport->shownGridCells());
    viewport->gridReplaced(Point(20, 10));
    EXPECT_EQ(Point(19, 9), viewport->getCursor()); // brought onto the grid's last cell

    viewport->placeAfterRead(Point(300, 250));
    EXPECT_EQ(Point(150, 125), viewport->getViewOffset());
    EXPECT_EQ(Point(54, 37), viewport->shownGridCells());
}

// Every pixel of the view belongs to the cell right of and below it, its
// grid lines included, and each cell's first pixel maps back to it; pixels
// outside the view's rectangle, and cells beyond the grid, are no cells.
TEST(Viewport, PixelsAndCellsMapBothWays) {
    const ViewRect inner = {7, 25, 301, 203};
    const struct {
        const char* name;
        ViewRect rect;
        Point grid;
        Point cellSize;
        Point cell;   // a visible cell
        Pixel corner; // its first pixel
    } cases[] = {
        {"first cell", gameRect, Point(300, 250), Point(5, 5), Point(0, 0), {1, 21}},
        {"a cell inside", gameRect, Point(300, 250), Point(5, 5), Point(2, 3), {13, 39}},
        {"last, cut off", gameRect, Point(300, 250), Point(5, 5), Point(53, 36), {319, 237}},
        {"large cells", gameRect, Point(300, 250), Point(8, 8), Point(35, 24), {316, 237}},
        {"one-pixel cells", gameRect, Point(300, 250), Point(1, 1), Point(159, 109), {319, 239}},
        {"a view inside the screen", inner, Point(300, 250), Point(3, 3), Point(1, 2), {12, 34}},
        {"a small grid's", gameRect, Point(40, 30), Point(5, 5), Point(39, 29), {235, 195}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Zoomed on a grid of one cell, which any cell size fits, then the
        // case's grid read.
        Viewport viewport(c.rect, Point(1, 1), 1);
        ASSERT_TRUE(viewport.setCellSize(c.cellSize));
        viewport.placeAfterRead(c.grid);
        const Pixel corner = viewport.cellCorner(int32_t(c.cell.x), int32_t(c.cell.y));
        EXPECT_EQ(c.corner.x, corner.x);
        EXPECT_EQ(c.corner.y, corner.y);
        // The cell's first and last pixel, and its grid lines' crossing.
        const Pixel pixels[] = {
            corner,
            {corner.x + int32_t(c.cellSize.x) - 1, corner.y + int32_t(c.cellSize.y) - 1},
            {corner.x - 1, corner.y - 1}};
        for (const Pixel& pixel : pixels) {
            if (pixel.x >= int32_t(c.rect.x + c.rect.width) ||
                pixel.y >= int32_t(c.rect.y + c.rect.height)) {
                continue; // cut off by the view's edge
            }
            Point cell(999, 999);
            EXPECT_TRUE(viewport.cellAt(pixel, cell)) << pixel.x << "," << pixel.y;
            EXPECT_EQ(c.cell, cell) << pixel.x << "," << pixel.y;
        }
    }

    // No cell: outside the rectangle on each side, and beyond a small grid.
    Viewport viewport(inner, Point(300, 250), 1);
    const Pixel outside[] = {{6, 100}, {308, 100}, {100, 24}, {100, 228}, {-5, -5}};
    for (const Pixel& pixel : outside) {
        Point cell(999, 999);
        EXPECT_FALSE(viewport.cellAt(pixel, cell)) << pixel.x << "," << pixel.y;
        EXPECT_EQ(Point(999, 999), cell);
    }
    viewport.placeAfterRead(Point(40, 30));
    Point cell;
    EXPECT_TRUE(viewport.cellAt({7 + 40 * 6 - 1, 25}, cell));
    EXPECT_EQ(Point(39, 0), cell);
    EXPECT_FALSE(viewport.cellAt({7 + 40 * 6, 25}, cell)); // the edge's first pixel
    EXPECT_FALSE(viewport.cellAt({7, 25 + 30 * 6}, cell));

    // Cells before the view follow the same pitch.
    const Pixel before = viewport.cellCorner(-2, -1);
    EXPECT_EQ(7 + 1 - 12, before.x);
    EXPECT_EQ(25 + 1 - 6, before.y);
}

TEST(Viewport, VisibleAreaIsTheRectangleWithinTheSurface) {
    const struct {
        ViewRect rect;
        uint32_t width, height;
        bool shown;
        ViewRect area;
    } cases[] = {
        {gameRect, 320, 240, true, gameRect},
        {{7, 25, 301, 203}, 200, 100, true, {7, 25, 193, 75}},
        {gameRect, 320, 20, false, {}},
        {{320, 20, 10, 10}, 320, 240, false, {}},
    };
    for (const auto& c : cases) {
        const Viewport viewport(c.rect, Point(300, 250), 1);
        ViewRect area = {1, 2, 3, 4};
        ASSERT_EQ(c.shown, viewport.visibleArea(c.width, c.height, area));
        const ViewRect expected = c.shown ? c.area : ViewRect{1, 2, 3, 4};
        EXPECT_EQ(expected.x, area.x);
        EXPECT_EQ(expected.y, area.y);
        EXPECT_EQ(expected.width, area.width);
        EXPECT_EQ(expected.height, area.height);
    }
}
