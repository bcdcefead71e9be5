// The world view: layout, generation timer, the pixels of a frame, and the
// cursor, scrolling and zoom.
#include "game/WorldView.h"

#include "support/FakeClock.h"
#include "support/RandomSoup.h"
#include "support/ReferenceView.h"
#include "support/SdlSupport.h"
#include "support/WorldChecks.h"

#include <memory>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

const ViewRect gameRect = {0, 20, 320, 220};

enum Action { Draw, Pause, Resume, StepNow, Slow };

Point delta(int x, int y) {
    return Point(uint32_t(x), uint32_t(y));
}

class WorldViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = dummyScreen();
        setTicks(1000);
        setTicksPerRead(0);
        view.reset(new WorldView(screen, gameRect, Point(300, 250)));
    }

    // Scrolls the view to `offset`, then walks the cursor to `cursor` inside
    // its area (without touching the margins).
    void place(Point cursor, Point offset) {
        while (view->getViewOffset().x != offset.x) {
            ASSERT_TRUE(view->scrollView(delta(view->getViewOffset().x < offset.x ? 1 : -1, 0)));
        }
        while (view->getViewOffset().y != offset.y) {
            ASSERT_TRUE(view->scrollView(delta(0, view->getViewOffset().y < offset.y ? 1 : -1)));
        }
        while (view->getCursor().x != cursor.x) {
            ASSERT_TRUE(view->moveCursor(delta(view->getCursor().x < cursor.x ? 1 : -1, 0)));
        }
        while (view->getCursor().y != cursor.y) {
            ASSERT_TRUE(view->moveCursor(delta(0, view->getCursor().y < cursor.y ? 1 : -1)));
        }
        ASSERT_EQ(offset, view->getViewOffset());
    }

    bool read(const std::string& text) {
        std::istringstream in(text);
        in >> *view;
        return !in.bad();
    }

    // Draws the view's frame and the reference frame over the same backdrop
    // and compares every pixel of the surface; `rect` is the view's.
    ::testing::AssertionResult sameFrameAsReference(const ViewRect& rect = gameRect) {
        const SDL_PixelFormat* format = screen->format;
        SDL_Surface* reference =
            SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, format->BitsPerPixel,
                                 format->Rmask, format->Gmask, format->Bmask, format->Amask);
        if (reference == nullptr) {
            return ::testing::AssertionFailure() << "no surface for the reference";
        }
        const Uint32 backdrop = SDL_MapRGB(format, 10, 200, 90);
        SDL_FillRect(screen, nullptr, backdrop);
        SDL_FillRect(reference, nullptr, backdrop);
        view->draw();
        drawReferenceFrame(reference, rect, *view);
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        for (int y = 0; y < screen->h && result; ++y) {
            for (int x = 0; x < screen->w; ++x) {
                if (pixelAt(screen, x, y) != pixelAt(reference, x, y)) {
                    result = ::testing::AssertionFailure()
                             << "pixel (" << x << "," << y << ") is " << colourName(screen, x, y)
                             << ", reference " << colourName(reference, x, y);
                    break;
                }
            }
        }
        SDL_FreeSurface(reference);
        return result;
    }

    SDL_Surface* screen = nullptr;
    std::unique_ptr<WorldView> view;
};

} // namespace

TEST_F(WorldViewTest, LayoutForEachCellSize) {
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
    EXPECT_EQ(Point(54, 37), view->getVisibleCells()); // as constructed
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.cellSize.x);
        ASSERT_TRUE(view->setCellSize(layout.cellSize));
        EXPECT_EQ(layout.visible, view->getVisibleCells());
        EXPECT_EQ(layout.cursor, view->getCursor());
        const CursorArea area = view->getCursorArea();
        EXPECT_EQ(layout.margin, area.minX);
        EXPECT_EQ(layout.margin, area.minY);
        EXPECT_EQ(layout.visible.x - layout.margin, area.maxX);
        EXPECT_EQ(layout.visible.y - layout.margin, area.maxY);
        EXPECT_EQ(Point(150, 125), view->getViewOffset());
    }
}

