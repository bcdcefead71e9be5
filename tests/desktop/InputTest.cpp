// The desktop's input (Input.h) through a whole Game in its window (dummy
// video driver): the mouse on the world view and on the menu as the game's
// pointer takes it (Pointer.h), the desktop's keys, full screen, and window
// pixels mapped to the cells drawn there.
#include "desktop/Input.h"

#include "game/InfoPage.h"
#include "game/Layout.h"
#include "game/PatternPage.h"
#include "game/ScrollBar.h"
#include "patterns/PatternFormat.h"
#include "support/DesktopFixture.h"
#include "support/WorldChecks.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>

#include <gtest/gtest.h>

using namespace lifetest;
using desktop::Position;

namespace {

typedef std::pair<int, int> ViewCell; // column, row from the view's top-left cell
typedef std::set<ViewCell> ViewCells;

// At the start: 5-pixel cells (6 with the grid line), 54 x 37 visible, the
// view's top-left cell at grid position (150, 125), the cursor at (24, 15)
// and allowed in columns 6..47 and rows 6..30.
const int pitch = 6;

// The middle of visible cell (column, row), in game pixels.
int cellX(int column) {
    return column * pitch + 3;
}
int cellY(int row) {
    return 20 + row * pitch + 3;
}

class InputTest : public DesktopFixture {
protected:
    // The live cells the view shows, as visible cells.
    ViewCells liveVisible() const {
        ViewCells cells;
        const Point offset = view().getViewOffset(), visible = view().getVisibleCells();
        const Point grid = view().getWorld().getSize();
        for (uint32_t row = 0; row < visible.y && offset.y + row < grid.y; ++row) {
            for (uint32_t column = 0; column < visible.x && offset.x + column < grid.x; ++column) {
                if (view().getWorld().isAlive(offset.x + column + 1, offset.y + row + 1)) {
                    cells.insert(ViewCell(int(column), int(row)));
                }
            }
        }
        return cells;
    }

    void click(int gameX, int gameY) {
        pushClick(windowX(gameX), windowY(gameY));
        frame();
    }
    // Presses at the first game pixel, moves through the others in one frame
    // (as a fast hand does between two frames), and releases at the last.
    void stroke(std::initializer_list<std::pair<int, int> > pixels) {
        const std::pair<int, int> first = *pixels.begin(), last = *(pixels.end() - 1);
        pushMouseButton(SDL_BUTTON_LEFT, true, windowX(first.first), windowY(first.second));
        for (const auto& p : pixels) {
            pushMouseMotion(windowX(p.first), windowY(p.second), true);
        }
        pushMouseButton(SDL_BUTTON_LEFT, false, windowX(last.first), windowY(last.second));
        frame();
    }
    // A key held for one frame; it comes up in the next.
    void key(SDLKey sym) {
        pushKey(sym, true);
        frame();
        pushKey(sym, false);
    }
};

// Whether `cells` joins `from` to `to` through neighbours (diagonals count,
// as they do for the world's rule).
bool joins(const ViewCells& cells, ViewCell from, ViewCell to) {
    std::set<ViewCell> reached = {from}, frontier = {from};
    while (!frontier.empty()) {
        std::set<ViewCell> next;
        for (const ViewCell& c : frontier) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const ViewCell n(c.first + dx, c.second + dy);
                    if (cells.count(n) && reached.insert(n).second) {
                        next.insert(n);
                    }
                }
            }
        }
        frontier = next;
    }
    return cells.count(from) && reached.count(to);
}

TEST_F(InputTest, ClickSwitchesTheCellUnderThePointerAndPutsTheCursorThere) {
    const struct {
        int x, y;      // game pixel
        ViewCell cell; // the cell it hits
        bool alive;    // its state after the click
        Point cursor;  // the cursor's cell after the click
    } clicks[] = {
        {100, 100, {16, 13}, true, Point(16, 13)},
        {96, 98, {16, 13}, false, Point(16, 13)},  // the grid line left of a cell is the cell's
        {3, 25, {0, 0}, true, Point(6, 6)},        // in the margin: the cursor stops at its edge
        {319, 239, {53, 36}, true, Point(47, 30)}, // the half-shown corner cell
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(::testing::Message() << "click at " << c.x << "," << c.y);
        click(c.x, c.y);
        EXPECT_EQ(c.alive, liveVisible().count(c.cell) == 1);
        EXPECT_EQ(c.cursor, view().getCursor());
        EXPECT_EQ(Point(150, 125), view().getViewOffset()) << "the view moved under the pointer";
    }
    EXPECT_EQ((ViewCells{{0, 0}, {53, 36}}), liveVisible());
    EXPECT_TRUE(worldInvariantsHold(view().getWorld()));
}

