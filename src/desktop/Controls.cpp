#include "desktop/Controls.h"

#include "game/Game.h"
#include "game/Layout.h"
#include "game/Menu.h"
#include "game/WorldView.h"

#include <stdlib.h>

namespace desktop {

namespace {

bool isInView(const Position& pixel) {
    return pixel.x >= layout::viewLeft && pixel.x < layout::viewLeft + layout::viewWidth &&
           pixel.y >= layout::viewTop && pixel.y < layout::viewTop + layout::viewHeight;
}

// Whether the view shows visible cell `cell` and it lies inside the grid.
bool isShownGridCell(const WorldView& view, const Position& cell) {
    const Point visible = view.getVisibleCells();
    const Point offset = view.getViewOffset();
    const Point grid = view.getWorld().getSize();
    if (cell.x < 0 || cell.y < 0 || offset.x >= grid.x || offset.y >= grid.y) {
        return false;
    }
    const uint32_t x = static_cast<uint32_t>(cell.x);
    const uint32_t y = static_cast<uint32_t>(cell.y);
    return x < visible.x && y < visible.y && x < grid.x - offset.x && y < grid.y - offset.y;
}

Point asPoint(const Position& cell) {
    return Point(static_cast<uint32_t>(cell.x), static_cast<uint32_t>(cell.y));
}

bool isAlive(const WorldView& view, const Position& cell) {
    const Point offset = view.getViewOffset();
    return view.getWorld().isAlive(offset.x + static_cast<uint32_t>(cell.x) + 1,
                                   offset.y + static_cast<uint32_t>(cell.y) + 1);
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

Position cellAt(const Position& pixel, const Point& cellSize) {
    const Position cell = {floorDivide(pixel.x - layout::viewLeft,
                                       static_cast<int32_t>(cellSize.x) + layout::gridLineWidth),
                           floorDivide(pixel.y - layout::viewTop,
                                       static_cast<int32_t>(cellSize.y) + layout::gridLineWidth)};
    return cell;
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
    if (!isInView(at)) {
        return;
    }
    const Position cell = cellAt(at, view.getCellSize());
    if (!isShownGridCell(view, cell)) {
        return; // beyond the grid, where the view shows white
    }
    if (game.isPlacing()) {
        view.placeCursor(asPoint(cell));
        input.pressButton(BUTTON_B);
        return;
    }
    paintAlive = !isAlive(view, cell);
    view.beginEdit();
    view.setVisibleCell(asPoint(cell), paintAlive);
    view.placeCursor(asPoint(cell));
    painting = true;
    lastPixel = at;
    lastPainted = cell;
}

void Controls::follow(const Position& at, WorldView& view) {
    if (!isInView(at)) {
        return;
    }
    const Position cell = cellAt(at, view.getCellSize());
    if (isShownGridCell(view, cell)) {
        view.placeCursor(asPoint(cell));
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
    if (!isInView(pixel)) {
        return;
    }
    const Position cell = cellAt(pixel, view.getCellSize());
    if ((cell.x == lastPainted.x && cell.y == lastPainted.y) || !isShownGridCell(view, cell)) {
        return;
    }
    view.setVisibleCell(asPoint(cell), paintAlive);
    lastPainted = cell;
}

} // namespace desktop
