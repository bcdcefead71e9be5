// Patterns in the game, through real events on a whole Game: the Patterns
// page, a pattern floating at the cursor, moved, turned, mirrored, placed
// with what hangs over the edge left out, or put away; saving the live area
// as a new pattern file; and what the player is told when something fails.
#include "game/FloatingPattern.h"
#include "game/PatternPage.h"
#include "patterns/PatternFile.h"
#include "patterns/PatternWorld.h"
#include "support/ChildProcesses.h"
#include "support/GameFixture.h"
#include "support/PatternChecks.h"
#include "support/ReferenceView.h"
#include "support/ReferenceWorld.h"
#include "support/TtfSpy.h"
#include "support/WorldChecks.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// The options page's entry that opens the Patterns page.
const int patternsEntry = 5;

// Visible cells (column, row from the view's top-left cell).
typedef std::set<std::pair<uint32_t, uint32_t> > ViewCells;

// An L of four cells: each of its turns and mirror images differs from the others.
const char* const ell = "x = 3, y = 2\n3o$o!\n";

// The Gosper glider gun as a Life site publishes it: CRLF line ends, name,
// author and comment lines (one long), the header with the rule, the cells on
// one long line with the dead runs at the rows' ends written out.
const char* const publishedGun =
    "#N Gosper glider gun\r\n"
    "#O Bill Gosper\r\n"
    "#C The first gun known: a glider every 30 generations, down and to the right, for as "
    "long as the world has room, which also made it the first pattern known to grow without "
    "end.\r\n"
    "#C Placed and run, it must play exactly as drawn below.\r\n"
    "x = 36, y = 9, rule = B3/S23\r\n"
    "24bo11b$22bobo11b$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o14b$2o8bo3bob2o4bobo11b$"
    "10bo5bo7bo11b$11bo3bo20b$12b2o22b!\r\n";
const std::vector<std::string> gun = {
    "........................x...........", "......................x.x...........",
    "............xx......xx............xx", "...........x...x....xx............xx",
    "xx........x.....x...xx..............", "xx........x...x.xx....x.x...........",
    "..........x.....x.......x...........", "...........x...x....................",
    "............xx......................",
};

class PlacingTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        mkdir("patterns", 0755);
        startQuietly(); // paused
    }

    // One press of a button, seen in one frame; released before the next.
    void press(Button button, int times = 1) {
        for (int i = 0; i < times; ++i) {
            pushButton(button, true);
            game->frame();
            pushButton(button, false);
            advanceTicks(100);
        }
    }
    // Holds a direction until the cursor and the view stand still.
    void holdUntilStopped(Button direction) {
        pushButton(direction, true);
        // Still for a few frames in a row: the first repeat waits a while.
        for (int frame = 0, still = 0; frame < 1000 && still < 5; ++frame) {
            const Point cursor = view().getCursor(), offset = view().getViewOffset();
            game->frame();
            advanceTicks(100);
            const bool moved = !(view().getCursor() == cursor && view().getViewOffset() == offset);
            still = moved ? 0 : still + 1;
        }
        pushButton(direction, false);
        game->frame();
    }

    void openPatternsPage() {
        press(BUTTON_L);
        ASSERT_TRUE(menu().isActive());
        while (menu().selected(menu::OPTIONS_PAGE) != patternsEntry) {
            press(DOWN);
        }
        press(BUTTON_B);
        ASSERT_EQ(menu::PATTERNS_PAGE, menu().openPage());
    }
    // Opens the page and chooses the file `name` on it.
    void choose(const std::string& name) {
        openPatternsPage();
        const PatternList& list = menu().getPatternPage().getList();
        uint32_t index = 0;
        while (index < list.size() && name != list.fileName(index)) {
            ++index;
        }
        ASSERT_LT(index, list.size()) << name << " is not listed";
        press(DOWN, static_cast<int>(index) + PatternPage::OWN_LINES);
        press(BUTTON_B);
    }

    // The centre pixel of visible cell (i, j).
    void cellCentre(uint32_t i, uint32_t j, int& x, int& y) const {
        const ViewRect rect = view().getViewRect();
        const Point cell = view().getCellSize();
        x = int(rect.x + layout::gridLineWidth + i * (cell.x + layout::gridLineWidth) + cell.x / 2);
        y = int(rect.y + layout::gridLineWidth + j * (cell.y + layout::gridLineWidth) + cell.y / 2);
    }
    // The visible cells whose middle shows the colour (r, g, b) in the last frame.
    ViewCells shownIn(Uint8 r, Uint8 g, Uint8 b) const {
        ViewCells cells;
        const Point visible = view().getVisibleCells();
        for (uint32_t j = 0; j < visible.y; ++j) {
            for (uint32_t i = 0; i < visible.x; ++i) {
                int x = 0, y = 0;
                cellCentre(i, j, x, y);
                SDL_Surface* screen = game->getScreen();
                // The last column and row may be cut by the screen's edge.
                if (x < screen->w && y < screen->h && pixelIs(screen, x, y, r, g, b)) {
                    cells.insert(std::make_pair(i, j));
                }
            }
        }
        return cells;
    }
    ViewCells floatingShown() const {
        return shownIn(FloatingPattern::FLOAT_RED, FloatingPattern::FLOAT_GREEN,
                       FloatingPattern::FLOAT_BLUE);
    }
    ViewCells liveShown() const { return shownIn(0, 0, 0); }
    // Visible cells as the world's cells.
    CellSet inWorld(const ViewCells& cells) const {
        const Point offset = view().getViewOffset();
        CellSet world;
        for (const auto& c : cells) {
            world.insert(Cell(offset.x + c.first + 1, offset.y + c.second + 1));
        }
        return world;
    }
    Picture floating() const { return picture(game->getFloatingPattern().getPattern()); }
};