// At every size a click switches the cell under the pointer (zoomed out, the
// middle cell of the pixel's block), which then shows black, and the cursor's
// frame goes round that pixel: the switch key then takes the same cell back.
TEST_F(InputTest, AtEverySizeAClickAndThenTheSwitchKeyActOnTheCellUnderThePointer) {
    // Inside a cell at every size with grid lines, off the margins, and in
    // the world when it all shows in 75 x 63 pixels.
    const Pixel at = {51, 71};
    for (uint32_t zoom = 0; zoom < game->zoomSteps(); ++zoom) {
        ASSERT_TRUE(game->setZoom(zoom));
        const Viewport& viewport = view().getViewport();
        const uint32_t shift = viewport.getShift();
        SCOPED_TRACE(::testing::Message() << "zoom " << zoom << ", " << view().getCellSize().x
                                          << " px, shift " << shift);
        click(at.x, at.y);
        const CellSet live = liveCells(view().getWorld());
        ASSERT_EQ(1u, live.size());
        const Point offset = view().getViewOffset();
        const Point cell(live.begin()->first - 1 - offset.x, live.begin()->second - 1 - offset.y);
        // Its pixel, or its block's, holds the click; zoomed out it is the
        // block's middle cell.
        const Pixel corner = viewport.cellCorner(int32_t(cell.x), int32_t(cell.y));
        const Point size = view().getCellSize();
        EXPECT_TRUE(at.x >= corner.x && at.x < corner.x + int32_t(size.x) && at.y >= corner.y &&
                    at.y < corner.y + int32_t(size.y))
            << "cell " << cell << " at " << corner.x << "," << corner.y;
        const uint32_t half = (1u << shift) / 2;
        EXPECT_EQ(Point(half, half), Point(cell.x % (1u << shift), cell.y % (1u << shift)));
        EXPECT_EQ("black", colourName(game->getScreen(), at.x, at.y));
        const Pixel cursorCorner =
            viewport.cellCorner(int32_t(view().getCursor().x), int32_t(view().getCursor().y));
        EXPECT_EQ(corner.x, cursorCorner.x);
        EXPECT_EQ(corner.y, cursorCorner.y);

        pushButton(BUTTON_B, true);
        frame();
        pushButton(BUTTON_B, false);
        frame();
        EXPECT_EQ(0u, view().population()) << "the switch key took another cell";
    }
}

TEST_F(InputTest, FastDragPaintsAnUnbrokenLineInThePressesState) {
    // One motion event across most of the view: nothing between is missed.
    stroke({{cellX(1), cellY(2)}, {cellX(50), cellY(30)}});
    const ViewCells drawn = liveVisible();
    EXPECT_TRUE(joins(drawn, ViewCell(1, 2), ViewCell(50, 30)));
    for (const ViewCell& c : drawn) {
        // Each painted cell lies on the line from (1, 2) to (50, 30).
        const int across = (c.first - 1) * 28 - (c.second - 2) * 49;
        EXPECT_LE(std::abs(across), 49) << c.first << "," << c.second;
    }

    // A press on a live cell takes cells away: a stroke down column 25 cuts
    // the line and brings nothing to life.
    stroke({{cellX(1), cellY(2)}, {cellX(25), cellY(2)}, {cellX(25), cellY(30)}});
    const ViewCells cut = liveVisible();
    EXPECT_FALSE(cut.count(ViewCell(1, 2)));
    for (const ViewCell& c : cut) {
        EXPECT_TRUE(drawn.count(c)) << c.first << "," << c.second << " came to life";
        EXPECT_NE(25, c.first);
    }
    ASSERT_LT(cut.begin()->first, 25);
    EXPECT_FALSE(joins(cut, *cut.begin(), ViewCell(50, 30))) << "the line is still whole";
    EXPECT_TRUE(worldInvariantsHold(view().getWorld()));
}

TEST_F(InputTest, DragPaintsOnlyWhereThePointerCrossesTheView) {
    // Up into the top bar, along it and back down: only the cells under the
    // pointer while it was over the view.
    stroke({{100, 25}, {100, 5}, {200, 5}, {200, 25}});
    EXPECT_EQ((ViewCells{{16, 0}, {33, 0}}), liveVisible());

    // A drag that starts on the top bar paints nothing.
    stroke({{100, 5}, {100, 100}, {200, 200}});
    EXPECT_EQ(2u, liveVisible().size());
}

TEST_F(InputTest, ManyMovesInOneFrameStillEndWhereThePointerStopped) {
    pushMouseButton(SDL_BUTTON_LEFT, true, windowX(cellX(1)), windowY(cellY(10)));
    // Many moves, yet fewer than SDL's own queue holds.
    const int moves = 100;
    for (int i = 1; i <= moves; ++i) {
        pushMouseMotion(windowX(cellX(1) + i * (cellX(50) - cellX(1)) / moves), windowY(cellY(10)),
                        true);
    }
    frame();
    const ViewCells drawn = liveVisible();
    EXPECT_TRUE(joins(drawn, ViewCell(1, 10), ViewCell(50, 10)));
    EXPECT_EQ(50u, drawn.size());
}

// A stroke, from the press to the release, is one undo step, however many
// cells it painted; each click is one of its own.
TEST_F(InputTest, StrokeIsOneUndoStep) {
    click(cellX(5), cellY(5));
    stroke({{cellX(1), cellY(10)}, {cellX(40), cellY(10)}});
    click(cellX(7), cellY(5));
    ASSERT_EQ(42u, liveVisible().size());
    key(SDLK_z);
    EXPECT_EQ(41u, liveVisible().size());
    key(SDLK_z);
    EXPECT_EQ((ViewCells{{5, 5}}), liveVisible());
    key(SDLK_z);
    EXPECT_EQ(ViewCells(), liveVisible());
    key(SDLK_z);
    EXPECT_EQ("Nothing to undo", game->message());
}

// The desktop's keys for the tools: n a soup, f held fast-forward, Backspace
// rewind, z undo; they work with the menu open too.
TEST_F(InputTest, KeysMakeASoupFastForwardRewindAndUndo) {
    key(SDLK_n);
    const uint32_t soup = view().population();
    EXPECT_GT(soup, 10000u);
    EXPECT_EQ(0u, view().generation());
    // The clock moves as a real one does while the game works, so that
    // fast-forward ends by it, as in play, not at the bound a clock that
    // stands still would give (65,536 generations of a soup, minutes under
    // the sanitizers).
    setTicksPerRead(1);
    key(SDLK_f);
    setTicksPerRead(0);
    const uint32_t ran = view().generation();
    EXPECT_GT(ran, 0u);
    EXPECT_LT(ran, uint32_t(Game::fastForwardMost));
    key(SDLK_ESCAPE); // the menu
    ASSERT_TRUE(menu().isActive());
    key(SDLK_BACKSPACE);
    EXPECT_EQ(soup, view().population());
    EXPECT_EQ(0u, view().generation());
    key(SDLK_z);
    EXPECT_EQ(ran, view().generation());
    key(SDLK_z);
    EXPECT_EQ(0u, view().population());
    EXPECT_TRUE(menu().isActive());
}

