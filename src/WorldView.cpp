#include "WorldView.h"

#include "Clock.h"
#include "WorldFormat.h"

#include <iostream>

namespace {

SDL_Rect makeRect(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    SDL_Rect rect;
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(width);
    rect.h = static_cast<Uint16>(height);
    return rect;
}

// The view's rule along one axis of `total` grid cells, `visible` of them in
// view from `offset`: the view stays inside the grid, except where the grid is
// shorter than the view, which then shows it from its first cell.
bool isPlaceable(uint32_t offset, uint32_t visible, uint32_t total) {
    return offset == 0 || (visible <= total && offset <= total - visible);
}

// Where a freshly read grid of `total` cells is shown from along one axis:
// its first cell where it fits into the view, else its centre cell, moved
// back as far as the view needs to stay inside the grid.
uint32_t placeAfterRead(uint32_t visible, uint32_t total) {
    if (total <= visible) {
        return 0;
    }
    const uint32_t centre = total / 2;
    return centre < total - visible ? centre : total - visible;
}

// offset + delta, or false when that would be negative.
bool addDelta(uint32_t offset, int32_t delta, uint32_t& result) {
    if (delta < 0 && 0u - static_cast<uint32_t>(delta) > offset) {
        return false;
    }
    result = offset + static_cast<uint32_t>(delta);
    return true;
}

} // namespace

WorldView::WorldView(SDL_Surface* surface, const ViewRect& rect, const Point& gridSize)
    : screen(surface), viewRect(rect), cellSize(5, 5), visibleCells(), world(gridSize),
      lineWidth(1), cursorArea(), cursor(), viewOffset(world.getCenter()), paused(false),
      period(100), nextGenerationTime(0) {
    cursorArea.minX = cursorArea.minY = cursorArea.maxX = cursorArea.maxY = 0;
    updateLayout();
}

WorldView::~WorldView() {}

Point WorldView::visibleFor(const Point& size) const {
    return Point((viewRect.width - lineWidth) / (lineWidth + size.x) + 1,
                 (viewRect.height - lineWidth) / (lineWidth + size.y) + 1);
}

void WorldView::updateLayout() {
    const Point visible = visibleFor(cellSize);
    // One margin for both axes, taken from the rows.
    const uint32_t margin = visible.y / 6;
    cursorArea.minX = margin;
    cursorArea.minY = margin;
    cursorArea.maxX = visible.x - margin;
    cursorArea.maxY = visible.y - margin;
    cursor = Point((visible.x - margin) >> 1, (visible.y - margin) >> 1);
    visibleCells = visible;
}

bool WorldView::isGenerationDue() {
    const uint32_t now = currentTicks();
    if (now < nextGenerationTime) {
        return false;
    }
    // Re-armed from now: a late frame is not caught up.
    nextGenerationTime = now + period;
    return true;
}

void WorldView::setPaused(bool pause) {
    paused = pause;
}

void WorldView::stepNow() {
    nextGenerationTime = currentTicks() + period;
    world.step();
}

uint32_t WorldView::cellCount() const {
    const Point size = world.getSize();
    return size.x * size.y;
}

void WorldView::draw() {
    SDL_Rect area = makeRect(viewRect.x, viewRect.y, viewRect.width, viewRect.height);
    if (isGenerationDue() && !paused) {
        world.step();
    }
    const Uint32 white = SDL_MapRGB(screen->format, 255, 255, 255);
    SDL_SetClipRect(screen, &area);
    fill(area, white);
    drawGridLines();
    drawCells();
    drawCursor();
    SDL_SetClipRect(screen, 0);
}

void WorldView::fill(SDL_Rect rect, Uint32 color) {
    if (SDL_FillRect(screen, &rect, color) != 0) {
        std::cerr << "Problem beim Zeichnen des Rechtecks\n";
    }
}

void WorldView::drawGridLines() {
    const Uint32 grey = SDL_MapRGB(screen->format, 204, 204, 204);
    const uint32_t right = viewRect.x + viewRect.width;
    const uint32_t bottom = viewRect.y + viewRect.height;
    for (uint32_t x = viewRect.x; x < right; x += cellSize.x + lineWidth) {
        fill(makeRect(x, viewRect.y, lineWidth, viewRect.height), grey);
    }
    for (uint32_t y = viewRect.y; y < bottom; y += cellSize.y + lineWidth) {
        fill(makeRect(viewRect.x, y, viewRect.width, lineWidth), grey);
    }
}