TEST_F(WorldViewTest, FrameShowsGridLinesCellsAndTheCursor) {
    view->setPaused(true);
    view->toggleCellAtCursor(); // grid (174, 140): the cursor's cell
    // A live cell in the last, partly visible column (grid x 150 + 53).
    std::ostringstream text;
    text << *view;
    std::string world = text.str();
    const size_t row126 = world.find('\n') + 1 + 125 * 301; // grid row 125
    world[row126 + 203] = 'x';
    ASSERT_TRUE(read(world));
    view->draw();
    const struct {
        int x, y;
        const char* colour;
    } pixels[] = {
        {0, 23, "grey"},     {6, 23, "grey"},     {318, 23, "grey"},   {3, 20, "grey"},
        {3, 236, "grey"},    {2, 23, "white"},    {5, 25, "white"},    {319, 27, "white"},
        {143, 109, "red"},   {151, 109, "red"},   {143, 117, "red"},   {151, 117, "red"},
        {144, 113, "red"},   {147, 110, "red"},   {145, 111, "black"}, {149, 115, "black"},
        {142, 108, "white"}, {152, 113, "white"}, {319, 21, "black"},  {319, 25, "black"},
        {318, 21, "grey"},   {319, 26, "grey"},
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(p.colour, colourName(screen, p.x, p.y)) << "(" << p.x << "," << p.y << ")";
    }
}

// Where the view shows space beyond the grid, it shows the world's edge: the
// grid's last grid lines, then grey without grid lines. Beyond a small grid
// the view once went on with white cells and grid lines, as if the world did.
TEST_F(WorldViewTest, GridSmallerThanTheViewShowsTheEdgeBeyondIt) {
    // A 40 x 30 world full of live cells at the view's top-left corner.
    std::string text = "40,30\n";
    for (int y = 0; y < 30; ++y) {
        text += std::string(40, 'x') + "\n";
    }
    ASSERT_TRUE(read(text));
    view->setPaused(true);
    view->draw();
    const int lastCell = 1 + 39 * 6, closingLine = 40 * 6;     // pixel columns
    const int lastRow = 21 + 29 * 6, closingRow = 20 + 30 * 6; // pixel rows
    const struct {
        int x, y;
        const char* colour;
    } pixels[] = {
        {lastCell + 2, 23, "black"},
        {closingLine, 23, "grey"},
        {closingLine + 1, 23, "edge"},
        {closingLine + 5, 23, "edge"}, // no grid lines
        {319, 23, "edge"},
        {3, lastRow, "black"},
        {3, closingRow, "grey"},
        {closingLine, closingRow, "grey"},
        {closingLine + 1, closingRow, "edge"},
        {3, closingRow + 1, "edge"},
        {3, 239, "edge"},
        {319, 239, "edge"},
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(p.colour, colourName(screen, p.x, p.y)) << "(" << p.x << "," << p.y << ")";
    }
}