TEST_F(InputTest, ClicksBeyondTheGridChangeNothing) {
    writeFile("saves/savegame2.sav", worldText(40, 100));
    bool loaded = false;
    ::testing::internal::CaptureStderr();
    loaded = game->loadGame(2);
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(Point(0, 50), view().getViewOffset()); // columns 40 on are beyond the grid
    click(cellX(39), cellY(5));
    click(cellX(40), cellY(5));
    stroke({{cellX(39), cellY(8)}, {cellX(53), cellY(8)}});
    EXPECT_EQ((ViewCells{{39, 5}, {39, 8}}), liveVisible());
    EXPECT_TRUE(worldInvariantsHold(view().getWorld()));
}

// The options page stands against the right edge from x = 170; line k's
// middle is at y = 45 + 20 k (Speed, Size, Clear, Random, Load, Save and Exit
// on the options page, five slots and Back on the slot pages); the bars'
// steps are 7 pixels wide (the speed's and the step's) or 8 (the size's)
// from x = 245.
TEST_F(InputTest, MenuClicksChooseAsTheButtonsWould) {
    const int page = 200, bars = 245;
    key(SDLK_ESCAPE);
    ASSERT_TRUE(menu().isActive());

    click(bars + 4, 65); // Speed, the first step
    EXPECT_EQ(0u, game->speed());
    EXPECT_EQ(1, menu().selected(menu::OPTIONS_PAGE));
    click(bars + 30, 85); // Size, the fourth step
    EXPECT_EQ(3u, game->zoom());
    EXPECT_EQ(2, menu().selected(menu::OPTIONS_PAGE));
    click(315, 76); // beyond the bar, still on line 2: the last step
    EXPECT_EQ(7u, game->zoom());
    click(bars + 30, 85);

    for (const Position onPage : {Position{page, 40}, Position{page, 220}}) {
        click(onPage.x, onPage.y); // the page's title, below its lines
        EXPECT_TRUE(menu().isActive());
        EXPECT_NE(menu::SAVE_PAGE, menu().openPage());
        EXPECT_EQ(2, menu().selected(menu::OPTIONS_PAGE));
    }

    click(page, 185); // Save
    ASSERT_EQ(menu::SAVE_PAGE, menu().openPage());
    click(page, 183); // below the slot page's last line: nothing
    EXPECT_EQ(menu::SAVE_PAGE, menu().openPage());
    click(page, 105); // slot 3
    EXPECT_EQ(3, menu().selected(menu::SAVE_PAGE));
    EXPECT_TRUE(std::ifstream("saves/savegame3.sav").good());
    click(page, 165); // Back
    EXPECT_NE(menu::SAVE_PAGE, menu().openPage());
    EXPECT_TRUE(menu().isActive());
    EXPECT_EQ(7, menu().selected(menu::OPTIONS_PAGE));

    EXPECT_EQ(ViewCells(), liveVisible()) << "menu clicks reached the world";
    key(SDLK_DOWN);                         // Step
    key(SDLK_DOWN);                         // Exit, scrolled onto line 8
    pushClick(windowX(page), windowY(205)); // Exit
    EXPECT_LEAVES_GAME(game->frame());
}

// The top bar's "menu" and "rules" keys are buttons that light while
// pressed; a click beside the open menu closes it, dropping a question.
// They once looked like buttons and did nothing.
TEST_F(InputTest, TopBarKeysAreButtonsAndAClickBesideTheMenuClosesIt) {
    advanceTicks(Game::messageMs); // the start's message box no longer covers the keys
    SDL_Surface* screen = game->getScreen();
    const Uint32 red = SDL_MapRGB(screen->format, 204, 34, 34);
    const auto press = [&](int x, int y) {
        pushMouseButton(SDL_BUTTON_LEFT, true, windowX(x), windowY(y));
        frame();
    };
    const auto release = [&](int x, int y) {
        pushMouseButton(SDL_BUTTON_LEFT, false, windowX(x), windowY(y));
        frame();
    };
    const struct {
        int x;
        Menu::TopButton button;
        bool menuActive;
        int rulesPage;
    } presses[] = {
        {layout::menuButtonLeft + 4, Menu::MENU_TOP_BUTTON, true, 0},
        {layout::rulesButtonLeft + 4, Menu::RULES_TOP_BUTTON, true, 1},
        {layout::rulesButtonRight - 2, Menu::RULES_TOP_BUTTON, true, 2},
        {layout::rulesButtonLeft - 1, Menu::MENU_TOP_BUTTON, false, 2},
        {layout::rulesButtonLeft, Menu::RULES_TOP_BUTTON, false, 0},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.x);
        press(p.x, 8);
        EXPECT_EQ(p.button, menu().litTopButton());
        const int left =
            p.button == Menu::MENU_TOP_BUTTON ? layout::menuButtonLeft : layout::rulesButtonLeft;
        EXPECT_EQ(red, pixelAt(screen, left, layout::topButtonTop)) << "not lit";
        EXPECT_EQ(p.menuActive, menu().isActive());
        EXPECT_EQ(p.rulesPage, menu().rulesPage());
        release(p.x, 8);
        EXPECT_EQ(Menu::NO_TOP_BUTTON, menu().litTopButton());
        EXPECT_NE(red, pixelAt(screen, left, layout::topButtonTop)) << "still lit";
    }
    click(layout::menuButtonLeft - 10, 8); // the generation's field: no button
    EXPECT_FALSE(menu().isActive());

    // A save's question is dropped with the menu a click beside it closes.
    writeFile("saves/savegame1.sav", worldText(30, 30));
    key(SDLK_ESCAPE);
    click(200, 185); // Save
    click(200, 65);  // slot 1, which holds a world
    ASSERT_EQ(1, menu().replacing());
    click(100, 100);
    EXPECT_FALSE(menu().isActive());
    EXPECT_EQ(0, menu().replacing());
    EXPECT_EQ(worldText(30, 30), fileText("saves/savegame1.sav"));
    EXPECT_EQ(ViewCells(), liveVisible()) << "the click beside the menu reached the world";
    // Clicked twice, a taken slot's line saves.
    key(SDLK_ESCAPE);
    click(200, 65);
    click(200, 65);
    EXPECT_EQ("Saved in slot 1", game->message());
}

