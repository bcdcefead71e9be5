// Selecting, copying and pasting through real events on a whole Game, on both
// builds: the selection started from the options page and stretched with the
// stick, each action's button and its undo, turns at the world's edge, the
// copy pasted as a floating pattern and placed, the frame drawn over the view,
// and a gun's glider stream taken, pasted three times turned and saved. The
// world's cells are checked against pictures moved and turned here by hand.
#include "game/Selecting.h"

#include "game/FloatingPattern.h"
#include "game/PatternPage.h"
#include "patterns/PatternFile.h"
#include "support/GameFixture.h"
#include "support/PatternChecks.h"
#include "support/WorldChecks.h"

#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// A picture turned a quarter clockwise, by its rows.
Picture turnedClockwise(const Picture& rows) {
    Picture turned(rows.empty() ? 0 : rows[0].size(), std::string(rows.size(), '.'));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            turned[x][rows.size() - 1 - y] = rows[y][x];
        }
    }
    return turned;
}

Picture mirrored(Picture rows) {
    for (std::string& row : rows) {
        row.assign(row.rbegin(), row.rend());
    }
    return rows;
}

// The live cells of grid area (left, top) of `width` x `height` cells as a
// picture ('O' alive).
Picture areaOf(const CellSet& cells, uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
    Picture rows(height, std::string(width, '.'));
    for (const Cell& cell : cells) {
        const uint32_t x = cell.first - 1, y = cell.second - 1;
        if (x >= left && x < left + width && y >= top && y < top + height) {
            rows[y - top][x - left] = 'O';
        }
    }
    return rows;
}

// The world's cells with the picture's live cells added, its top-left
// character on grid position (left, top).
CellSet withPicture(CellSet cells, const Picture& rows, int32_t left, int32_t top) {
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == 'O') {
                cells.insert(Cell(uint32_t(left + int32_t(x)) + 1, uint32_t(top + int32_t(y)) + 1));
            }
        }
    }
    return cells;
}

class SelectingTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        mkdir("patterns", 0755);
        startQuietly(); // paused
    }

    // Chooses the options page's line `label` through the menu's buttons.
    void chooseOption(const std::string& label) {
        tap(BUTTON_L);
        ASSERT_TRUE(menu().isActive());
        int line = 1;
        while (line <= menu::pages[menu::OPTIONS_PAGE].lineCount &&
               label != menu::pages[menu::OPTIONS_PAGE].lines[line - 1].label) {
            ++line;
        }
        ASSERT_LE(line, menu::pages[menu::OPTIONS_PAGE].lineCount) << label;
        while (menu().selected(menu::OPTIONS_PAGE) != line) {
            tap(DOWN);
        }
        tap(BUTTON_B);
    }
    // The grid position the cursor acts on.
    Point cursorCell() const {
        return view().getViewport().gridPosition(view().getViewport().cursorTarget());
    }
    // Walks the cursor to grid position `to` with the stick.
    void walkTo(const Point& to) {
        for (int i = 0; i < 1000 && cursorCell().x != to.x; ++i) {
            tap(cursorCell().x < to.x ? RIGHT : LEFT);
        }
        for (int i = 0; i < 1000 && cursorCell().y != to.y; ++i) {
            tap(cursorCell().y < to.y ? DOWN : UP);
        }
        ASSERT_EQ(to, cursorCell());
    }
    // Places the pattern of RLE `text` centred on the cursor.
    void place(const std::string& text) {
        writeFile("patterns/placed.rle", text);
        ASSERT_TRUE(game->takePattern("patterns/placed.rle", "placed.rle"));
        tap(BUTTON_B);
        ASSERT_FALSE(game->isPlacing());
    }
    // The selection's corner and size as the game holds it.
    void selection(Point& topLeft, Point& size) const {
        ASSERT_TRUE(view().getViewport().selectedArea(topLeft, size));
    }
    CellSet cells() const { return liveCells(view().getWorld()); }
    Picture copied() const { return picture(game->getSelecting().getCopy()); }
};

// A scatter of cells wider than high: each turn and mirror image differs.
const char* const scatter = "x = 7, y = 5\nob2o2bo$2bo2bo$obo$3b3o$o5bo!\n";

} // namespace

