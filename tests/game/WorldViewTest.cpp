// The world view: the pixels of a frame, and the play state and viewport
// kept in step (their own rules are tested in tests/play/).
#include "game/WorldView.h"

#include "support/FakeClock.h"
#include "support/RandomSoup.h"
#include "support/ReferenceView.h"
#include "support/SdlSupport.h"
#include "support/ViewWalk.h"
#include "support/WorldChecks.h"

#include <memory>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

const ViewRect gameRect = {0, 20, 320, 220};

class WorldViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = dummyScreen();
        setTicks(1000);
        setTicksPerRead(0);
        view.reset(new WorldView(screen, gameRect, Point(300, 250)));
    }

    void place(Point cursor, Point offset) { walkTo(*view, cursor, offset); }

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
    // Soups in the game's grid seen from its corners and middle, and
    // smaller worlds the view reaches past, at every scale the game has and two cell
    // sizes it has not, with the cursor in each corner of its area.
    std::mt19937 random(5);
    const std::string full = worldText(300, 250, soup(random, 40, 1, 1, 300, 250));
    const std::string narrow = worldText(40, 100, soup(random, 40, 1, 1, 40, 100));
    const std::string small = worldText(40, 30, soup(random, 40, 1, 1, 40, 30));
    // Rows of 512 columns: four units on every build, so that zoomed out
    // the blocks are read a word at a time.
    const std::string even = worldText(510, 60, soup(random, 40, 1, 1, 510, 60));
    struct Scale {
        Point cellSize;
        uint32_t shift;
    };
    const Scale gameScales[] = {{Point(8, 8), 0}, {Point(5, 5), 0}, {Point(4, 4), 0},
                                {Point(3, 3), 0}, {Point(2, 2), 0}, {Point(1, 1), 0},
                                {Point(1, 1), 1}, {Point(1, 1), 2}, {Point(1, 1), 3}};
    for (const Scale& scale : gameScales) {
        const Point cellSize = scale.cellSize;
        for (const std::string* world : {&full, &narrow, &small, &even}) {
            SetUp();
            view->zoomAtCursor(scale.cellSize, scale.shift);
            ASSERT_TRUE(read(*world));
            const Point grid = view->getWorld().getSize();
            std::vector<Point> offsets(1, view->getViewOffset()); // where reading put it
            if (world == &full) {
                // The far corner shows the world's edge beyond the grid.
                const Point whole = view->getWholeCells();
                const auto last = [](uint32_t total, uint32_t shown) {
                    return shown < total ? total - shown : 0;
                };
                offsets = {Point(0, 0),
                           Point(std::min(137u, last(grid.x, whole.x)),
                                 std::min(101u, last(grid.y, whole.y))),
                           Point(last(grid.x, whole.x), last(grid.y, whole.y))};
            }
            for (const Point& offset : offsets) {
                place(view->getCursor(), offset);
                const CursorArea area = view->getCursorArea();
                const Point corners[] = {
                    Point(area.minX, area.minY), Point(area.maxX - 1, area.minY),
                    Point(area.minX, area.maxY - 1), Point(area.maxX - 1, area.maxY - 1)};
                for (const Point& cursor : corners) {
                    SCOPED_TRACE(::testing::Message()
                                 << grid << " at " << cellSize.x << " px, shift " << scale.shift
                                 << ", from " << offset << ", cursor " << cursor);
                    place(cursor, offset);
                    ASSERT_TRUE(sameFrameAsReference());
                }
            }
        }
    }
    const Point otherSizes[] = {Point(6, 6), Point(7, 3)};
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
    for (const Scale& scale : gameScales) {
        SCOPED_TRACE(::testing::Message()
                     << "inner view at " << scale.cellSize.x << " px, shift " << scale.shift);
        view.reset(new WorldView(screen, inner, Point(300, 250)));
        view->zoomAtCursor(scale.cellSize, scale.shift);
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