// The first column and row of the cells.
Cell topLeftOf(const CellSet& cells) {
    Cell corner(UINT32_MAX, UINT32_MAX);
    for (const Cell& c : cells) {
        corner.first = std::min(corner.first, c.first);
        corner.second = std::min(corner.second, c.second);
    }
    return corner;
}

ViewCells shifted(const ViewCells& cells, int dx, int dy) {
    ViewCells moved;
    for (const auto& c : cells) {
        moved.insert(std::make_pair(uint32_t(int(c.first) + dx), uint32_t(int(c.second) + dy)));
    }
    return moved;
}

} // namespace

TEST_F(PlacingTest, ThePageListsThePatternsAndAChosenOneFloatsAtTheCursorWithTheMenuClosed) {
    writeFile("patterns/glider.rle", "#N Glider\nx = 3, y = 3\nbo$2bo$3o!\n");
    writeFile("patterns/ell.rle", ell);
    openPatternsPage();
    const PatternList& list = menu().getPatternPage().getList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list.shownName(0), "ell.rle");
    EXPECT_STREQ(list.shownName(1), "Glider");
    EXPECT_EQ(menu().getPatternPage().selectedLine(), 1);
    EXPECT_FALSE(game->isPlacing());

    // The selection goes round: up from the first line is the last pattern.
    press(UP);
    EXPECT_EQ(menu().getPatternPage().getSelected(), 1u + PatternPage::OWN_LINES);
    press(BUTTON_B);
    EXPECT_FALSE(menu().isActive());
    EXPECT_NE(menu::PATTERNS_PAGE, menu().openPage());
    ASSERT_TRUE(game->isPlacing());
    EXPECT_EQ(floating(), Picture({".O.", "..O", "OOO"}));
    // Its centre cell stands on the cursor.
    const Point cursor = view().getCursor();
    EXPECT_EQ(floatingShown(), shifted(ViewCells{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
                                       int(cursor.x) - 1, int(cursor.y) - 1));
    EXPECT_EQ(view().population(), 0u) << "nothing is placed before B";
}

// A gzip-compressed RLE, a Life 1.05 file and a small macrocell from the
// player's folder are listed and float as they were drawn; placed, their
// cells come alive.
TEST_F(PlacingTest, TheFormatsPlayersHaveAreListedAndPlaced) {
    std::string gzipped;
    ASSERT_TRUE(gzipText("#N Glider\nx = 3, y = 3\nbo$2bo$3o!\n", gzipped));
    writeFile("patterns/glider.rle.gz", gzipped);
    writeFile("patterns/lwss.lif",
              "#Life 1.05\n#D Lightweight spaceship\n#N\n#P -2 -2\n.*..*\n*\n*...*\n****\n");
    writeFile("patterns/beehive.mc", "[M2] (hand-written)\n#R B3/S23\n.**$*..*$.**$\n4 0 1 0 0\n");
    const struct {
        const char* file;
        const char* shown;
        Picture cells;
    } files[] = {
        {"glider.rle.gz", "Glider", {".O.", "..O", "OOO"}},
        {"lwss.lif", "lwss.lif", {".O..O", "O....", "O...O", "OOOO."}},
        {"beehive.mc", "beehive.mc", {".OO.", "O..O", ".OO."}},
    };
    openPatternsPage();
    const PatternList& list = menu().getPatternPage().getList();
    std::vector<std::string> shown;
    for (uint32_t i = 0; i < list.size(); ++i) {
        shown.push_back(list.shownName(i));
    }
    EXPECT_EQ(shown, std::vector<std::string>({"beehive.mc", "Glider", "lwss.lif"}));
    press(BUTTON_Y);
    press(BUTTON_L);
    uint32_t population = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.file);
        choose(file.file);
        ASSERT_TRUE(game->isPlacing()) << game->message();
        EXPECT_EQ(floating(), file.cells);
        press(BUTTON_B);
        EXPECT_FALSE(game->isPlacing());
        for (const std::string& row : file.cells) {
            population += uint32_t(std::count(row.begin(), row.end(), 'O'));
        }
        EXPECT_EQ(view().population(), population);
        press(DOWN, 10); // the next one clear of this one
    }
}

// A pattern taller than the world that fits it turned a quarter floats
// turned, and the top bar says so; one that fits neither way is refused.
TEST_F(PlacingTest, APatternThatFitsOnlyTurnedFloatsTurnedWithANote) {
    writeFile("patterns/tall.rle", "x = 2, y = 280\n2o278$o!\n");
    writeFile("patterns/square.rle", "x = 280, y = 280\no!\n");
    choose("tall.rle");
    ASSERT_TRUE(game->isPlacing()) << game->message();
    EXPECT_EQ(game->message(), "Turned to fit");
    EXPECT_FALSE(game->messageIsFailure());
    Picture turned(2, std::string(280, '.'));
    turned[0][1] = 'O';
    turned[0][279] = 'O';
    turned[1][279] = 'O';
    EXPECT_EQ(floating(), turned);
    press(BUTTON_Y);

    ::testing::internal::CaptureStderr();
    choose("square.rle");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "ERROR (Game, Line 370): patterns/square.rle, line 1: pattern of 280 x 280 cells is "
              "larger than 300 x 250\n");
    EXPECT_FALSE(game->isPlacing());
    EXPECT_TRUE(game->messageIsFailure());
    EXPECT_EQ(game->message(),
              "square.rle, line 1: pattern of 280 x 280 cells is larger than 300 x 250");
}