TEST_F(WorldViewTest, FramesMatchTheFillDrawnReferencePixelForPixel) {
    // Soups in the game's grid seen from its corners and middle, and small
    // worlds the view reaches past, at every cell size the game has and two
    // it has not, with the cursor in each corner of its area.
    std::mt19937 random(5);
    const std::string full = worldText(300, 250, soup(random, 40, 1, 1, 300, 250));
    const std::string narrow = worldText(40, 100, soup(random, 40, 1, 1, 40, 100));
    const std::string small = worldText(40, 30, soup(random, 40, 1, 1, 40, 30));
    const Point gameSizes[] = {Point(8, 8), Point(5, 5), Point(4, 4), Point(3, 3)};
    for (const Point& cellSize : gameSizes) {
        for (const std::string* world : {&full, &narrow, &small}) {
            SetUp();
            ASSERT_TRUE(view->setCellSize(cellSize));
            ASSERT_TRUE(read(*world));
            const Point grid = view->getWorld().getSize();
            std::vector<Point> offsets(1, view->getViewOffset()); // where reading put it
            if (world == &full) {
                // The far corner shows the world's edge beyond the grid.
                const Point whole = view->getWholeCells();
                offsets = {Point(0, 0), Point(137, 101), Point(grid.x - whole.x, grid.y - whole.y)};
            }
            for (const Point& offset : offsets) {
                place(view->getCursor(), offset);
                const CursorArea area = view->getCursorArea();
                const Point corners[] = {
                    Point(area.minX, area.minY), Point(area.maxX - 1, area.minY),
                    Point(area.minX, area.maxY - 1), Point(area.maxX - 1, area.maxY - 1)};
                for (const Point& cursor : corners) {
                    SCOPED_TRACE(::testing::Message() << grid << " at " << cellSize.x << " px from "
                                                      << offset << ", cursor " << cursor);
                    place(cursor, offset);
                    ASSERT_TRUE(sameFrameAsReference());
                }
            }
        }
    }
    const Point otherSizes[] = {Point(1, 1), Point(6, 6)};
    for (const Point& cellSize : otherSizes) {
        SCOPED_TRACE(::testing::Message() << cellSize.x << " px");
        SetUp();
        ASSERT_TRUE(read(full));
        place(view->getCursor(), Point(0, 0));
        ASSERT_TRUE(view->setCellSize(cellSize));
        EXPECT_TRUE(sameFrameAsReference());
    }
    // A view inside the screen, with cells cut at its right and bottom edges:
    // nothing is drawn beside it.
    const ViewRect inner = {7, 25, 301, 203};
    for (const Point& cellSize : gameSizes) {
        SCOPED_TRACE(::testing::Message() << "inner view at " << cellSize.x << " px");
        view.reset(new WorldView(screen, inner, Point(300, 250)));
        ASSERT_TRUE(view->setCellSize(cellSize));
        ASSERT_TRUE(read(full));
        EXPECT_TRUE(sameFrameAsReference(inner));
    }
}

TEST_F(WorldViewTest, FailingFillWritesOneLineEachAndTheFrameGoesOn) {
    // SDL cannot fill a 2-bit surface: every rectangle of a frame fails, so
    // the rows the grid is copied from are never ready and are tried again.
    SDL_Surface* odd = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 2, 0, 0, 0, 0);
    ASSERT_NE(nullptr, odd);
    ASSERT_NE(0, SDL_FillRect(odd, nullptr, 0));
    WorldView oddView(odd, gameRect, Point(300, 250));
    oddView.setPaused(true);
    oddView.toggleCellAtCursor();
    std::string expected;
    // the five rectangles of the prepared rows, then the cursor's four bars
    for (int i = 0; i < 5 + 4; ++i) {
        expected += "Problem beim Zeichnen des Rechtecks\n";
    }
    for (int frame = 1; frame <= 2; ++frame) {
        ::testing::internal::CaptureStderr();
        oddView.draw();
        EXPECT_EQ(expected, ::testing::internal::GetCapturedStderr()) << "frame " << frame;
    }
    SDL_FreeSurface(odd);
}