// Each action asks for its button, changes what it must, keeps the
// selection and is taken back whole by one undo.
TEST_F(SelectingTest, EachActionChangesTheSelectionOrItsOutsideAndUndoTakesItBack) {
    walkTo(Point(100, 100));
    place(scatter); // grid positions (97, 98) to (103, 102)
    walkTo(Point(95, 120));
    place(scatter); // a second scatter outside the selection
    walkTo(Point(98, 99));
    chooseOption("Select");
    ASSERT_TRUE(game->isSelecting());
    EXPECT_FALSE(menu().isActive());
    tap(RIGHT, 4);
    tap(DOWN, 2);
    Point topLeft, size;
    selection(topLeft, size);
    EXPECT_EQ(Point(98, 99), topLeft);
    EXPECT_EQ(Point(5, 3), size);
    EXPECT_EQ(0u, game->getSelecting().barText().find("5 x 3  "));

    const CellSet before = cells();
    const Picture inside = areaOf(before, 98, 99, 5, 3);
    const auto outsideOf = [](const CellSet& all) {
        CellSet outside;
        for (const Cell& cell : all) {
            if (!(cell.first > 98 && cell.first <= 103 && cell.second > 99 && cell.second <= 102)) {
                outside.insert(cell);
            }
        }
        return outside;
    };
    const CellSet outside = outsideOf(before);
    const CellSet insideCells = withPicture(CellSet(), inside, 98, 99);
    ASSERT_FALSE(insideCells.empty());

    tap(BUTTON_COPY);
    EXPECT_EQ(inside, copied());
    EXPECT_EQ(before, cells());
    EXPECT_EQ(std::to_string(insideCells.size()) + " cells copied", game->message());

    const struct {
        const char* name;
        Button button;
        CellSet after; // empty: checked below
    } actions[] = {
        {"cut", BUTTON_CUT, outside},
        {"clear inside", BUTTON_CLEAR_INSIDE, outside},
        {"clear outside", BUTTON_CLEAR_OUTSIDE, insideCells},
        {"a soup inside", BUTTON_SOUP_INSIDE, CellSet()},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        const uint32_t steps = view().getHistory().steps();
        tap(action.button);
        if (action.button == BUTTON_SOUP_INSIDE) {
            EXPECT_EQ(outside, outsideOf(cells()));
        } else {
            EXPECT_EQ(action.after, cells());
        }
        EXPECT_EQ(steps + 1, view().getHistory().steps());
        EXPECT_TRUE(game->isSelecting());
        tap(BUTTON_UNDO);
        EXPECT_EQ(before, cells());
    }
    EXPECT_EQ(inside, copied()) << "the cut's copy is the same cells";

    // Mirrored in place, then back: the copy of each shows the cells turned.
    tap(BUTTON_MIRROR);
    tap(BUTTON_COPY);
    EXPECT_EQ(mirrored(inside), copied());
    tap(BUTTON_MIRROR);
    EXPECT_EQ(before, cells());

    // Y (the desktop's Esc) drops the selection; the world stays.
    tap(BUTTON_DROP_SELECTION);
    EXPECT_FALSE(game->isSelecting());
    EXPECT_EQ(before, cells());
}

// A quarter turn keeps the selection's centre cell; the selection becomes
// the turned rectangle, and what is turned over the world's edge is left out
// and counted in the top bar.
TEST_F(SelectingTest, TurnsOfWideAndTallSelectionsAtTheEdgeLeaveCellsOut) {
    walkTo(Point(150, 0));
    place("x = 7, y = 1\n7o!\n"); // grid positions (147, 0) to (153, 0)
    walkTo(Point(147, 0));
    chooseOption("Select");
    tap(RIGHT, 6);
    tap(DOWN);
    const CellSet before = cells();

    tap(BUTTON_TURN_CLOCKWISE);
    EXPECT_EQ("2 cells left out", game->message());
    Point topLeft, size;
    selection(topLeft, size);
    EXPECT_EQ(Point(149, 0), topLeft); // rows -2 to 4 turned, 0 to 4 kept
    EXPECT_EQ(Point(2, 5), size);
    EXPECT_EQ(withPicture(CellSet(), Picture(5, ".O"), 149, 0), cells());
    EXPECT_EQ(Point(150, 4), cursorCell());

    // Turned back anticlockwise about the tall selection's centre: the five
    // cells left come back lying, a row lower.
    tap(BUTTON_TURN_ANTICLOCKWISE);
    selection(topLeft, size);
    EXPECT_EQ(Point(148, 1), topLeft);
    EXPECT_EQ(Point(5, 2), size);
    EXPECT_EQ(withPicture(CellSet(), {"OOOOO"}, 148, 1), cells());

    tap(BUTTON_UNDO);
    tap(BUTTON_UNDO);
    EXPECT_EQ(before, cells());
}