// The names are drawn with the font once, when the page opens; the frames
// that show them only copy them. A move renders only the new selection's
// preview texts, and frames without one render nothing.
TEST_F(PlacingTest, ThePageRendersItsNamesOnceWhenItOpens) {
    for (int i = 0; i < 12; ++i) {
        writeFile("patterns/p" + std::to_string(10 + i) + ".rle", "x = 1, y = 1\no!\n");
    }
    game->frame(); // the population line's text is drawn
    resetRenderCalls();
    openPatternsPage();
    EXPECT_EQ(renderCalls(), 12);
    resetRenderCalls();
    press(DOWN, 10); // scrolled
    EXPECT_EQ(menu().getPatternPage().getFirstShown(), 3u);
    // Nine of the moves came to a pattern: its size and population each.
    EXPECT_EQ(renderCalls(), 9 * 2);
    resetRenderCalls();
    frames(10);
    EXPECT_EQ(renderCalls(), 0);
}

// A sub-folder is a group: choosing it shows its patterns after a line
// back; that line or the back button shows the folder above again, the group
// left selected. A group that cannot be opened says why on the page.
TEST_F(PlacingTest, GroupsOpenOnChoosingAndTheBackLineOrButtonGoesUp) {
    mkdir("patterns/spaceships", 0755);
    writeFile("patterns/spaceships/glider.rle", "#N Glider\nx = 3, y = 3\nbo$2bo$3o!\n");
    writeFile("patterns/ell.rle", ell);
    symlink(".", "patterns/again");
    openPatternsPage();
    const PatternPage& page = menu().getPatternPage();
    const PatternList& list = page.getList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list.shownName(1), "Spaceships");

    for (Button back : {BUTTON_B, BUTTON_Y}) {
        SCOPED_TRACE(back == BUTTON_B ? "the back line" : "the back button");
        press(DOWN, PatternPage::OWN_LINES + 1);
        press(BUTTON_B);
        ASSERT_EQ(list.depth(), 1u);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list.kind(0), PatternList::BACK);
        EXPECT_EQ(page.getSelected(), uint32_t(PatternPage::OWN_LINES)) << "on the back line";
        // B on the back line; Y from the glider's line.
        press(DOWN, back == BUTTON_B ? 0 : 1);
        press(back);
        EXPECT_EQ(menu::PATTERNS_PAGE, menu().openPage());
        EXPECT_EQ(list.depth(), 0u);
        EXPECT_EQ(page.getSelected(), PatternPage::OWN_LINES + 1u) << "the group left";
        press(UP, PatternPage::OWN_LINES + 1);
    }

    press(DOWN, PatternPage::OWN_LINES);
    press(BUTTON_B);
    EXPECT_EQ(list.depth(), 0u);
    EXPECT_EQ(game->message(), "This group is a folder it is in");
    EXPECT_TRUE(page.hasNote());

    press(DOWN);
    press(BUTTON_B);
    press(DOWN);
    press(BUTTON_B);
    ASSERT_TRUE(game->isPlacing());
    EXPECT_EQ(floating(), Picture({".O.", "..O", "OOO"}));
}

TEST_F(PlacingTest, TheStickMovesTheFloatingPatternAsItMovesTheCursor) {
    writeFile("patterns/ell.rle", ell);
    choose("ell.rle");
    ASSERT_TRUE(game->isPlacing());
    game->frame();
    const ViewCells start = floatingShown();
    ASSERT_EQ(start.size(), 4u);
    press(RIGHT);
    EXPECT_EQ(floatingShown(), shifted(start, 1, 0));
    press(DOWN, 2);
    EXPECT_EQ(floatingShown(), shifted(start, 1, 2));
    press(LEFT, 3);
    EXPECT_EQ(floatingShown(), shifted(start, -2, 2));
    EXPECT_TRUE(game->isPlacing());
}

TEST_F(PlacingTest, TurnsAndMirrorImagesComeBackToTheStart) {
    writeFile("patterns/ell.rle", ell);
    choose("ell.rle");
    ASSERT_TRUE(game->isPlacing());
    const Picture start = floating();
    const Picture turns[] = {{"OO", ".O", ".O"}, {"..O", "OOO"}, {"O.", "O.", "OO"}, start};
    for (const Picture& turned : turns) {
        press(BUTTON_TURN_CLOCKWISE);
        EXPECT_EQ(floating(), turned);
    }
    press(BUTTON_TURN_ANTICLOCKWISE);
    EXPECT_EQ(floating(), turns[2]);
    press(BUTTON_TURN_CLOCKWISE);
    EXPECT_EQ(floating(), start);

    press(BUTTON_MIRROR);
    EXPECT_EQ(floating(), Picture({"OOO", "..O"}));
    press(BUTTON_MIRROR);
    EXPECT_EQ(floating(), start);
    // Neither the menu nor the rules open on the buttons that turn.
    EXPECT_FALSE(menu().isActive());
    EXPECT_FALSE(menu().isRulesShown());
    EXPECT_TRUE(game->isPlacing());
}