// The timer is re-armed from the deadline it met, so a period that is no
// multiple of the frame keeps its own rate; it once re-armed from the frame
// that found it due, so periods of 80 and 100 ms both stepped every 120.
TEST_F(WorldViewTest, GenerationTimerFollowsItsDeadline) {
    // A blinker tells generations apart: vertical after an odd number.
    view->toggleCellAtCursor();
    ASSERT_TRUE(view->moveCursor(delta(1, 0)));
    view->toggleCellAtCursor();
    ASSERT_TRUE(view->moveCursor(delta(1, 0)));
    view->toggleCellAtCursor();
    // The blinker lies in row 141, columns 175..177; upright after an odd
    // number of generations.
    auto parity = [&] { return view->getWorld().isAlive(176, 140) ? 1 : 0; };
    const struct {
        uint32_t tick;
        Action action;
        int generations; // generations so far, mod 2
        uint32_t deadline;
    } timeline[] = {
        {1000, Draw, 1, 1100},                         // the first draw is due
        {1050, Draw, 1, 1100},  {1120, Draw, 0, 1200}, // re-armed from the deadline
        {1199, Draw, 0, 1200},  {1210, Draw, 1, 1300},
        {1350, Draw, 0, 1400},                         // late, yet the next deadline is ahead: kept
        {1620, Draw, 1, 1720},                         // late by more than a period: from now
        {1700, Pause, 1, 1720}, {1730, Draw, 1, 1820}, // paused: re-armed only
        {1950, Draw, 1, 2050},  {1960, Resume, 1, 2050},
        {2000, Draw, 1, 2050},                            // no generation saved up in the pause
        {2050, Draw, 0, 2150},  {2060, StepNow, 1, 2160}, // stepNow re-arms
        {2100, Draw, 1, 2160},  {2110, Slow, 1, 2160},    // new period waits its turn
        {2160, Draw, 0, 2560},
    };
    for (const auto& moment : timeline) {
        setTicks(moment.tick);
        switch (moment.action) {
        case Draw:
            view->draw();
            break;
        case Pause:
            view->setPaused(true);
            break;
        case Resume:
            view->setPaused(false);
            break;
        case StepNow:
            view->stepNow();
            break;
        case Slow:
            view->setPeriod(400);
            break;
        }
        EXPECT_EQ(moment.generations, parity()) << "at tick " << moment.tick;
        EXPECT_EQ(moment.deadline, view->getNextGenerationTime()) << "at tick " << moment.tick;
        EXPECT_EQ(3u, view->population());
    }
}

TEST_F(WorldViewTest, CursorScrollAndZoomAtTheMarginsAndEdges) {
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
        const bool result = c.scroll ? view->scrollView(c.move) : view->moveCursor(c.move);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.cursorAfter, view->getCursor());
        EXPECT_EQ(c.offsetAfter, view->getViewOffset());
    }
}

// Every cell of the grid can be reached, switched and seen whole: the cursor
// walks into the margin where the view cannot scroll further, up to the
// grid's first and last column and row, at every cell size, in the game's
// grid and in smaller ones read into the view. The outer cells (4 deep at 8
// pixels, 9 at 3) were once out of the cursor's reach, and the last column
// and row never wholly in view.
TEST_F(WorldViewTest, CursorReachesEveryCornerOfTheGridAtEveryCellSize) {
    const Point cellSizes[] = {Point(8, 8), Point(5, 5), Point(4, 4), Point(3, 3)};
    const Point worlds[] = {Point(300, 250), Point(40, 30), Point(40, 300), Point(60, 60)};
    const struct { int dx, dy; } corners[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const Point& size : worlds) {
        for (const Point& cellSize : cellSizes) {
            for (const auto& corner : corners) {
                SCOPED_TRACE(::testing::Message() << size << " at " << cellSize.x << " px, corner "
                                                  << corner.dx << "," << corner.dy);
                SetUp();
                view->setPaused(true);
                ASSERT_TRUE(view->setCellSize(cellSize));
                if (size != Point(300, 250)) {
                    ASSERT_TRUE(read(worldText(size.x, size.y)));
                }
                // Across, then down or up, as far as the cursor goes.
                int moves = 0;
                while (view->moveCursor(delta(corner.dx, 0)) && ++moves < 1000) {
                }
                while (view->moveCursor(delta(0, corner.dy)) && ++moves < 2000) {
                }
                const Point offset = view->getViewOffset(), cursor = view->getCursor();
                const Point expected(corner.dx < 0 ? 0 : size.x - 1,
                                     corner.dy < 0 ? 0 : size.y - 1);
                ASSERT_EQ(expected, Point(offset.x + cursor.x, offset.y + cursor.y));
                view->toggleCellAtCursor();
                EXPECT_TRUE(view->getWorld().isAlive(expected.x + 1, expected.y + 1));
                // The cell's last pixel lies inside the view, black.
                view->draw();
                const Point pitch = cellSize + 1;
                const int lastX = int(cursor.x * pitch.x + cellSize.x);
                const int lastY = 20 + int(cursor.y * pitch.y + cellSize.y);
                ASSERT_LT(lastX, 320);
                ASSERT_LT(lastY, 240);
                EXPECT_EQ("black", colourName(screen, lastX, lastY));
            }
        }
    }
}

