#include "desktop/Pointer.h"

#include "game/Game.h"
#include "game/Menu.h"
#include "game/Selecting.h"
#include "game/WorldView.h"

#include <stdlib.h>

namespace desktop {

namespace {

bool isAlive(const WorldView& view, const Point& cell) {
    const Point at = view.getViewport().gridPosition(cell);
    return view.getWorld().isAlive(at.x + 1, at.y + 1);
}

// A press at game pixel `at` while the menu is open: the line there, and on
// a bar, its step there too; on the Patterns page's preview, the pattern's
// information page.
void chooseOnPage(const Pixel& at, Menu& menu) {
    if (menu.previewAt(at)) {
        menu.showInformation();
        return;
    }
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

Pointer::Pointer()
    : painting(false), selecting(false), draggingBar(false), selectFrom(), paintAlive(false),
      lastPixel(), lastPainted(), panFrom() {}

void Pointer::wheel(const InputEvent& event, Game& game, const WorldView& view, const Menu& menu) {
    // Over the view, the cell under the pointer stays put; elsewhere (the
    // menu, the top bar) the cursor's cell does.
    const ViewRect rect = view.getViewRect();
    const bool overView = !menu.isActive() && event.at.x >= static_cast<int32_t>(rect.x) &&
                          event.at.y >= static_cast<int32_t>(rect.y) &&
                          event.at.x < static_cast<int32_t>(rect.x + rect.width) &&
                          event.at.y < static_cast<int32_t>(rect.y + rect.height);
    for (int32_t step = 0; step < event.steps; ++step) {
        if (game.zoom() > 0) {
            overView ? game.zoomAt(game.zoom() - 1, event.at) : game.setZoom(game.zoom() - 1);
        }
    }
    for (int32_t step = 0; step > event.steps; --step) {
        overView ? game.zoomAt(game.zoom() + 1, event.at) : game.setZoom(game.zoom() + 1);
    }
}

void Pointer::pan(const Pixel& at, WorldView& view, const Menu& menu) {
    if (menu.isActive()) {
        panFrom = at;
        return;
    }
    // Whole cells the pointer moved the grid by; a part of a cell stays
    // for the next move. Zoomed out a pixel is a block of cells.
    const Viewport& viewport = view.getViewport();
    const Point pitch = viewport.getPitch();
    const uint32_t shift = viewport.getShift();
    const int32_t columns = (panFrom.x - at.x) / static_cast<int32_t>(pitch.x);
    const int32_t rows = (panFrom.y - at.y) / static_cast<int32_t>(pitch.y);
    view.pan(columns * (1 << shift), rows * (1 << shift));
    panFrom.x -= columns * static_cast<int32_t>(pitch.x);
    panFrom.y -= rows * static_cast<int32_t>(pitch.y);
}

void Pointer::apply(const InputEvent& event, Game& game, WorldView& view, Menu& menu) {
    switch (event.kind) {
    case InputEvent::POINTER_DOWN:
        press(event, game, view, menu);
        break;
    case InputEvent::POINTER_MOVE:
        if (event.held && draggingBar) {
            menu.scrollToRow(event.at.y);
        } else if (event.held && selecting) {
            stretch(event.at, game, view);
        } else if (event.held) {
            drag(event.at, view, menu);
        } else if (game.isPlacing() && !menu.isActive()) {
            follow(event.at, view);
        }
        break;
    case InputEvent::POINTER_UP:
        painting = false;
        selecting = false;
        draggingBar = false;
        menu.lightTopButton(Menu::NO_TOP_BUTTON);
        break;
    case InputEvent::WHEEL:
        // Over the open page the wheel scrolls its list, never the world
        // behind it: a page that does not scroll takes it as nothing.
        if (menu.covers(event.at)) {
            menu.scrollBy(-event.steps);
        } else {
            wheel(event, game, view, menu);
        }
        break;
    case InputEvent::PAN_DOWN:
        panFrom = event.at;
        break;
    case InputEvent::PAN_MOVE:
        pan(event.at, view, menu);
        break;
    case InputEvent::BUTTON_DOWN:
    case InputEvent::BUTTON_UP:
    case InputEvent::TEXT:
    case InputEvent::CLOSE:
        break;
    }
}

void Pointer::press(const InputEvent& event, Game& game, WorldView& view, Menu& menu) {
    const Pixel& at = event.at;
    painting = false;
    selecting = false;
    draggingBar = false;
    // The top bar's keys work as their buttons do, in play and in the menu.
    const Menu::TopButton button = Menu::topButtonAt(at);
    if (button != Menu::NO_TOP_BUTTON) {
        if (!game.isPlacing() && !game.isSelecting()) {
            menu.lightTopButton(button);
            if (button == Menu::MENU_TOP_BUTTON) {
                menu.setActive(!menu.isActive());
            } else {
                menu.nextRules();
            }
        }
        return;
    }
    if (menu.isActive()) {
        if (menu.onScrollBar(at)) {
            menu.scrollToRow(at.y);
            draggingBar = true;
        } else if (menu.covers(at) || menu.previewAt(at)) {
            chooseOnPage(at, menu); // the preview stands beside the page
        } else {
            menu.setActive(false); // a click beside the page closes the menu
        }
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
    if (event.shift) {
        selectFrom = view.getViewport().gridPosition(cell);
        selecting = true;
        game.getSelecting().selectCells(selectFrom, selectFrom);
        view.placeCursor(cell);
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

void Pointer::stretch(const Pixel& at, Game& game, WorldView& view) {
    Point cell;
    if (game.isPlacing() || !view.getViewport().cellAt(at, cell)) {
        return;
    }
    game.getSelecting().selectCells(selectFrom, view.getViewport().gridPosition(cell));
    view.placeCursor(cell);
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