// What B places is exactly what floated, over live cells as well as dead ones.
TEST_F(PlacingTest, BPlacesTheCellsExactlyWhereTheyFloated) {
    writeFile("patterns/glider.rle", "#N Glider\nx = 3, y = 3\nbo$2bo$3o!\n");
    press(BUTTON_B); // a live cell under the pattern's centre
    press(RIGHT, 5);
    press(BUTTON_B); // and one beside it
    press(LEFT, 5);
    const ViewCells before = liveShown();
    ASSERT_EQ(before.size(), 2u);

    choose("glider.rle");
    ASSERT_TRUE(game->isPlacing());
    press(RIGHT);
    press(BUTTON_TURN_CLOCKWISE);
    const ViewCells floated = floatingShown();
    ASSERT_EQ(floated.size(), 5u);
    // The cell under the pattern shows the floating colour, not black.
    for (const auto& cell : before) {
        if (floated.count(cell) == 0) {
            EXPECT_EQ(liveShown().count(cell), 1u) << "a live cell beside the pattern shows";
        }
    }

    press(BUTTON_B);
    EXPECT_FALSE(game->isPlacing());
    EXPECT_TRUE(floatingShown().empty());
    ViewCells expected = floated;
    expected.insert(before.begin(), before.end());
    EXPECT_EQ(liveShown(), expected);
    EXPECT_EQ(liveCells(view().getWorld()), inWorld(expected));
    EXPECT_EQ(view().population(), expected.size());
    EXPECT_TRUE(worldInvariantsHold(view().getWorld()));
    EXPECT_EQ(game->message().find("off the edge"), std::string::npos) << "nothing was left out";
}

// Each floating cell is filled in its own colour, over a live cell as over a
// dead one, inside the grid lines, which stay grey; the cursor's frame stays
// red on top; the cells around stay as they were.
TEST_F(PlacingTest, FloatingCellsFillTheirInsidesInTheirOwnColourAtEverySize) {
    writeFile("patterns/domino.rle", "x = 2, y = 1\n2o!\n");
    SDL_Surface* screen = game->getScreen();
    const auto floats = [screen](int x, int y) {
        return pixelIs(screen, x, y, FloatingPattern::FLOAT_RED, FloatingPattern::FLOAT_GREEN,
                       FloatingPattern::FLOAT_BLUE);
    };
    for (uint32_t zoom = 0; zoom < 4; ++zoom) {
        SCOPED_TRACE(zoom);
        game->clearWorld();
        ASSERT_TRUE(game->setZoom(zoom));
        press(BUTTON_B); // a live cell under the cursor, where the domino's second cell floats
        choose("domino.rle");
        ASSERT_TRUE(game->isPlacing());
        game->frame();
        const Point cursor = view().getCursor();
        const Point cell = view().getCellSize();
        const ViewRect rect = view().getViewRect();
        const int width = int(cell.x), pitch = width + 1;
        // The grid line left of the domino, and the row through its middle.
        const int left = int(rect.x) + int(cursor.x - 1) * pitch;
        const int top = int(rect.y) + int(cursor.y) * (int(cell.y) + 1);
        const int middle = top + 1 + int(cell.y) / 2;
        // Along that row: a white cell, a grey line, the floating dead cell
        // (its last column under the cursor's frame), the frame over the
        // line, the floating live cell, the frame, a white cell.
        for (int k = 1; k <= width; ++k) {
            EXPECT_EQ(colourName(screen, left - pitch + k, middle), "white") << k;
            if (k < width) {
                EXPECT_TRUE(floats(left + k, middle))
                    << "dead cell, pixel " << k << ": " << colourName(screen, left + k, middle);
            }
            EXPECT_TRUE(floats(left + pitch + k, middle))
                << "live cell, pixel " << k << ": " << colourName(screen, left + pitch + k, middle);
        }
        EXPECT_EQ(colourName(screen, left, middle), "grey");
        for (const int x : {left + width, left + pitch, left + 2 * pitch, left + 2 * pitch + 1}) {
            EXPECT_EQ(colourName(screen, x, middle), "red") << x - left;
        }
        EXPECT_EQ(colourName(screen, left + 2 * pitch + 2, middle), "white");
        // Every row of the dead cell floats; above and below it nothing does.
        for (int y = top + 1; y <= top + int(cell.y); ++y) {
            EXPECT_TRUE(floats(left + 1, y)) << y - top;
        }
        EXPECT_EQ(colourName(screen, left + 1, top), "grey");
        EXPECT_EQ(colourName(screen, left + 1, top - 1), "white");
        EXPECT_EQ(colourName(screen, left + 1, top + int(cell.y) + 1), "grey");
        EXPECT_EQ(colourName(screen, left + 1, top + int(cell.y) + 2), "white");
        press(BUTTON_Y);
    }
}