// The wheel over the open page scrolls its list, and the scroll bar takes
// a click and a drag; the selection stays in view and nothing is chosen.
// The wheel once zoomed the world behind the list, and a click on the bar
// took the pattern on that row.
TEST_F(InputTest, WheelAndScrollBarScrollTheMenusLists) {
    ASSERT_EQ(0, mkdir("patterns", 0755));
    for (int i = 0; i < 12; ++i) {
        writeFile("patterns/p" + std::to_string(10 + i) + ".rle", "x = 1, y = 1\no!\n");
    }
    const auto wheel = [&](Uint8 button) {
        pushMouseButton(button, true, windowX(200), windowY(150));
        pushMouseButton(button, false, windowX(200), windowY(150));
        frame();
    };
    const int bar = layout::screenWidth - layout::pageWidth + scrolling::barLeft + 1;
    const uint32_t zoom = game->zoom();
    key(SDLK_ESCAPE);
    click(200, 145); // Patterns
    ASSERT_EQ(menu::PATTERNS_PAGE, menu().openPage());
    const PatternPage& patterns = menu().getPatternPage();
    wheel(SDL_BUTTON_WHEELDOWN);
    wheel(SDL_BUTTON_WHEELDOWN);
    EXPECT_EQ(2u, patterns.getFirstShown());
    wheel(SDL_BUTTON_WHEELUP);
    EXPECT_EQ(1u, patterns.getFirstShown());
    EXPECT_EQ(zoom, game->zoom()) << "the wheel reached the world";
    click(bar, 212); // the bar's bottom: the last names
    EXPECT_EQ(6u, patterns.getFirstShown());
    EXPECT_FALSE(game->isPlacing()) << "the click on the bar took a pattern";
    EXPECT_EQ(0u, patterns.getSelected()) << "the own line's selection moved";
    // Dragged from the bottom to the top.
    pushMouseButton(SDL_BUTTON_LEFT, true, windowX(bar), windowY(212));
    pushMouseMotion(windowX(bar - 40), windowY(150), true);
    frame();
    EXPECT_EQ(3u, patterns.getFirstShown());
    pushMouseMotion(windowX(bar), windowY(96), true);
    pushMouseButton(SDL_BUTTON_LEFT, false, windowX(bar), windowY(96));
    frame();
    EXPECT_EQ(0u, patterns.getFirstShown());
    EXPECT_TRUE(menu().isActive());

    // The options page's fourteen lines in eight: the selection moves along.
    key(SDLK_ESCAPE);
    ASSERT_EQ(menu::OPTIONS_PAGE, menu().openPage());
    ASSERT_EQ(5, menu().selected(menu::OPTIONS_PAGE)); // Patterns
    click(bar, 212);
    EXPECT_EQ(7, menu().firstShown(menu::OPTIONS_PAGE));
    EXPECT_EQ(7, menu().selected(menu::OPTIONS_PAGE));
    wheel(SDL_BUTTON_WHEELUP);
    wheel(SDL_BUTTON_WHEELUP);
    EXPECT_EQ(5, menu().firstShown(menu::OPTIONS_PAGE));
    EXPECT_EQ(7, menu().selected(menu::OPTIONS_PAGE));
    for (int i = 0; i < 5; ++i) {
        wheel(SDL_BUTTON_WHEELUP);
    }
    EXPECT_EQ(1, menu().firstShown(menu::OPTIONS_PAGE));
    EXPECT_EQ(zoom, game->zoom());
    EXPECT_EQ(menu::OPTIONS_PAGE, menu().openPage()) << "the click on the bar chose a line";
}

TEST_F(InputTest, ClickOverTheRulesHidesThemAndNothingElse) {
    key(SDLK_F1);
    ASSERT_TRUE(menu().isRulesShown());
    click(100, 100);
    EXPECT_FALSE(menu().isRulesShown());
    EXPECT_EQ(ViewCells(), liveVisible());
    key(SDLK_h);
    EXPECT_EQ(1, menu().rulesPage());
    key(SDLK_h); // selecting's rules next
    EXPECT_EQ(2, menu().rulesPage());
    key(SDLK_h);
    EXPECT_FALSE(menu().isRulesShown());
}

