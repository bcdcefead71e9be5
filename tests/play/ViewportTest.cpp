// The viewport: its layout at each cell size, the cursor, scrolling and zoom
// at the margins and the grid's edges, placing after the grid changed, and
// the mapping between the display's pixels and the cells shown.
#include "play/Viewport.h"

#include "support/ViewWalk.h"
#include "world/WorldFormat.h"

#include <memory>
#include <vector>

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
        uint32_t shift;
        Point cell;   // a visible cell; zoomed out, the middle of its block
        Pixel corner; // its first pixel
    } cases[] = {
        {"first cell", gameRect, Point(300, 250), Point(5, 5), 0, Point(0, 0), {1, 21}},
        {"a cell inside", gameRect, Point(300, 250), Point(5, 5), 0, Point(2, 3), {13, 39}},
        {"last, cut off", gameRect, Point(300, 250), Point(5, 5), 0, Point(53, 36), {319, 237}},
        {"large cells", gameRect, Point(300, 250), Point(8, 8), 0, Point(35, 24), {316, 237}},
        {"smallest lined cells",
         gameRect,
         Point(300, 250),
         Point(3, 3),
         0,
         Point(79, 54),
         {317, 237}},
        {"two-pixel cells, no lines",
         gameRect,
         Point(300, 250),
         Point(2, 2),
         0,
         Point(10, 5),
         {20, 30}},
        {"one-pixel cells", gameRect, Point(300, 250), Point(1, 1), 0, Point(299, 219), {299, 239}},
        {"2 x 2 cells a pixel", gameRect, Point(300, 250), Point(1, 1), 1, Point(21, 7), {10, 23}},
        {"4 x 4 cells a pixel", gameRect, Point(300, 250), Point(1, 1), 2, Point(42, 10), {10, 22}},
        {"a view inside the screen", inner, Point(300, 250), Point(3, 3), 0, Point(1, 2), {12, 34}},
        {"a small grid's", gameRect, Point(40, 30), Point(5, 5), 0, Point(39, 29), {235, 195}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Zoomed on a grid of one cell, which any scale fits, then the
        // case's grid read.
        Viewport viewport(c.rect, Point(1, 1), 1);
        viewport.zoomAtCursor(c.cellSize, c.shift);
        viewport.placeAfterRead(c.grid);
        const Pixel corner = viewport.cellCorner(int32_t(c.cell.x), int32_t(c.cell.y));
        EXPECT_EQ(c.corner.x, corner.x);
        EXPECT_EQ(c.corner.y, corner.y);
        // The cell's first and last pixel, and its grid lines' crossing.
        std::vector<Pixel> pixels = {
            corner, {corner.x + int32_t(c.cellSize.x) - 1, corner.y + int32_t(c.cellSize.y) - 1}};
        if (viewport.getLineWidth() > 0) {
            pixels.push_back({corner.x - 1, corner.y - 1});
        }
        for (const Pixel& pixel : pixels) {
            if (pixel.x >= int32_t(c.rect.x + c.rect.width) ||
                pixel.y >= int32_t(c.rect.y + c.rect.height)) {
                continue; // cut off by the view's edge
            }
            Point cell(999, 999);
            EXPECT_TRUE(viewport.cellAt(pixel, cell)) << pixel.x << "," << pixel.y;
            EXPECT_EQ(c.cell, cell) << pixel.x << "," << pixel.y;
        }
        // Zoomed out, every cell of the block lies at the block's pixel.
        const uint32_t block = 1u << c.shift;
        const Pixel first = viewport.cellCorner(int32_t(c.cell.x / block * block),
                                                int32_t(c.cell.y / block * block + block - 1));
        EXPECT_EQ(corner.x, first.x);
        EXPECT_EQ(corner.y, first.y);
    }

    // Zoomed out, a block the grid's edge cuts picks the grid's last cell.
    Viewport zoomedOut(gameRect, Point(301, 251), 1);
    zoomedOut.zoomAtCursor(Point(1, 1), 2);
    Point last;
    ASSERT_TRUE(zoomedOut.cellAt({75, 20 + 62}, last));
    EXPECT_EQ(Point(300, 250), last);
    EXPECT_FALSE(zoomedOut.cellAt({76, 20}, last)); // the edge's first pixel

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

namespace {

// The game's scales, from the largest cells to the furthest zoomed out, and
// two halvings past them that a larger world needs.
const struct {
    Point cellSize;
    uint32_t shift;
} scales[] = {{Point(8, 8), 0}, {Point(5, 5), 0}, {Point(4, 4), 0}, {Point(3, 3), 0},
              {Point(2, 2), 0}, {Point(1, 1), 0}, {Point(1, 1), 1}, {Point(1, 1), 2},
              {Point(1, 1), 3}, {Point(1, 1), 4}};

// Whether the view's offset along an axis stands where its rule stops it:
// there a zoom cannot keep a cell in place.
bool atLimit(uint32_t offset, uint32_t whole, uint32_t total) {
    return offset == 0 || whole >= total || offset == total - whole;
}

// The grid cell under game pixel `pixel`, which must show one.
Point gridCellAt(const Viewport& viewport, const Pixel& pixel) {
    Point cell(999999, 999999);
    EXPECT_TRUE(viewport.cellAt(pixel, cell)) << pixel.x << "," << pixel.y;
    return viewport.gridPosition(cell);
}

} // namespace

// A step to the next scale either way keeps the cursor on its grid cell, and
// that cell under the pixel it was under unless the world's edge stops the
// view; from the middle of a large world and from each of its four corners.
TEST(Viewport, ZoomKeepsTheCursorOnItsCellAndItsCellInPlace) {
    const Point grid(1500, 1200);
    const size_t count = sizeof scales / sizeof scales[0];
    for (size_t from = 0; from < count; ++from) {
        for (const size_t to : {from + 1, from - 1}) {
            if (to >= count) {
                continue;
            }
            // Cursor cells: the middle and the four corners of the grid.
            const Point targets[] = {Point(700, 555), Point(0, 0), Point(grid.x - 1, 0),
                                     Point(0, grid.y - 1), Point(grid.x - 1, grid.y - 1)};
            for (const Point& target : targets) {
                SCOPED_TRACE(::testing::Message()
                             << "scale " << from << " to " << to << ", cursor on " << target);
                Viewport viewport(gameRect, grid, 1);
                viewport.zoomAtCursor(scales[from].cellSize, scales[from].shift);
                viewport.showCells(scales[from].cellSize, scales[from].shift, target, Point(1, 1));
                const Point at(target.x - viewport.getViewOffset().x,
                               target.y - viewport.getViewOffset().y);
                viewport.placeCursor(at);
                ASSERT_EQ(target, viewport.gridPosition(viewport.getCursor()));
                // The middle pixel of the cursor's cell (its block's pixel).
                const Pixel corner = viewport.cellCorner(int32_t(at.x), int32_t(at.y));
                const Point size = viewport.getCellSize();
                const Pixel pixel = {corner.x + int32_t(size.x / 2),
                                     corner.y + int32_t(size.y / 2)};

                viewport.zoomAtCursor(scales[to].cellSize, scales[to].shift);
                EXPECT_EQ(target, viewport.gridPosition(viewport.getCursor()));
                const Point offset = viewport.getViewOffset();
                const Point whole = viewport.getWholeCells();
                const Point cursor = viewport.getCursor();
                const Pixel now = viewport.cellCorner(int32_t(cursor.x), int32_t(cursor.y));
                const Point newSize = viewport.getCellSize();
                // The cell (with its grid lines above and left) holds the pixel.
                const int32_t line = int32_t(viewport.getLineWidth());
                if (!atLimit(offset.x, whole.x, grid.x)) {
                    EXPECT_LE(now.x - line, pixel.x);
                    EXPECT_GT(now.x + int32_t(newSize.x), pixel.x);
                }
                if (!atLimit(offset.y, whole.y, grid.y)) {
                    EXPECT_LE(now.y - line, pixel.y);
                    EXPECT_GT(now.y + int32_t(newSize.y), pixel.y);
                }
                // A way back keeps it too.
                viewport.zoomAtCursor(scales[from].cellSize, scales[from].shift);
                EXPECT_EQ(target, viewport.gridPosition(viewport.getCursor()));
            }
        }
    }
}

// The wheel's zoom keeps the cell under the pointer at the pointer, at
// every step, for pixels in the view's middle and by its four edges.
TEST(Viewport, ZoomAtAPixelKeepsTheCellUnderIt) {
    const Point grid(6000, 5000); // larger than the view at every scale
    const Pixel pixels[] = {{160, 130}, {0, 130}, {319, 130}, {160, 20}, {160, 239}};
    const size_t count = sizeof scales / sizeof scales[0];
    for (size_t from = 0; from + 1 < count; ++from) {
        for (const size_t to : {from + 1, from - 1}) {
            if (to >= count) {
                continue;
            }
            for (const Pixel& pixel : pixels) {
                SCOPED_TRACE(::testing::Message() << "scale " << from << " to " << to << " at "
                                                  << pixel.x << "," << pixel.y);
                Viewport viewport(gameRect, grid, 1);
                viewport.zoomAtCursor(scales[from].cellSize, scales[from].shift);
                const Point before = gridCellAt(viewport, pixel);
                const Point cursor = viewport.gridPosition(viewport.getCursor());
                viewport.zoomAt(scales[to].cellSize, scales[to].shift, pixel);
                // Where the world's edge stops the view, it stands at the edge.
                const Point offset = viewport.getViewOffset();
                const Point whole = viewport.getWholeCells();
                const Point after = gridCellAt(viewport, pixel);
                if (!atLimit(offset.x, whole.x, grid.x)) {
                    EXPECT_EQ(before.x, after.x);
                }
                if (!atLimit(offset.y, whole.y, grid.y)) {
                    EXPECT_EQ(before.y, after.y);
                }
                // The cursor stays on its cell where the cell is in its area.
                const CursorArea area = viewport.getCursorArea();
                const Point at(cursor.x - offset.x, cursor.y - offset.y);
                if (at.x >= area.minX && at.x < area.maxX && at.y >= area.minY &&
                    at.y < area.maxY) {
                    EXPECT_EQ(cursor, viewport.gridPosition(viewport.getCursor()));
                }
            }
        }
    }
    // By the world's edge the view stops there: the grid's first cell stays
    // in the top-left corner.
    Viewport viewport(gameRect, grid, 1);
    viewport.zoomAtCursor(Point(8, 8), 0);
    viewport.pan(-5000, -5000);
    viewport.zoomAt(Point(1, 1), 2, {319, 239});
    EXPECT_EQ(Point(0, 0), viewport.getViewOffset());
}

// Showing cells puts their middle in the view's middle, as far as the edge
// allows; panning moves the offset as far as the rule allows, keeping the
// cursor on its cell while the cell stays in its area.
TEST(Viewport, ShowsCellsInTheMiddleAndPansWithinTheGrid) {
    Viewport viewport(gameRect, Point(1500, 1200), 1);
    viewport.showCells(Point(1, 1), 0, Point(700, 500), Point(100, 80));
    EXPECT_EQ(Point(750 - 160, 540 - 110), viewport.getViewOffset());
    viewport.showCells(Point(1, 1), 1, Point(0, 0), Point(10, 10));
    EXPECT_EQ(Point(0, 0), viewport.getViewOffset()); // stopped by the edge
    viewport.showCells(Point(1, 1), 1, Point(1490, 1190), Point(10, 10));
    EXPECT_EQ(Point(1500 - 640, 1200 - 440), viewport.getViewOffset());

    viewport.showCells(Point(5, 5), 0, Point(700, 500), Point(1, 1));
    viewport.placeCursor(Point(30, 20));
    const Point cell = viewport.gridPosition(viewport.getCursor());
    viewport.pan(-3, 4);
    EXPECT_EQ(cell, viewport.gridPosition(viewport.getCursor()));
    viewport.pan(100000, -100000); // stops at the edges; the cell leaves the view
    EXPECT_EQ(Point(1500 - viewport.getWholeCells().x, 0), viewport.getViewOffset());
    const CursorArea area = viewport.getCursorArea();
    EXPECT_EQ(area.minX, viewport.getCursor().x); // the nearest it may stand on
}

// Zoomed out, the cursor steps a block at a time, and a step towards the
// grid's first column or row from inside the first block stops at that cell:
// it once wrapped round to the far side of the cursor's area. What the
// cursor acts on is the cell under its frame's centre, the one a click on
// that pixel picks.
TEST(Viewport, ZoomedOutTheCursorStepsByBlocksAndActsOnTheCellUnderItsFrame) {
    const struct {
        uint32_t shift;
        Point cursor; // where the cursor stands, the whole world in view
        Point delta;  // a step of the stick
        Point moved;  // where it stands after
        Point target; // the cell it then acts on
    } cases[] = {
        {0, Point(1, 1), Point(-1, -1), Point(0, 0), Point(0, 0)},
        {1, Point(1, 1), Point(-1, 0), Point(0, 1), Point(1, 1)},
        {1, Point(3, 2), Point(1, 1), Point(5, 4), Point(5, 5)},
        {2, Point(1, 3), Point(-1, -1), Point(0, 0), Point(2, 2)},
        {2, Point(6, 9), Point(-1, 1), Point(2, 13), Point(2, 14)},
        {2, Point(299, 249), Point(1, 1), Point(299, 249), Point(298, 249)}, // the grid's last row
        {2, Point(297, 246), Point(1, 0), Point(299, 246), Point(298, 246)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shift " << c.shift << ", from " << c.cursor);
        Viewport viewport(gameRect, Point(300, 250), 1);
        viewport.showCells(Point(1, 1), c.shift, Point(0, 0), Point(1, 1)); // from the first cell
        ASSERT_EQ(Point(0, 0), viewport.getViewOffset());
        viewport.placeCursor(c.cursor);
        ASSERT_EQ(c.cursor, viewport.getCursor());
        viewport.moveCursor(c.delta);
        EXPECT_EQ(c.moved, viewport.getCursor());
        EXPECT_EQ(c.target, viewport.cursorTarget());
        // Cells of 1 pixel: the frame's centre is the cell's or block's pixel.
        const Pixel frameCentre = viewport.cellCorner(int32_t(c.moved.x), int32_t(c.moved.y));
        Point picked;
        ASSERT_TRUE(viewport.cellAt(frameCentre, picked));
        EXPECT_EQ(c.target, picked);
    }
}

// The selection runs from its anchor to the cursor's cell: stretching it
// moves the cursor, which scrolls the view at the margins as it always does,
// and the far corner follows the cell the cursor acts on.
TEST_F(ViewportTest, StretchingTheSelectionMovesTheCursorAndScrollsAtTheMargins) {
    Point topLeft, size;
    EXPECT_FALSE(viewport->hasSelection());
    EXPECT_FALSE(viewport->selectedArea(topLeft, size));
    EXPECT_FALSE(viewport->stretchSelection(delta(1, 0)));
    EXPECT_EQ(Point(24, 15), viewport->getCursor()); // no selection: nothing moves

    viewport->startSelection();
    ASSERT_TRUE(viewport->selectedArea(topLeft, size));
    EXPECT_EQ(Point(174, 140), topLeft);
    EXPECT_EQ(Point(1, 1), size);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(viewport->stretchSelection(delta(1, 1)));
    }
    ASSERT_TRUE(viewport->selectedArea(topLeft, size));
    EXPECT_EQ(Point(174, 140), topLeft);
    EXPECT_EQ(Point(11, 11), size);
    // Back past the anchor and on into the left margin: the view scrolls.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(viewport->stretchSelection(delta(-1, 0)));
    }
    EXPECT_EQ(Point(138, 125), viewport->getViewOffset());
    ASSERT_TRUE(viewport->selectedArea(topLeft, size));
    EXPECT_EQ(Point(138 + viewport->getCursor().x, 140), topLeft);
    EXPECT_EQ(Point(174 - topLeft.x + 1, 11), size);

    viewport->dropSelection();
    EXPECT_FALSE(viewport->selectedArea(topLeft, size));
}

