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

// A press at game pixel `at` while the menu is open: the line there, and on
// a bar, its step there too.
void chooseOnPage(const Position& at, Menu& menu) {
    const int32_t line = menu.lineAt(at.x, at.y);
    if (line == 0) {
        return;
    }
    uint32_t step = 0;
    if (menu.barStepAt(at.x, at.y, step)) {
        menu.setBar(line, step);
    }
    menu.choose(line);
}

} // namespace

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
    case Event::LARGER_CELLS:
        game.largerCells();
        break;
    case Event::SMALLER_CELLS:
        game.smallerCells();
        break;
    }
}

void Controls::press(const Position& at, Input& input, Game& game, WorldView& view, Menu& menu) {
    painting = false;
    if (menu.isActive()) {
        chooseOnPage(at, menu);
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