TEST_F(InputTest, EscGoesBackOneStepAndOpensTheMenuFromPlay) {
    click(100, 100); // a lone cell, which a step would take away
    key(SDLK_l);     // the rules
    key(SDLK_ESCAPE);
    EXPECT_FALSE(menu().isRulesShown());
    EXPECT_FALSE(menu().isActive());
    key(SDLK_ESCAPE);
    EXPECT_TRUE(menu().isActive());
    click(200, 165); // Load
    ASSERT_EQ(menu::LOAD_PAGE, menu().openPage());
    key(SDLK_ESCAPE);
    EXPECT_NE(menu::LOAD_PAGE, menu().openPage());
    EXPECT_TRUE(menu().isActive());
    key(SDLK_ESCAPE);
    EXPECT_FALSE(menu().isActive());
    EXPECT_EQ(1u, view().population()) << "Esc stepped or edited the world";
}

TEST_F(InputTest, EnterSelectsInTheMenuAndDoesNothingInPlay) {
    click(100, 100);
    key(SDLK_RETURN);
    EXPECT_EQ(1u, view().population());
    EXPECT_FALSE(menu().isActive());
    key(SDLK_ESCAPE);
    key(SDLK_DOWN);
    key(SDLK_DOWN); // Clear
    key(SDLK_KP_ENTER);
    EXPECT_EQ(0u, view().population());
    EXPECT_TRUE(menu().isActive());
}

TEST_F(InputTest, SizeKeysAndTheWheelChangeTheCellSizeWithinItsRange) {
    const struct {
        SDLKey key; // or the wheel, when SDLK_UNKNOWN
        Uint8 wheel;
        uint32_t zoom;
    } steps[] = {
        {SDLK_MINUS, 0, 2},
        {SDLK_UNKNOWN, SDL_BUTTON_WHEELDOWN, 3},
        {SDLK_KP_MINUS, 0, 4},
        {SDLK_MINUS, 0, 5},
        {SDLK_UNKNOWN, SDL_BUTTON_WHEELDOWN, 6},
        {SDLK_MINUS, 0, 7},
        {SDLK_MINUS, 0, 7}, // the game's world is whole at 2 x 2: 4 x 4 cells a pixel is the last
        {SDLK_PLUS, 0, 6},
        {SDLK_UNKNOWN, SDL_BUTTON_WHEELUP, 5},
        {SDLK_KP_PLUS, 0, 4},
        {SDLK_EQUALS, 0, 3},
        {SDLK_PLUS, 0, 2},
        {SDLK_PLUS, 0, 1},
        {SDLK_PLUS, 0, 0},
        {SDLK_EQUALS, 0, 0}, // 8 px is the largest
    };
    for (const auto& step : steps) {
        if (step.key != SDLK_UNKNOWN) {
            key(step.key);
        } else {
            pushMouseButton(step.wheel, true, windowX(100), windowY(100));
            pushMouseButton(step.wheel, false, windowX(100), windowY(100));
            frame();
        }
        EXPECT_EQ(step.zoom, game->zoom())
            << "after key " << step.key << " / wheel " << int(step.wheel);
    }
    EXPECT_EQ(ViewCells(), liveVisible()) << "the wheel's button clicked a cell";
}

TEST_F(InputTest, FullScreenClicksFollowTheFrameAndTheBarsDoNothing) {
    key(SDLK_F11);
    ASSERT_TRUE(window().isFullScreen());
    ASSERT_EQ(180, window().placement().left); // 1000 x 700 at scale 2
    pushClick(90, 300);                        // the left bar
    pushClick(500, 695);                       // the bottom bar
    frame();
    EXPECT_EQ(ViewCells(), liveVisible());
    click(100, 100);
    EXPECT_EQ((ViewCells{{16, 13}}), liveVisible());
    key(SDLK_F11);
    EXPECT_FALSE(window().isFullScreen());
    EXPECT_EQ(0, window().placement().left);
}

// Every window pixel of the view maps to the cell drawn there: black pixels to
// live cells, white ones to dead cells, at each scale and each cell size, and
// in full screen with its bars.
TEST(InputMapping, WindowPixelsMapToTheCellsDrawnThere) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ScratchFolder folder;
    CellSet checkerboard;
    for (uint32_t y = 1; y <= 250; ++y) {
        for (uint32_t x = 1; x <= 300; ++x) {
            if ((x + y) % 2 == 0) {
                checkerboard.insert(Cell(x, y));
            }
        }
    }
    writeFile("saves/savegame1.sav", worldText(300, 250, checkerboard));
    for (int32_t scale = 1; scale <= 3; ++scale) {
        for (bool fullScreen : {false, true}) {
            const desktop::Size screen = {1000, 700};
            desktop::DesktopFrontend frontend(scale, screen);
            Game game(&frontend);
            game.start();
            if (fullScreen) {
                pushKey(SDLK_F11, true);
            }
            for (uint32_t zoom = 0; zoom < 4; ++zoom) {
                SCOPED_TRACE(::testing::Message() << "scale " << scale << ", zoom " << zoom
                                                  << (fullScreen ? ", full screen" : ""));
                ASSERT_TRUE(game.setZoom(zoom));
                game.frame();
                const desktop::Placement& placement = frontend.getWindow().placement();
                SDL_Surface* shown = frontend.getWindow().windowSurface();
                const WorldView& view = game.getWorldView();
                const Point offset = view.getViewOffset(), cursor = view.getCursor();
                const Uint32 blackPixel = SDL_MapRGB(shown->format, 0, 0, 0);
                const Uint32 whitePixel = SDL_MapRGB(shown->format, 255, 255, 255);
                const Uint32 rgb = shown->format->Rmask | shown->format->Gmask |
                                   shown->format->Bmask; // not the padding byte
                int black = 0, white = 0, wrong = 0;
                for (int y = 0; y < shown->h; ++y) {
                    for (int x = 0; x < shown->w; ++x) {
                        const Position pixel = desktop::gamePixelAt(placement, Position{x, y});
                        if (pixel.x < 0 || pixel.x >= 320 || pixel.y < 20 || pixel.y >= 240) {
                            continue; // the bars, the top bar
                        }
                        Point cell;
                        if (!view.getViewport().cellAt(Pixel{pixel.x, pixel.y}, cell)) {
                            continue; // beyond the grid: the world's edge
                        }
                        if (uint32_t(cell.x) + 1 >= cursor.x && uint32_t(cell.x) <= cursor.x + 1 &&
                            uint32_t(cell.y) + 1 >= cursor.y && uint32_t(cell.y) <= cursor.y + 1) {
                            continue; // the cursor's frame covers its neighbours' edges
                        }
                        const bool alive = (offset.x + cell.x + offset.y + cell.y) % 2 == 0;
                        const Uint32 colour = pixelAt(shown, x, y) & rgb;
                        if (colour == blackPixel) {
                            ++black;
                            wrong += !alive;
                        } else if (colour == whitePixel) {
                            ++white;
                            wrong += alive;
                        }
                    }
                }
                EXPECT_EQ(0, wrong);
                EXPECT_GT(black, 0);
                EXPECT_GT(white, 0);
            }
        }
    }
}

} // namespace