void WorldView::drawCells() {
    const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    const Point pitch = cellSize + lineWidth;
    const Point size = world.getSize();
    const uint32_t right = viewRect.x + viewRect.width;
    const uint32_t bottom = viewRect.y + viewRect.height;
    uint32_t gy = viewOffset.y;
    for (uint32_t py = viewRect.y + lineWidth; py < bottom; py += pitch.y, ++gy) {
        if (gy >= size.y) {
            break; // below the grid the view stays white
        }
        const unsigned char* row = world.cellRow(gy + 1);
        uint32_t gx = viewOffset.x;
        for (uint32_t px = viewRect.x + lineWidth; px < right && gx < size.x; px += pitch.x, ++gx) {
            if (row[gx + 1] != 0) {
                fill(makeRect(px, py, cellSize.x, cellSize.y), black);
            }
        }
    }
}

void WorldView::drawCursor() {
    const Uint32 red = SDL_MapRGB(screen->format, 255, 0, 0);
    const uint32_t l = lineWidth;
    const uint32_t x0 = viewRect.x + cursor.x * (cellSize.x + l) - l;
    const uint32_t y0 = viewRect.y + cursor.y * (cellSize.y + l) - l;
    // A frame 2 line widths thick over the grid lines around the cell; its
    // hole is exactly the cell, whose state stays visible.
    fill(makeRect(x0, y0, cellSize.x + 4 * l, 2 * l), red);
    fill(makeRect(x0, y0 + cellSize.y + 2 * l, cellSize.x + 4 * l, 2 * l), red);
    fill(makeRect(x0, y0, 2 * l, cellSize.y + 4 * l), red);
    fill(makeRect(x0 + cellSize.x + 2 * l, y0, 2 * l, cellSize.y + 4 * l), red);
}

bool WorldView::moveCursor(const Point& delta) {
    const uint32_t nx = cursor.x + delta.x;
    if (nx < cursorArea.minX || nx >= cursorArea.maxX) {
        return scrollView(delta);
    }
    cursor.x = nx; // kept even if the y part must scroll and cannot
    const uint32_t ny = cursor.y + delta.y;
    if (ny >= cursorArea.minY && ny < cursorArea.maxY) {
        cursor.y = ny;
        return true;
    }
    return scrollView(delta);
}

bool WorldView::scrollView(const Point& delta) {
    const Point size = world.getSize();
    Point moved;
    if (!addDelta(viewOffset.x, delta.signedX(), moved.x) ||
        !isPlaceable(moved.x, visibleCells.x, size.x) ||
        !addDelta(viewOffset.y, delta.signedY(), moved.y) ||
        !isPlaceable(moved.y, visibleCells.y, size.y)) {
        return false; // a diagonal scroll is made whole or not at all
    }
    viewOffset = moved;
    return true;
}

bool WorldView::setCellSize(const Point& size) {
    const Point visible = visibleFor(size);
    const Point grid = world.getSize();
    if (!isPlaceable(viewOffset.x, visible.x, grid.x) ||
        !isPlaceable(viewOffset.y, visible.y, grid.y)) {
        return false;
    }
    cellSize = size;
    updateLayout();
    return true;
}

void WorldView::toggleCellAtCursor() {
    // The World ignores a cell beyond its grid.
    world.toggleCell(viewOffset.x + cursor.x + 1, viewOffset.y + cursor.y + 1);
}

std::istream& operator>>(std::istream& in, WorldView& view) {
    in >> view.world;
    if (in.bad()) {
        return in;
    }
    const Point size = view.world.getSize();
    view.viewOffset = Point(placeAfterRead(view.visibleCells.x, size.x),
                            placeAfterRead(view.visibleCells.y, size.y));
    return in;
}

std::ostream& operator<<(std::ostream& out, const WorldView& view) {
    return out << view.getWorld();
}
