#include "desktop/Pointer.h"

#include "game/Game.h"
#include "game/Menu.h"
#include "game/WorldView.h"

#include <stdlib.h>

namespace desktop {

namespace {

bool isAlive(const WorldView& view, const Point& cell) {
    const Point at = view.getViewport().gridPosition(cell);
    return view.getWorld().isAlive(at.x + 1, at.y + 1);
}

// A press at game pixel `at` while the menu is open: the line there, and on
// a bar, its step there too.
void chooseOnPage(const Pixel& at, Menu& menu) {
    const int32_t line = menu.lineAt(at);
    if (line == 0) {
        return;
    }
    uint32_t step = 0;
    if (menu.barStepAt(at, step)) {
        menu.setBar(line, step);
    }
    menu.choose(line);
}

} // namespace

Pointer::Pointer() : painting(false), paintAlive(false), lastPixel(), lastPainted() {}

void Pointer::apply(const InputEvent& event, Game& game, WorldView& view, Menu& menu) {
    switch (event.kind) {
    case InputEvent::POINTER_DOWN:
        press(event.at, game, view, menu);
        break;
    case InputEvent::POINTER_MOVE:
        if (event.held) {
            drag(event.at, view, menu);
        } else if (game.isPlacing() && !menu.isActive()) {
            follow(event.at, view);
        }
        break;
    case InputEvent::POINTER_UP:
        painting = false;
        break;
    case InputEvent::WHEEL:
        for (int32_t step = 0; step < event.steps; ++step) {
            game.largerCells();
        }
        for (int32_t step = 0; step > event.steps; --step) {
            game.smallerCells();
        }
        break;
    case InputEvent::BUTTON_DOWN:
    case InputEvent::BUTTON_UP:
        break;
    }
}

void Pointer::press(const Pixel& at, Game& game, WorldView& view, Menu& menu) {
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
    if (!view.getViewport().cellAt(at, cell)) {
        return; // outside the view, or beyond the grid, where it shows the edge
    }
    if (game.isPlacing()) {
        view.placeCursor(cell);
        game.placePattern();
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

void Pointer::follow(const Pixel& at, WorldView& view) {
    Point cell;
    if (view.getViewport().cellAt(at, cell)) {
        view.placeCursor(cell);
    }
}

void Pointer::drag(const Pixel& at, WorldView& view, const Menu& menu) {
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
    Pixel pixel = lastPixel;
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

void Pointer::paintAt(const Pixel& pixel, WorldView& view) {
    Point cell;
    if (!view.getViewport().cellAt(pixel, cell) || cell == lastPainted) {
        return;
    }
    view.setVisibleCell(cell, paintAlive);
    lastPainted = cell;
}

} // namespace desktop