// Corners given by cells (the mouse's drag, a turned selection) are kept
// inside the grid; the cursor goes onto a grid cell with the view moved the
// least; a smaller grid brings the corners inside it.
TEST_F(ViewportTest, SelectedCellsStayInsideTheGridAndTheCursorGoesToTheFarCorner) {
    viewport->selectCells(Point(290, 3), Point(1000, 0));
    EXPECT_EQ(Point(150, 125), viewport->getViewOffset()); // the view stays
    viewport->showGridCell(Point(299, 0));
    Point topLeft, size;
    ASSERT_TRUE(viewport->selectedArea(topLeft, size));
    EXPECT_EQ(Point(290, 0), topLeft);
    EXPECT_EQ(Point(10, 4), size);
    EXPECT_EQ(Point(299, 0), viewport->gridPosition(viewport->getCursor()));

    viewport->selectCells(Point(160, 130), Point(140, 120));
    viewport->showGridCell(Point(140, 120));
    ASSERT_TRUE(viewport->selectedArea(topLeft, size));
    EXPECT_EQ(Point(140, 120), topLeft);
    EXPECT_EQ(Point(21, 11), size);
    EXPECT_EQ(Point(140, 120), viewport->gridPosition(viewport->getCursor()));
    const CursorArea area = viewport->getCursorArea();
    EXPECT_EQ(area.minX, viewport->getCursor().x); // moved no further than needed
    EXPECT_EQ(area.maxY - 1, viewport->getCursor().y);

    viewport->gridReplaced(Point(100, 80));
    ASSERT_TRUE(viewport->selectedArea(topLeft, size));
    EXPECT_EQ(Point(99, 79), topLeft);
    EXPECT_EQ(Point(1, 1), size);
}