// On the Patterns page, a click on the selected pattern's preview, or i,
// opens its information page; a click on that page's Back line, or i again,
// goes back to the list as it was. Without a pattern selected no preview
// stands there: a click there is beside the page, and closes the menu.
TEST_F(InputTest, AClickOnThePreviewOrIShowsThePatternsInformation) {
    ASSERT_EQ(0, mkdir("patterns", 0755));
    writeFile("patterns/glider.rle", "#N Glider\n#O Someone\nx = 3, y = 3\nbo$2bo$3o!\n");
    key(SDLK_ESCAPE);
    click(200, 145); // Patterns
    ASSERT_EQ(menu::PATTERNS_PAGE, menu().openPage());
    const int previewX = layout::previewLeft + 30, previewY = layout::previewTop + 30;
    click(previewX, previewY);
    EXPECT_FALSE(menu().isActive()) << "no pattern selected";
    key(SDLK_ESCAPE);
    ASSERT_EQ(menu::PATTERNS_PAGE, menu().openPage());
    for (int i = 0; i < PatternPage::OWN_LINES; ++i) {
        key(SDLK_DOWN);
    }
    click(previewX, previewY);
    ASSERT_EQ(menu::INFO_PAGE, menu().openPage());
    EXPECT_EQ(menu().getInfoPage().line(1), "By Someone");
    const int backX = layout::screenWidth - layout::infoPageWidth + 40;
    click(backX, layout::pageTop + layout::bandTop(1) + layout::lineHeight / 2);
    ASSERT_EQ(menu::PATTERNS_PAGE, menu().openPage());
    EXPECT_EQ(menu().getPatternPage().getSelected(), uint32_t(PatternPage::OWN_LINES));
    key(SDLK_i);
    ASSERT_EQ(menu::INFO_PAGE, menu().openPage());
    key(SDLK_i);
    EXPECT_EQ(menu::PATTERNS_PAGE, menu().openPage());
    EXPECT_TRUE(menu().isActive());
}

// While a pattern floats, the pointer carries it, a click places it where it
// floats, and Esc puts it away; neither paints as a click in play does.
TEST_F(InputTest, ThePointerCarriesAFloatingPatternAndAClickPlacesIt) {
    ASSERT_EQ(0, mkdir("patterns", 0755));
    writeFile("patterns/glider.rle", "#N Glider\nx = 3, y = 3\nbo$2bo$3o!\n");
    const auto takeGlider = [this] {
        key(SDLK_ESCAPE);
        click(200, 145); // Patterns
        ASSERT_EQ(menu::PATTERNS_PAGE, menu().openPage());
        click(200, 105); // the first pattern, below the page's own two lines
        ASSERT_TRUE(game->isPlacing());
        EXPECT_FALSE(menu().isActive());
    };
    takeGlider();
    pushMouseMotion(windowX(cellX(20)), windowY(cellY(10)), false);
    frame();
    EXPECT_EQ(view().getCursor(), Point(20, 10));
    pushMouseMotion(windowX(cellX(30)), windowY(cellY(12)), false);
    frame();
    EXPECT_EQ(view().getCursor(), Point(30, 12)) << "the last move of a frame counts";
    EXPECT_TRUE(liveVisible().empty());

    click(cellX(30), cellY(12));
    EXPECT_FALSE(game->isPlacing());
    // The glider's centre cell on the clicked one.
    EXPECT_EQ(liveVisible(), ViewCells({{30, 11}, {31, 12}, {29, 13}, {30, 13}, {31, 13}}));

    takeGlider();
    pushMouseMotion(windowX(cellX(10)), windowY(cellY(20)), false);
    frame();
    key(SDLK_ESCAPE);
    EXPECT_FALSE(game->isPlacing());
    EXPECT_FALSE(menu().isActive());
    EXPECT_EQ(liveVisible().size(), 5u) << "putting away placed or painted something";
    // Back in play, a pointer that moves without a button does nothing.
    pushMouseMotion(windowX(cellX(40)), windowY(cellY(25)), false);
    frame();
    EXPECT_EQ(view().getCursor(), Point(10, 20));
}