// The copy floats at the cursor as a pattern from the page does; placed,
// it is one undo step, and pasting again floats another copy.
TEST_F(SelectingTest, ThePastedCopyFloatsAndPlacesAsAPatternDoes) {
    chooseOption("Paste");
    EXPECT_EQ("Nothing copied", game->message());
    EXPECT_FALSE(game->isPlacing());
    tap(BUTTON_L); // the menu closed again

    walkTo(Point(60, 60));
    place(scatter);
    walkTo(Point(57, 58));
    chooseOption("Select");
    tap(RIGHT, 6);
    tap(DOWN, 4);
    tap(BUTTON_COPY);
    tap(BUTTON_DROP_SELECTION);
    const CellSet before = cells();
    const Picture copy = copied();

    walkTo(Point(120, 100));
    chooseOption("Paste");
    ASSERT_TRUE(game->isPlacing());
    EXPECT_FALSE(menu().isActive());
    EXPECT_EQ(copy, picture(game->getFloatingPattern().getPattern()));
    tap(BUTTON_TURN_CLOCKWISE);
    tap(RIGHT, 2);
    tap(BUTTON_B);
    EXPECT_FALSE(game->isPlacing());
    // The centre cell (3, 2) of the copy, turned to (2, 3), on the cursor.
    const CellSet once = withPicture(before, turnedClockwise(copy), 122 - 2, 100 - 3);
    EXPECT_EQ(once, cells());

    chooseOption("Paste");
    ASSERT_TRUE(game->isPlacing());
    EXPECT_EQ(copy, picture(game->getFloatingPattern().getPattern())) << "the copy as taken";
    tap(BUTTON_Y); // put away
    EXPECT_EQ(once, cells());
    tap(BUTTON_UNDO);
    EXPECT_EQ(before, cells());
}

// A copy taken in a larger world, loaded before the one played now, floats
// clipped to the world: its top-left part, with the line that says so; one
// that fits floats whole and says nothing.
TEST_F(SelectingTest, ACopyLargerThanTheWorldFloatsClippedWithItsLine) {
    writeFile("saves/savegame2.sav", worldText(400, 30, {{1, 1}, {2, 1}, {400, 1}, {399, 2}}));
    writeFile("saves/savegame3.sav", worldText(300, 250, {{11, 11}, {12, 11}, {13, 11}}));
    bool loaded = false;
    captured(&Game::loadGame, 2, &loaded);
    ASSERT_TRUE(loaded);
    game->getSelecting().selectLiveArea();
    tap(BUTTON_COPY);
    ASSERT_EQ(Picture({"OO" + std::string(397, '.') + "O", std::string(398, '.') + "O."}),
              copied());
    tap(BUTTON_DROP_SELECTION);
    captured(&Game::loadGame, 3, &loaded);
    ASSERT_TRUE(loaded);
    frames(1); // the load's own message shown

    chooseOption("Paste");
    ASSERT_TRUE(game->isPlacing());
    EXPECT_EQ(Picture({"OO" + std::string(298, '.'), std::string(300, '.')}),
              picture(game->getFloatingPattern().getPattern()));
    EXPECT_EQ("Clipped to 300 x 2 of 400 x 2", game->message());
    tap(BUTTON_Y);

    // A copy that fits: no line.
    walkTo(Point(10, 10));
    chooseOption("Select");
    tap(RIGHT, 2);
    tap(BUTTON_COPY);
    tap(BUTTON_DROP_SELECTION);
    chooseOption("Paste");
    ASSERT_TRUE(game->isPlacing());
    EXPECT_EQ(Picture({"OOO"}), picture(game->getFloatingPattern().getPattern()));
    EXPECT_EQ(std::string::npos, game->message().find("Clipped")) << game->message();
}