// A placement is one change: one undo takes all its cells back, and the
// change before it stays until the next undo.
// Around the cursor, whose frame crosses the floating cells above and below
// it, every pixel is what the view, the floating cells and the frame drawn
// last make of it, at every cell size.
TEST_F(PlacingTest, TheCursorsFrameStaysOnTopOfAFloatingBlock) {
    writeFile("patterns/block.rle", "x = 3, y = 3\n3o$3o$3o!\n");
    SDL_Surface* screen = game->getScreen();
    for (uint32_t zoom = 0; zoom < 4; ++zoom) {
        SCOPED_TRACE(zoom);
        ASSERT_TRUE(game->setZoom(zoom));
        choose("block.rle");
        ASSERT_TRUE(game->isPlacing());
        game->frame();
        const Point cursor = view().getCursor(), cell = view().getCellSize();
        const ViewRect rect = view().getViewRect();
        const int cx = int(cursor.x), cy = int(cursor.y), w = int(cell.x), h = int(cell.y);
        const int pitchX = w + 1, pitchY = h + 1;
        // The frame: two pixels over the grid lines around the cursor's cell.
        const int x0 = int(rect.x) + cx * pitchX - 1, y0 = int(rect.y) + cy * pitchY - 1;
        const auto inFrame = [&](int x, int y) {
            const bool across = x >= x0 && x < x0 + w + 4, down = y >= y0 && y < y0 + h + 4;
            return across && down &&
                   (y < y0 + 2 || y >= y0 + h + 2 || x < x0 + 2 || x >= x0 + w + 2);
        };
        int wrong = 0;
        for (int y = int(rect.y) + (cy - 2) * pitchY; y < int(rect.y) + (cy + 3) * pitchY; ++y) {
            for (int x = int(rect.x) + (cx - 2) * pitchX; x < int(rect.x) + (cx + 3) * pitchX;
                 ++x) {
                const int i = (x - int(rect.x)) / pitchX, j = (y - int(rect.y)) / pitchY;
                const bool gridLine =
                    (x - int(rect.x)) % pitchX == 0 || (y - int(rect.y)) % pitchY == 0;
                std::string expected = gridLine ? "grey" : "white";
                if (!gridLine && std::abs(i - cx) <= 1 && std::abs(j - cy) <= 1) {
                    expected = "floating";
                }
                if (inFrame(x, y)) {
                    expected = "red";
                }
                const bool floats =
                    pixelIs(screen, x, y, FloatingPattern::FLOAT_RED, FloatingPattern::FLOAT_GREEN,
                            FloatingPattern::FLOAT_BLUE);
                const std::string shown = floats ? "floating" : colourName(screen, x, y);
                if (shown != expected && ++wrong <= 5) {
                    ADD_FAILURE() << "(" << x << "," << y << ") shows " << shown << ", not "
                                  << expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        press(BUTTON_Y);
    }
}

// At every size, the game's own sizes from 8 pixels to a pixel for 4 x 4
// cells: with the gun floating over a soup, every pixel of the screen is what
// the plain reference drawing makes of the view, one fill per floating cell
// and the cursor's frame on top; the gun's centre cell is the one under the
// frame's centre, which a click there would pick, and B places it there.
// Zoomed out the cursor may stand anywhere in its block (at the grid's last
// cell, after a fit); the gun once spread over a pixel a cell there, and
// centred on the cursor's own cell rather than the one its frame shows.
TEST_F(PlacingTest, TheFloatingPatternAndTheCursorMatchTheReferenceAtEverySize) {
    writeFile("patterns/gun.rle", publishedGun);
    SDL_Surface* screen = game->getScreen();
    SDL_Surface* reference = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    ASSERT_NE(reference, nullptr);
    game->randomSoup();
    enum Where { MIDDLE, FIRST_CELL, LAST_CELL, AFTER_FIT };
    const struct {
        uint32_t zoom;
        Where where;
    } cases[] = {{0, MIDDLE},     {0, LAST_CELL}, {1, MIDDLE},     {2, FIRST_CELL}, {3, MIDDLE},
                 {3, LAST_CELL},  {4, MIDDLE},    {4, FIRST_CELL}, {4, LAST_CELL},  {5, MIDDLE},
                 {5, LAST_CELL},  {6, MIDDLE},    {6, AFTER_FIT},  {6, LAST_CELL},  {7, MIDDLE},
                 {7, FIRST_CELL}, {7, LAST_CELL}, {7, AFTER_FIT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << ", case " << c.where);
        if (c.where == AFTER_FIT) {
            game->fitView(); // the whole world: 2 x 2 cells a pixel
        }
        ASSERT_TRUE(game->setZoom(c.zoom));
        choose("gun.rle");
        ASSERT_TRUE(game->isPlacing());
        if (c.where == FIRST_CELL || c.where == LAST_CELL) {
            holdUntilStopped(c.where == FIRST_CELL ? LEFT : RIGHT);
            holdUntilStopped(c.where == FIRST_CELL ? UP : DOWN);
            const Point at = view().getViewport().gridPosition(view().getCursor());
            ASSERT_EQ(at, c.where == FIRST_CELL ? Point(0, 0) : Point(299, 249));
        }
        game->frame();
        const FloatingPattern& floatingPattern = game->getFloatingPattern();
        int32_t left = 0, top = 0;
        floatingPattern.topLeft(view().getViewport(), left, top);

        ASSERT_EQ(0, SDL_BlitSurface(screen, nullptr, reference, nullptr)); // the top bar
        const ViewRect rect = view().getViewRect();
        drawReferenceFrame(reference, rect, view());
        drawReferenceFloating(reference, rect, view(), floatingPattern.getPattern(), left, top);
        int wrong = 0;
        for (int y = 0; y < screen->h; ++y) {
            for (int x = 0; x < screen->w; ++x) {
                if (pixelAt(screen, x, y) != pixelAt(reference, x, y) && ++wrong <= 5) {
                    ADD_FAILURE() << "(" << x << "," << y << ") shows " << colourName(screen, x, y)
                                  << ", the reference " << colourName(reference, x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0);

        // The frame's centre pixel, and the cell a click there picks.
        const Viewport& viewport = view().getViewport();
        const uint32_t line = viewport.getLineWidth(), shift = viewport.getShift();
        const Point cursor = view().getCursor(), cell = view().getCellSize();
        const Pixel centre = {
            int32_t(rect.x + line + (cursor.x >> shift) * (cell.x + line) + cell.x / 2),
            int32_t(rect.y + line + (cursor.y >> shift) * (cell.y + line) + cell.y / 2)};
        Point picked;
        ASSERT_TRUE(viewport.cellAt(centre, picked));
        const Point size = floatingPattern.getPattern().getSize();
        EXPECT_EQ(viewport.gridPosition(picked),
                  Point(uint32_t(left) + size.x / 2, uint32_t(top) + size.y / 2));
        const Picture gun = floating();
        press(BUTTON_B);
        ASSERT_FALSE(game->isPlacing());
        for (int32_t y = 0; y < int32_t(gun.size()); ++y) {
            for (int32_t x = 0; x < int32_t(gun[y].size()); ++x) {
                const int32_t gx = left + x + 1, gy = top + y + 1; // the world's cell
                if (gun[y][x] == 'O' && gx >= 1 && gy >= 1 && gx <= 300 && gy <= 250) {
                    EXPECT_TRUE(view().getWorld().isAlive(uint32_t(gx), uint32_t(gy)))
                        << "gun cell " << x << "," << y;
                }
            }
        }
        press(BUTTON_UNDO);
        // In play, B switches that same cell.
        const CellSet before = liveCells(view().getWorld());
        press(BUTTON_B);
        CellSet switched;
        const CellSet after = liveCells(view().getWorld());
        std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                      std::inserter(switched, switched.end()));
        const Point world = viewport.gridPosition(picked) + 1;
        EXPECT_EQ(switched, CellSet({Cell(world.x, world.y)}));
        press(BUTTON_UNDO);
    }
    SDL_FreeSurface(reference);
}

TEST_F(PlacingTest, OneUndoTakesAPlacementBack) {
    writeFile("patterns/glider.rle", "#N Glider\nx = 3, y = 3\nbo$2bo$3o!\n");
    press(BUTTON_B);
    press(RIGHT);
    press(BUTTON_B);
    const CellSet drawn = liveCells(view().getWorld());
    ASSERT_EQ(drawn.size(), 2u);
    choose("glider.rle");
    ASSERT_TRUE(game->isPlacing());
    press(DOWN);
    press(BUTTON_B);
    ASSERT_EQ(view().population(), 6u) << "the glider over one of the two cells";

    press(BUTTON_UNDO);
    EXPECT_EQ(liveCells(view().getWorld()), drawn);
    EXPECT_TRUE(worldInvariantsHold(view().getWorld()));
    press(BUTTON_UNDO);
    EXPECT_EQ(view().population(), 1u) << "the second cell's switch was the step before";
}

TEST_F(PlacingTest, CellsBeyondEachEdgeAreLeftOutAndCounted) {
    // 20 x 16 cells: held by its centre, it hangs over an edge the cursor nears.
    std::string block = "x = 20, y = 16\n";
    for (int row = 0; row < 15; ++row) {
        block += "20o$";
    }
    writeFile("patterns/block.rle", block + "20o!\n");
    const struct {
        Button towards;
        const char* edge;
    } edges[] = {{LEFT, "left"}, {RIGHT, "right"}, {UP, "top"}, {DOWN, "bottom"}};
    for (const auto& e : edges) {
        SCOPED_TRACE(e.edge);
        game.reset(); // a fresh game: the cursor in the middle again
        game.reset(new Game());
        startQuietly();
        choose("block.rle");
        ASSERT_TRUE(game->isPlacing());
        holdUntilStopped(e.towards);
        const ViewCells floated = floatingShown();
        ASSERT_FALSE(floated.empty());

        press(BUTTON_B);
        EXPECT_FALSE(game->isPlacing());
        EXPECT_EQ(liveShown(), floated);
        const World& world = view().getWorld();
        EXPECT_TRUE(worldInvariantsHold(world));
        // What stayed is the block's part on this side of the edge: as tall
        // (or wide) as the block, cut short across the edge, and reaching it.
        const CellSet placed = liveCells(world);
        Cell low(UINT32_MAX, UINT32_MAX), high(0, 0);
        for (const Cell& c : placed) {
            low = Cell(std::min(low.first, c.first), std::min(low.second, c.second));
            high = Cell(std::max(high.first, c.first), std::max(high.second, c.second));
        }
        const uint32_t width = high.first - low.first + 1, height = high.second - low.second + 1;
        EXPECT_EQ(placed.size(), width * height) << "not a rectangle";
        const bool across = e.towards == LEFT || e.towards == RIGHT;
        EXPECT_EQ(across ? height : width, across ? 16u : 20u);
        EXPECT_LT(across ? width : height, across ? 20u : 16u);
        const Point size = world.getSize();
        const bool reached[] = {low.first == 1, high.first == size.x, low.second == 1,
                                high.second == size.y};
        EXPECT_TRUE(reached[&e - edges]);
        EXPECT_EQ(game->message(), std::to_string(320 - placed.size()) + " cells off the edge");
        EXPECT_FALSE(game->messageIsFailure());
    }
}

// A world narrower and shorter than the view: what floats beyond its edge is
// not drawn, as it will not be placed.
TEST_F(PlacingTest, NothingFloatsBeyondTheEdgeOfAWorldSmallerThanTheView) {
    writeFile("saves/savegame2.sav", worldText(30, 26));
    ASSERT_TRUE(game->loadGame(2));
    writeFile("patterns/block.rle", "x = 12, y = 4\n12o$12o$12o$12o!\n");
    choose("block.rle");
    ASSERT_TRUE(game->isPlacing());
    // From the cursor's start (24, 15): its middle near the corner.
    press(RIGHT, 4);
    press(DOWN, 10);
    const ViewCells floated = floatingShown();
    ASSERT_FALSE(floated.empty());
    for (const auto& cell : floated) {
        EXPECT_LT(cell.first, 30u);
        EXPECT_LT(cell.second, 26u);
    }
    press(BUTTON_B);
    EXPECT_EQ(liveShown(), floated);
    EXPECT_EQ(view().population(), floated.size());
    EXPECT_LT(view().population(), 48u);
}

TEST_F(PlacingTest, YPutsThePatternAwayAndNeitherStepsNorChangesTheWorld) {
    writeFile("patterns/ell.rle", ell);
    press(BUTTON_B); // one live cell, which a step would kill
    const CellSet before = liveCells(view().getWorld());
    choose("ell.rle");
    ASSERT_TRUE(game->isPlacing());
    press(BUTTON_Y);
    EXPECT_FALSE(game->isPlacing());
    EXPECT_FALSE(menu().isActive());
    EXPECT_TRUE(floatingShown().empty());
    EXPECT_EQ(liveCells(view().getWorld()), before);
    // Back in play, Y steps again.
    press(BUTTON_Y);
    EXPECT_EQ(view().population(), 0u);
}

TEST_F(PlacingTest, AnUnreadableFileIsListedByFileNameAndChosenSaysWhy) {
    writeFile("patterns/bad.rle", "#N Not Life-like\nx = 3, y = 3, rule = B36/S23H\nbo$2bo$3o!\n");
    writeFile("patterns/empty.cells", "!Name: Nothing at all\n");
    writeFile("patterns/huge.rle", "");
    truncate("patterns/huge.rle", FloatingPattern::MAX_FILE_BYTES + 1);
    mkfifo("patterns/fifo.rle", 0644);
    writeFile("patterns/odd\x01\xff.lif", "#Life 1.06\n0 0\nx\n");
    const struct {
        const char* file;
        const char* message; // the reader's, naming the file alone
        const char* printed; // its line, naming the file by its path
    } cases[] = {
        {"bad.rle", "bad.rle, line 2: rule \"B36/S23H\": Hexagonal rules are not supported.",
         nullptr},
        {"empty.cells", "empty.cells: holds no live cell", nullptr},
        {"huge.rle", "huge.rle: is larger than 4194304 bytes", nullptr},
        {"fifo.rle", "fifo.rle: could not be read", nullptr},
        {"odd\x01\xff.lif", "odd??.lif, line 3: expected a cell \"<x> <y>\", two whole numbers",
         "patterns/odd\\x01\\xFF.lif, line 3: expected a cell \"<x> <y>\", two whole numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ::testing::internal::CaptureStderr();
        choose(c.file);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(game->isPlacing());
        EXPECT_EQ(menu::PATTERNS_PAGE, menu().openPage()) << "the page stays open to choose again";
        EXPECT_TRUE(game->messageIsFailure());
        EXPECT_EQ(game->message(), c.message);
        const std::string line =
            c.printed != nullptr ? c.printed : "patterns/" + std::string(c.message);
        EXPECT_EQ(printed, "ERROR (Game, Line 370): " + line + "\n");
        // The page shows the whole message until the selection moves.
        EXPECT_TRUE(menu().getPatternPage().hasNote());
        press(UP);
        EXPECT_FALSE(menu().getPatternPage().hasNote());
        press(BUTTON_Y);
        press(BUTTON_L);
    }
}

// A file name's bytes reach standard error escaped, as the top bar shows
// them as '?': a name with ESC and BEL once retitled and cleared the
// terminal the game was started from when the file was chosen.
TEST_F(PlacingTest, AFileNameWithTerminalControlsShowsEscapedOnStandardError) {
    const std::string name = "\x1b]0;Owned\x07\x1b[2J\x1b[3J\xc2\x9b"
                             "2J.rle";
    writeFile("patterns/" + name, "x = 1, y = 1, rule = B36/S23H\no!\n");
    ::testing::internal::CaptureStderr();
    choose(name);
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "ERROR (Game, Line 370): patterns/\\x1B]0;Owned\\x07\\x1B[2J\\x1B[3J\\xC2\\x9B2J.rle, "
        "line 1: rule \"B36/S23H\": Hexagonal rules are not supported.\n");
    EXPECT_EQ(game->message(), "?]0;Owned??[2J?[3J??2J.rle, line 1: rule \"B36/S23H\": Hexagonal "
                               "rules are not supported.");
}

TEST_F(PlacingTest, TheListKeepsToItsBoundsAndSaysSo) {
    for (int i = 0; i < PatternList::MAX_ENTRIES + 4; ++i) {
        writeFile("patterns/p" + std::to_string(1000 + i) + ".rle", "x = 1, y = 1\no!\n");
    }
    openPatternsPage();
    const PatternPage& page = menu().getPatternPage();
    EXPECT_EQ(page.getList().size(), uint32_t(PatternList::MAX_ENTRIES));
    EXPECT_EQ(game->message(), "Not every pattern listed");
    // The selection scrolls the names; the last is reached a page at a time.
    press(DOWN, layout::pageLines + 2);
    EXPECT_EQ(page.selectedLine(), layout::pageLines);
    EXPECT_EQ(page.getFirstShown(), 3u);
    press(RIGHT, PatternList::MAX_ENTRIES);
    const uint32_t last = PatternList::MAX_ENTRIES + PatternPage::OWN_LINES - 1;
    EXPECT_EQ(page.getSelected(), last);
    press(DOWN);
    EXPECT_EQ(page.selectedLine(), 1);
    press(UP);
    press(LEFT);
    EXPECT_EQ(page.getSelected(), last - (layout::pageLines - PatternPage::OWN_LINES));
    EXPECT_EQ(page.selectedLine(), PatternPage::OWN_LINES + 1);
}

TEST_F(PlacingTest, TheLiveAreaIsSavedAsANewPatternThatReadsBackTheSame) {
    press(BUTTON_B);
    press(RIGHT, 3);
    press(DOWN);
    press(BUTTON_B);
    press(RIGHT);
    press(BUTTON_B);
    writeFile("patterns/pattern1.rle", "the player's own");

    openPatternsPage();
    press(BUTTON_B); // the save line
    EXPECT_EQ(game->message(), "Saved pattern2.rle");
    EXPECT_FALSE(game->messageIsFailure());
    EXPECT_EQ(fileText("patterns/pattern1.rle"), "the player's own");
    Pattern saved;
    PatternError error;
    ASSERT_TRUE(readPatternFile("patterns/pattern2.rle", Point(300, 250), saved, error))
        << error.getMessage();
    EXPECT_EQ(picture(saved), Picture({"O....", "...OO"}));
    EXPECT_STREQ(saved.getName(), "Pattern 2");
    // The page lists it at once, and it places as it was.
    EXPECT_EQ(menu::PATTERNS_PAGE, menu().openPage());
    const PatternList& list = menu().getPatternPage().getList();
    ASSERT_EQ(list.size(), 2u);
    // Listed by its name, "Pattern 2", before the other's file name.
    EXPECT_STREQ(list.fileName(0), "pattern2.rle");
    EXPECT_STREQ(list.shownName(0), "Pattern 2");
    press(BUTTON_Y);
    press(BUTTON_L);
    game->clearWorld();
    choose("pattern2.rle");
    ASSERT_TRUE(game->isPlacing());
    press(BUTTON_B);
    Pattern placed;
    ASSERT_TRUE(captureLiveArea(view().getWorld(), placed));
    EXPECT_EQ(picture(placed), Picture({"O....", "...OO"}));
}

// Nothing is lost when the live area cannot be saved: the player hears why,
// and no file is left half-written in patterns/.
TEST_F(PlacingTest, ASaveThatCannotBeMadeSaysWhyAndLeavesNoFile) {
    openPatternsPage();
    press(BUTTON_B);
    EXPECT_EQ(game->message(), "Nothing alive to save");
    EXPECT_TRUE(game->messageIsFailure());
    press(BUTTON_Y);
    press(BUTTON_L);

    press(BUTTON_B); // something to save
    writeFile("patterns/pattern1.rle", "the player's own");
    std::vector<StorageFault> faults = storageFaults();
    faults.push_back({"no folder", [] { rename("patterns", "elsewhere"); }, "Pattern not saved"});
    for (const StorageFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const ChildReport report = inChild(
            [&] {
                fault.make();
                return game->savePattern() ? std::string("saved") : game->message();
            },
            "/dev/null");
        EXPECT_EQ(report.told, fault.message) << "the save must report its failure";
        chmod("patterns", 0755);
        rename("elsewhere", "patterns");
        EXPECT_EQ(fileText("patterns/pattern1.rle"), "the player's own");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("patterns"),
                                std::filesystem::directory_iterator()),
                  1)
            << "a file was left behind";
    }
}

// A pattern file exactly as Life sites publish it plays unchanged.
TEST_F(PlacingTest, AnRleFileAsLifeSitesPublishItPlaysUnchanged) {
    writeFile("patterns/gosper-gun.rle", publishedGun);
    openPatternsPage();
    EXPECT_STREQ(menu().getPatternPage().getList().shownName(0), "Gosper glider gun");
    press(BUTTON_Y);
    press(BUTTON_L);
    choose("gosper-gun.rle");
    ASSERT_TRUE(game->isPlacing()) << game->message();
    press(BUTTON_B);
    EXPECT_EQ(game->message().find("off the edge"), std::string::npos) << game->message();
    ASSERT_EQ(view().population(), 36u);

    // Cell for cell the picture, where it was placed.
    const World& world = view().getWorld();
    const Cell corner = topLeftOf(liveCells(world));
    World drawn(world.getSize());
    setAlive(drawn, pattern(gun, corner.first, corner.second));
    EXPECT_EQ(liveCells(world), liveCells(drawn));

    // Played: generation by generation as the drawn gun.
    ReferenceWorld reference(drawn);
    for (int generation = 1; generation <= 60; ++generation) {
        press(BUTTON_Y);
        reference.step();
    }
    EXPECT_EQ(world.getPopulation(), reference.getPopulation());
    for (uint32_t y = 1; y <= world.getSize().y; ++y) {
        for (uint32_t x = 1; x <= world.getSize().x; ++x) {
            ASSERT_EQ(world.isAlive(x, y), reference.row(y)[x] != 0) << x << "," << y;
        }
    }
    EXPECT_GT(world.getPopulation(), 36u) << "no glider left the gun";
}

// A pattern of another rule floats as any other, its rule named in the top
// bar, and its rule and grid become the New page's choices.
TEST_F(PlacingTest, APatternOfAnotherRuleSaysSoAndOffersItsWorld) {
    writeFile("patterns/replicator.rle",
              "#N Replicator\nx = 5, y = 5, rule = B36/S23:T600,500\n2b3o$bo2bo$o3bo$o2bo$3o!\n");
    writeFile("patterns/glider.rle", "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
    ASSERT_TRUE(game->takePattern("patterns/glider.rle", "glider.rle"));
    EXPECT_EQ(std::string::npos, game->message().find("pattern")) << game->message();
    ASSERT_TRUE(game->takePattern("patterns/replicator.rle", "replicator.rle"));
    EXPECT_EQ("HighLife pattern", game->message());
    EXPECT_TRUE(game->isPlacing());
    const NewWorldChoice& choice = game->getNewWorldChoice();
    EXPECT_EQ(Point(600, 500), choice.size());
    EXPECT_EQ(TOPOLOGY_TORUS, choice.topology());
    EXPECT_EQ(Rule::namedAt(1), choice.rule());
    // The world keeps its own rule until a New world is made.
    EXPECT_TRUE(game->getWorldView().getWorld().getRule().isConway());
}
