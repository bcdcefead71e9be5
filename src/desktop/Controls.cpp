#include "desktop/Controls.h"

#include "game/Game.h"
#include "game/Layout.h"
#include "game/Menu.h"
#include "game/WorldView.h"

#include <stdlib.h>

namespace desktop {

namespace {

// The visible cell inside the grid that game pixel `pixel` falls in, or false.
bool shownCellAt(const WorldView& view, const Position& pixel, Point& cell) {
    const Pixel at = {pixel.x, pixel.y};
    return view.getViewport().cellAt(at, cell);
}

bool isAlive(const WorldView& view, const Point& cell) {
    const Point at = view.getViewport().gridPosition(cell);
    return view.getWorld().isAlive(at.x + 1, at.y + 1);
}

// The step of a bar that game pixel x points at, from the bar's left edge on
// the page; the last step beyond the bar.
uint32_t barStepAt(int32_t x, int32_t pageLeft, uint32_t steps) {
    const int32_t step = (x - pageLeft - layout::barLeft) / layout::barStep;
    return static_cast<uint32_t>(step) < steps ? static_cast<uint32_t>(step) : steps - 1;
}

// The height of the menu's open page, of `lines` lines.
int32_t pageHeight(const Menu& menu) {
    if (menu.isPatternsPageOpen()) {
        return layout::patternsPageHeight;
    }
    return menu.isLoadPageOpen() || menu.isSavePageOpen() ? layout::pageHeight
                                                          : layout::optionsPageHeight;
}

// A press at game pixel `at` while the menu is open.
void chooseOnPage(const Position& at, Game& game, Menu& menu) {
    const int32_t lines = menu.pageLines();
    const int32_t height = pageHeight(menu);
    const int32_t line = pageLineAt(at, lines, height);
    if (line == 0) {
        return;
    }
    const int32_t pageLeft = layout::screenWidth - layout::pageWidth;
    const bool optionsPage =
        !menu.isLoadPageOpen() && !menu.isSavePageOpen() && !menu.isPatternsPageOpen();
    if (optionsPage && at.x >= pageLeft + layout::barLeft) {
        const Position speedBar = {pageLeft, layout::pageTop + layout::speedBarTop};
        const Position sizeBar = {pageLeft, layout::pageTop + layout::sizeBarTop};
        if (line == pageLineAt(speedBar, lines, height)) {
            game.setSpeed(barStepAt(at.x, pageLeft, layout::speedSteps));
        } else if (line == pageLineAt(sizeBar, lines, height)) {
            game.setZoom(barStepAt(at.x, pageLeft, layout::sizeSteps));
        }
    }
    menu.choose(line);
}

} // namespace

int32_t pageLineAt(const Position& pixel, int32_t lines, int32_t height) {
    const int32_t pageLeft = layout::screenWidth - layout::pageWidth;
    if (pixel.x < pageLeft || pixel.x >= layout::screenWidth || pixel.y < layout::pageTop ||
        pixel.y >= layout::pageTop + height) {
        return 0;
    }
    // Line 0's band would start here: half a line above its arrow's middle.
    const int32_t bandsTop =
        layout::pageTop + layout::arrowTop + layout::arrowSize / 2 - layout::lineHeight / 2;
    const int32_t line = floorDivide(pixel.y - bandsTop, layout::lineHeight);
    return line >= 1 && line <= lines ? line : 0;
}

Controls::Controls() : painting(false), paintAlive(false), lastPixel(), lastPainted() {}

void Controls::apply(const Event& event, Input& input, Game& game, WorldView& view, Menu& menu) {
    const bool placing = game.isPlacing() && !menu.isActive();
    switch (event.kind) {
    case Event::POINTER_PRESS:
        press(event.at, input, game, view, menu);
        break;
    case Event::POINTER_DRAG:
        drag(event.at, view, menu);
        break;
    case Event::POINTER_MOVE:
        if (placing) {
            follow(event.at, view);
        }
        break;
    case Event::POINTER_RELEASE:
        painting = false;
        break;
    case Event::BACK:
        if (menu.isActive() || placing) {
            input.pressButton(BUTTON_Y);
        } else if (menu.isRulesShown()) {
            menu.setRulesShown(false);
        } else {
            input.pressButton(BUTTON_L);
        }
        break;
    case Event::SELECT:
        if (menu.isActive() || placing) {
            input.pressButton(BUTTON_B);
        }
        break;
    case Event::LARGER_CELLS:
        if (game.zoom() > 0) {
            game.setZoom(game.zoom() - 1);
        }
        break;
    case Event::SMALLER_CELLS:
        game.setZoom(game.zoom() + 1);
        break;
    case Event::FULL_SCREEN:
        break;
    }
}

void Controls::press(const Position& at, Input& input, Game& game, WorldView& view, Menu& menu) {
    painting = false;
    if (menu.isActive()) {
        chooseOnPage(at, game, menu);
        return;
    }
    if (menu.isRulesShown()) {
        menu.setRulesShown(false);
        return;
    }
    Point cell;
    if (!shownCellAt(view, at, cell)) {
        return; // outside the view, or beyond the grid, where it shows the edge
    }
    if (game.isPlacing()) {
        view.placeCursor(cell);
        input.pressButton(BUTTON_B);
        return;
    }
    paintAlive = !isAlive(view, cell);
    view.beginEdit();
    view.setVisibleCell(cell, paintAlive);
    view.placeCursor(cell);
    painting = true;
    lastPixel = at;
    lastPainted = cell;
}

void Controls::follow(const Position& at, WorldView& view) {
    Point cell;
    if (shownCellAt(view, at, cell)) {
        view.placeCursor(cell);
    }
}

void Controls::drag(const Position& at, WorldView& view, const Menu& menu) {
    if (!painting || menu.isActive() || menu.isRulesShown()) {
        painting = false;
        return;
    }
    // Every pixel of the straight line from the last position (Bresenham),
    // so that no cell between the two is missed.
    const int32_t dx = abs(at.x - lastPixel.x);
    const int32_t dy = -abs(at.y - lastPixel.y);
    const int32_t sx = lastPixel.x < at.x ? 1 : -1;
    const int32_t sy = lastPixel.y < at.y ? 1 : -1;
    int32_t error = dx + dy;
    Position pixel = lastPixel;
    for (;;) {
        paintAt(pixel, view);
        if (pixel.x == at.x && pixel.y == at.y) {
            break;
        }
        const int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            pixel.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            pixel.y += sy;
        }
    }
    lastPixel = at;
}

void Controls::paintAt(const Position& pixel, WorldView& view) {
    Point cell;
    if (!shownCellAt(view, pixel, cell) || cell == lastPainted) {
        return;
    }
    view.setVisibleCell(cell, paintAlive);
    lastPainted = cell;
}

} // namespace desktop