// The frame's pixels: from the first selected cell's corner to past the
// last cell's inside, at cells with grid lines, without, and zoomed out,
// where a pixel stands for a block; off the view too, for the caller to clip.
TEST(Viewport, TheSelectionsPixelsAreItsCellsAtEveryScale) {
    const struct {
        Point cellSize;
        uint32_t shift;
        Point first, last; // the selection's corners
        Pixel topLeft, end;
    } cases[] = {
        {Point(5, 5), 0, Point(0, 0), Point(2, 1), {1, 21}, {18, 32}},
        {Point(8, 8), 0, Point(3, 2), Point(3, 2), {28, 39}, {36, 47}},
        {Point(2, 2), 0, Point(1, 1), Point(4, 2), {2, 22}, {10, 26}},
        {Point(1, 1), 0, Point(10, 5), Point(10, 9), {10, 25}, {11, 30}},
        {Point(1, 1), 1, Point(2, 2), Point(5, 3), {1, 21}, {3, 22}},
        {Point(1, 1), 2, Point(0, 0), Point(7, 7), {0, 20}, {2, 22}},
        {Point(1, 1), 2, Point(0, 0), Point(8, 4), {0, 20}, {3, 22}},
        {Point(8, 8), 0, Point(0, 0), Point(299, 249), {1, 21}, {2700, 2270}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cells " << c.cellSize.x << ", shift " << c.shift);
        Viewport viewport(gameRect, Point(300, 250), 1);
        viewport.showCells(c.cellSize, c.shift, Point(0, 0), Point(1, 1)); // from the first cell
        ASSERT_EQ(Point(0, 0), viewport.getViewOffset());
        viewport.selectCells(c.first, c.last);
        Pixel topLeft, end;
        ASSERT_TRUE(viewport.selectionPixels(topLeft, end));
        EXPECT_EQ(c.topLeft.x, topLeft.x);
        EXPECT_EQ(c.topLeft.y, topLeft.y);
        EXPECT_EQ(c.end.x, end.x);
        EXPECT_EQ(c.end.y, end.y);
    }
    // Scrolled past the selection: its pixels lie before the view.
    Viewport viewport(gameRect, Point(300, 250), 1);
    viewport.selectCells(Point(0, 0), Point(1, 1));
    viewport.showCells(Point(5, 5), 0, Point(150, 125), Point(1, 1));
    Pixel topLeft, end;
    ASSERT_TRUE(viewport.selectionPixels(topLeft, end));
    const Point offset = viewport.getViewOffset();
    EXPECT_EQ(1 - 6 * static_cast<int32_t>(offset.x), topLeft.x);
    EXPECT_EQ(12 - 6 * static_cast<int32_t>(offset.x), end.x);
}