TEST_F(WorldViewTest, ZoomNeverMovesTheOffsetToFit) {
    place(Point(30, 20), Point(246, 125));
    EXPECT_FALSE(view->setCellSize(Point(3, 3))); // 80 columns do not fit
    EXPECT_EQ(Point(5, 5), view->getCellSize());
    EXPECT_EQ(Point(30, 20), view->getCursor());
    EXPECT_TRUE(view->setCellSize(Point(8, 8)));
    EXPECT_EQ(Point(16, 10), view->getCursor());
    EXPECT_EQ(Point(246, 125), view->getViewOffset());
}

// A world read into the view is placed along each axis on its own: from its
// first cell where the grid fits into the view, else from its centre cell,
// moved back as far as the view must to stay inside the grid. Scrolling and
// zooming then work along every axis where the grid is larger than the view
// (a 40 x 300 world once showed only columns 27-40 of rows 157-181, for good).
TEST_F(WorldViewTest, WorldThatFitsTheViewAlongOneAxisScrollsAndZoomsAlongTheOther) {
    const struct {
        Point size;
        Point offset; // after the read, with 53 x 36 cells wholly visible
        Point far;    // the farthest the view scrolls right and down
    } cases[] = {
        {Point(40, 30), Point(0, 0), Point(0, 0)}, // fits both ways
        {Point(40, 300), Point(0, 150), Point(0, 264)},
        {Point(300, 30), Point(150, 0), Point(247, 0)},
        {Point(60, 60), Point(7, 24), Point(7, 24)}, // fits neither way, yet under twice the view
        {Point(300, 250), Point(150, 125), Point(247, 214)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        SetUp();
        ASSERT_TRUE(read(worldText(c.size.x, c.size.y)));
        EXPECT_EQ(c.offset, view->getViewOffset());
        while (view->scrollView(delta(1, 0)) || view->scrollView(delta(0, 1))) {
        }
        EXPECT_EQ(c.far, view->getViewOffset());
        while (view->scrollView(delta(-1, 0)) || view->scrollView(delta(0, -1))) {
        }
        EXPECT_EQ(Point(0, 0), view->getViewOffset());
        // The cursor walks into the top margin: the view scrolls back down
        // where it can.
        view->scrollView(delta(0, 1));
        const Point from = view->getViewOffset();
        while (view->getCursor().y > view->getCursorArea().minY) {
            ASSERT_TRUE(view->moveCursor(delta(0, -1)));
        }
        EXPECT_EQ(from.y != 0, view->moveCursor(delta(0, -1)));
        EXPECT_EQ(Point(0, 0), view->getViewOffset());

        // Every cell size shows the grid from its first cell.
        for (const Point cellSize : {Point(3, 3), Point(8, 8), Point(5, 5)}) {
            EXPECT_TRUE(view->setCellSize(cellSize)) << cellSize;
        }
        EXPECT_TRUE(worldInvariantsHold(view->getWorld()));
    }
}

TEST_F(WorldViewTest, FailedReadLeavesTheViewWhereItWas) {
    place(Point(24, 15), Point(100, 90));
    EXPECT_FALSE(read("40,30\nxx"));
    EXPECT_EQ(Point(100, 90), view->getViewOffset());
    EXPECT_TRUE(read(worldText(300, 250)));
    EXPECT_EQ(Point(150, 125), view->getViewOffset());
}

TEST_F(WorldViewTest, ToggleSwitchesTheCursorCellAndClearKeepsTheView) {
    place(Point(30, 20), Point(100, 90));
    view->toggleCellAtCursor();
    EXPECT_EQ(1u, view->population());
    EXPECT_TRUE(view->getWorld().isAlive(131, 111));
    view->setPaused(true);
    view->clear();
    EXPECT_EQ(0u, view->population());
    EXPECT_EQ(Point(30, 20), view->getCursor());
    EXPECT_EQ(Point(100, 90), view->getViewOffset());
    EXPECT_TRUE(view->isPaused());
    EXPECT_EQ(75000u, view->cellCount());
}