// The translator keeps a poll's plain events in the order they came, the
// mouse's in game pixels (off the frame in the bars) and the keys' as the
// game's buttons, so that nothing needs SDL's events to tell their order.
TEST(InputEvents, MouseAndKeysBecomePlainEventsInTheirOrder) {
    dummyScreen();
    drainEvents();
    const desktop::Placement placement = {2, 10, 0}; // twice the size, 10 pixels from the left
    desktop::Clipboard clipboard;                    // none: nothing opened it
    desktop::Input input(&placement, &clipboard);
    SDL_Event typed = keyEvent(SDLK_p, true); // as SDL's UNICODE translation gives it
    typed.key.keysym.unicode = 'p';
    SDL_PushEvent(&typed);
    typed.key.keysym.mod = KMOD_LCTRL; // a shortcut types nothing (and Ctrl+J does nothing)
    typed.key.keysym.sym = SDLK_j;
    typed.key.keysym.unicode = 10;
    SDL_PushEvent(&typed);
    pushMouseButton(SDL_BUTTON_LEFT, true, 30, 41);
    pushMouseMotion(32, 43, true);
    pushMouseButton(SDL_BUTTON_RIGHT, true, 30, 41);
    pushMouseMotion(34, 45, false, SDL_BUTTON_MMASK);
    pushMouseButton(SDL_BUTTON_RIGHT, false, 30, 41); // gives nothing
    pushMouseButton(SDL_BUTTON_WHEELDOWN, true, 30, 41);
    pushMouseButton(SDL_BUTTON_LEFT, false, 9, 0);
    pushKey(SDLK_p, false);
    pushMouseMotion(50, 60, false);
    input.poll();

    const struct {
        InputEvent::Kind kind;
        Button button;
        int32_t x, y;
        bool held;
        int32_t steps;
        uint32_t typed;
    } expected[] = {
        {InputEvent::TEXT, LAST, 0, 0, false, 0, 'p'},
        {InputEvent::BUTTON_DOWN, BUTTON_A, 0, 0, false, 0, 0},
        {InputEvent::POINTER_DOWN, LAST, 10, 20, true, 0, 0},
        {InputEvent::POINTER_MOVE, LAST, 11, 21, true, 0, 0},
        {InputEvent::PAN_DOWN, LAST, 10, 20, false, 0, 0},
        {InputEvent::POINTER_MOVE, LAST, 12, 22, false, 0, 0},
        {InputEvent::PAN_MOVE, LAST, 12, 22, true, 0, 0},
        {InputEvent::WHEEL, LAST, 10, 20, false, -1, 0},
        {InputEvent::POINTER_UP, LAST, -1, 0, false, 0, 0},
        {InputEvent::BUTTON_UP, BUTTON_A, 0, 0, false, 0, 0},
        {InputEvent::POINTER_MOVE, LAST, 20, 30, false, 0, 0},
    };
    ASSERT_EQ(sizeof expected / sizeof expected[0], input.eventCount());
    for (unsigned i = 0; i < input.eventCount(); ++i) {
        SCOPED_TRACE(i);
        const InputEvent& event = input.event(i);
        EXPECT_EQ(expected[i].kind, event.kind);
        EXPECT_EQ(expected[i].button, event.button);
        EXPECT_EQ(expected[i].x, event.at.x);
        EXPECT_EQ(expected[i].y, event.at.y);
        EXPECT_EQ(expected[i].held, event.held);
        EXPECT_EQ(expected[i].steps, event.steps);
        EXPECT_EQ(expected[i].typed, event.typed);
    }
    EXPECT_TRUE(input.pressed(BUTTON_A)) << "the key's press still counts for the buttons";
}

// Without an X server (SDL's dummy driver) there is no clipboard: copying
// offers nothing and says nothing (the game's own copy is kept by the
// selection), and pasting finds nothing and no failure to tell, so the
// game's own copy is pasted.
TEST_F(InputTest, WithoutAnXServerTheClipboardIsQuietlyLeftOut) {
    EXPECT_FALSE(frontend->getClipboard().isOpen());
    Pattern pattern;
    ASSERT_TRUE(pattern.addCell(0, 0));
    pattern.finishCells();
    const std::string before = game->message();
    EXPECT_FALSE(game->copyPattern(pattern));
    EXPECT_EQ(game->message(), before) << "nothing said";
    PatternError error;
    Point whole;
    EXPECT_FALSE(game->pastePattern(pattern, error, Point(300, 250), whole));
    EXPECT_FALSE(error.isSet()) << error.getMessage();
    EXPECT_EQ(pattern.getPopulation(), 0u);
}