// The frame lies on the grid lines around the selected cells, in its own
// colour (the cursor's red over it at the cursor), and zoomed out a pixel
// outside the selected blocks; nothing else in the view has its colour.
TEST_F(SelectingTest, TheFrameIsDrawnAroundTheSelectionAtEveryScale) {
    chooseOption("Select");
    tap(RIGHT, 3);
    tap(DOWN, 2);
    SDL_Surface* screen = game->getScreen();
    const struct {
        uint32_t zoom;
        int pitch, line, shift;
    } scales[] = {{1, 6, 1, 0}, {5, 1, 0, 0}, {6, 1, 0, 1}};
    for (const auto& scale : scales) {
        SCOPED_TRACE(scale.zoom);
        ASSERT_TRUE(game->setZoom(scale.zoom));
        game->frame();
        Point topLeft, size;
        selection(topLeft, size);
        const Point offset = view().getViewOffset();
        // The selected cells' pixels, by hand: a block of 2^shift cells a pixel.
        const int left = scale.line + scale.pitch * (int(topLeft.x - offset.x) >> scale.shift);
        const int top = 20 + scale.line + scale.pitch * (int(topLeft.y - offset.y) >> scale.shift);
        const int right = scale.line +
                          scale.pitch * (int(topLeft.x + size.x - 1 - offset.x) >> scale.shift) +
                          scale.pitch - scale.line;
        const int bottom = 20 + scale.line +
                           scale.pitch * (int(topLeft.y + size.y - 1 - offset.y) >> scale.shift) +
                           scale.pitch - scale.line;
        int framed = 0;
        for (int y = 20; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                const bool ring = x >= left - 1 && x <= right && y >= top - 1 && y <= bottom &&
                                  !(x >= left && x < right && y >= top && y < bottom);
                const std::string colour = colourName(screen, x, y);
                if (ring) {
                    EXPECT_TRUE(colour == "selection" || colour == "red") << x << "," << y;
                    framed += colour == "selection";
                } else {
                    ASSERT_NE("selection", colour) << x << "," << y;
                }
            }
        }
        EXPECT_GT(framed, 2 * (right - left));
    }
}

// A player's story: a gun's glider stream selected and copied, three copies
// pasted turned a quarter, a half and three quarters, and the copy saved as
// a pattern that the Patterns page then lists.
TEST_F(SelectingTest, AGunsStreamIsCopiedPastedThreeTimesTurnedAndSaved) {
    walkTo(Point(120, 140));
    place("x = 36, y = 9\n24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$"
          "2o8bo3bob2o4bobo$10bo5bo7bo$11bo3bo$12b2o!\n"); // (102, 136) to (137, 144)
    tap(BUTTON_A);                                         // run
    frames(400);                                           // some 120 generations
    tap(BUTTON_A);
    ASSERT_TRUE(view().isPaused());
    ASSERT_GE(view().generation(), 100u);

    // The stream runs down and to the right from the gun's lower right.
    walkTo(Point(126, 146));
    chooseOption("Select");
    tap(RIGHT, 29);
    tap(DOWN, 29);
    tap(BUTTON_COPY);
    tap(BUTTON_DROP_SELECTION);
    const Picture stream = copied();
    ASSERT_EQ(30u, stream.size());
    ASSERT_GE(game->getSelecting().getCopy().getPopulation(), 10u);
    EXPECT_EQ(stream, areaOf(cells(), 126, 146, 30, 30));

    CellSet expected = cells();
    Picture turned = stream;
    const Point places[] = {Point(30, 40), Point(80, 40), Point(130, 40)};
    for (int copy = 0; copy < 3; ++copy) {
        SCOPED_TRACE(copy);
        turned = turnedClockwise(turned);
        walkTo(places[copy]);
        chooseOption("Paste");
        ASSERT_TRUE(game->isPlacing());
        tap(BUTTON_TURN_CLOCKWISE, copy + 1);
        tap(BUTTON_B);
        expected = withPicture(expected, turned, int32_t(places[copy].x) - 15,
                               int32_t(places[copy].y) - 15);
        EXPECT_EQ(expected, cells());
    }

    // Saved from the Patterns page's second line, trimmed to its live cells.
    chooseOption("Patterns");
    ASSERT_EQ(menu::PATTERNS_PAGE, menu().openPage());
    tap(DOWN);
    tap(BUTTON_B);
    EXPECT_EQ("Saved pattern1.rle", game->message());
    // Listed beside the gun's file, by its name.
    const PatternList& list = menu().getPatternPage().getList();
    ASSERT_EQ(2u, list.size());
    EXPECT_STREQ("pattern1.rle", list.fileName(0));
    EXPECT_STREQ("Pattern 1", list.shownName(0));
    EXPECT_STREQ("placed.rle", list.fileName(1));
    Pattern saved;
    PatternError error;
    ASSERT_TRUE(readPatternFile("patterns/pattern1.rle", Point(300, 250), saved, error));
    EXPECT_EQ(liveArea(stream), picture(saved));
}