namespace {

// A key pressed with modifiers `mod` held for one frame; it comes up in the
// next.
void pushKeyWith(SDLKey sym, SDLMod mod, bool down) {
    SDL_Event event = keyEvent(sym, down);
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

} // namespace

// Shift and a drag select from the cell where the button went down to the
// cell under the pointer, either way round, and draw no cell; the view
// stays.
TEST_F(InputTest, ShiftAndADragSelectTheCellsDraggedOver) {
    const struct {
        ViewCell from, to;
        Point topLeft, size;
    } drags[] = {
        {{10, 10}, {20, 15}, Point(160, 135), Point(11, 6)},
        {{30, 20}, {25, 12}, Point(175, 137), Point(6, 9)},
    };
    for (const auto& d : drags) {
        pushKey(SDLK_LSHIFT, true);
        pushMouseButton(SDL_BUTTON_LEFT, true, windowX(cellX(d.from.first)),
                        windowY(cellY(d.from.second)));
        pushMouseMotion(windowX(cellX(d.to.first)), windowY(cellY(d.to.second)), true);
        pushMouseButton(SDL_BUTTON_LEFT, false, windowX(cellX(d.to.first)),
                        windowY(cellY(d.to.second)));
        pushKey(SDLK_LSHIFT, false);
        frame();
        ASSERT_TRUE(game->isSelecting());
        Point topLeft, size;
        ASSERT_TRUE(view().selectedArea(topLeft, size));
        EXPECT_EQ(d.topLeft, topLeft);
        EXPECT_EQ(d.size, size);
        EXPECT_EQ(ViewCells(), liveVisible());
        EXPECT_EQ(Point(150, 125), view().getViewOffset());
    }
    // Without Shift a drag draws again once the selection is dropped.
    key(SDLK_ESCAPE);
    EXPECT_FALSE(game->isSelecting());
    click(cellX(3), cellY(3));
    EXPECT_EQ(ViewCells({{3, 3}}), liveVisible());
}

// The keys with Ctrl and Shift: Shift and an arrow start a selection at the
// cursor and stretch it, Ctrl+A takes the live cells, Ctrl+S saves the
// selection trimmed, Shift+Delete clears outside, and the plain keys keep
// their own work.
TEST_F(InputTest, CtrlAndShiftKeysSelectSaveAndClear) {
    mkdir("patterns", 0755);
    click(cellX(10), cellY(10));
    click(cellX(12), cellY(11));
    click(cellX(40), cellY(30));
    pushKeyWith(SDLK_a, KMOD_LCTRL, true);
    frame();
    pushKeyWith(SDLK_a, KMOD_LCTRL, false);
    Point topLeft, size;
    ASSERT_TRUE(view().selectedArea(topLeft, size));
    EXPECT_EQ(Point(160, 135), topLeft);
    EXPECT_EQ(Point(31, 21), size);
    key(SDLK_ESCAPE);

    // Shift and the arrows from the cursor's cell (40, 30) up and left.
    for (SDLKey arrow : {SDLK_LEFT, SDLK_UP, SDLK_UP}) {
        pushKeyWith(arrow, KMOD_LSHIFT, true);
        frame();
        pushKeyWith(arrow, KMOD_LSHIFT, false);
    }
    ASSERT_TRUE(view().selectedArea(topLeft, size));
    EXPECT_EQ(Point(189, 153), topLeft);
    EXPECT_EQ(Point(2, 3), size);
    pushKeyWith(SDLK_DELETE, KMOD_LSHIFT, true);
    frame();
    pushKeyWith(SDLK_DELETE, KMOD_LSHIFT, false);
    EXPECT_EQ(ViewCells({{40, 30}}), liveVisible());
    key(SDLK_z);
    EXPECT_EQ(3u, liveVisible().size());

    // Ctrl+S saves the selection's live cells trimmed, the lone cell, under
    // the name typed in the name line.
    pushKeyWith(SDLK_s, KMOD_LCTRL, true);
    frame();
    pushKeyWith(SDLK_s, KMOD_LCTRL, false);
    ASSERT_TRUE(game->isNaming());
    for (const char c : std::string("lone\r")) {
        SDL_Event down = keyEvent(c == '\r' ? SDLK_RETURN : SDLKey(c), true);
        down.key.keysym.unicode = Uint16(c);
        SDL_PushEvent(&down);
        SDL_Event up = keyEvent(c == '\r' ? SDLK_RETURN : SDLKey(c), false);
        SDL_PushEvent(&up);
        frame();
    }
    EXPECT_EQ("Saved lone.rle", game->message());
    std::ifstream saved("patterns/lone.rle");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("x = 1, y = 1")) << text;
    EXPECT_EQ(0u, view().generation()) << "Ctrl+S is not s: no step";
}

// A pasted copy is placed over the world, or after t as a stamp whose dead
// cells clear what lies beneath; the top bar says which.
TEST_F(InputTest, TSwitchesAPasteBetweenOverTheWorldAndAStamp) {
    // A row of three with a gap, copied as its 3 x 1 rectangle.
    click(cellX(20), cellY(10));
    click(cellX(22), cellY(10));
    pushKey(SDLK_LSHIFT, true);
    pushMouseButton(SDL_BUTTON_LEFT, true, windowX(cellX(20)), windowY(cellY(10)));
    pushMouseMotion(windowX(cellX(22)), windowY(cellY(10)), true);
    pushMouseButton(SDL_BUTTON_LEFT, false, windowX(cellX(22)), windowY(cellY(10)));
    pushKey(SDLK_LSHIFT, false);
    frame();
    pushKeyWith(SDLK_c, KMOD_LCTRL, true);
    frame();
    pushKeyWith(SDLK_c, KMOD_LCTRL, false);
    EXPECT_EQ("2 cells copied", game->message());
    key(SDLK_ESCAPE);
    click(cellX(31), cellY(20)); // beneath the pasted gap below

    const struct {
        bool stamp;
        const char* message;
        bool gapLives; // the cell beneath the copy's dead middle
    } pastes[] = {{false, "", true}, {true, "Stamp", false}};
    for (const auto& p : pastes) {
        SCOPED_TRACE(p.stamp);
        pushKeyWith(SDLK_v, KMOD_LCTRL, true);
        frame();
        pushKeyWith(SDLK_v, KMOD_LCTRL, false);
        ASSERT_TRUE(game->isPlacing());
        if (p.stamp) {
            key(SDLK_t);
            EXPECT_EQ(p.message, game->message());
        }
        // The copy's middle on (31, 20): its cells on (30, 20) and (32, 20).
        pushMouseMotion(windowX(cellX(31)), windowY(cellY(20)), false);
        frame();
        key(SDLK_SPACE);
        EXPECT_FALSE(game->isPlacing());
        EXPECT_TRUE(liveVisible().count({30, 20}) && liveVisible().count({32, 20}));
        EXPECT_EQ(p.gapLives, liveVisible().count({31, 20}) == 1);
        key(SDLK_z);
    }
    pushKeyWith(SDLK_v, KMOD_LCTRL, true);
    frame();
    pushKeyWith(SDLK_v, KMOD_LCTRL, false);
    key(SDLK_t);
    EXPECT_EQ("Over", game->message());
}
