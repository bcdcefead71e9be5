#include "play/Viewport.h"

namespace {

// The view's rule along one axis of `total` grid cells, `whole` of them shown
// whole from `offset`: those stay inside the grid, except where the grid is
// shorter than that, which is then shown from its first cell.
bool isPlaceable(uint32_t offset, uint32_t whole, uint32_t total) {
    return offset == 0 || (whole <= total && offset <= total - whole);
}

// Where a freshly read grid of `total` cells is shown from along one axis:
// its first cell where it fits whole into the view, else its centre cell,
// moved back as far as the view needs to keep to its rule.
uint32_t placeAfterReadAlong(uint32_t whole, uint32_t total) {
    if (total <= whole) {
        return 0;
    }
    const uint32_t centre = total / 2;
    return centre < total - whole ? centre : total - whole;
}

// offset + delta, or false when that would be negative.
bool addDelta(uint32_t offset, int32_t delta, uint32_t& result) {
    if (delta < 0 && 0u - static_cast<uint32_t>(delta) > offset) {
        return false;
    }
    result = offset + static_cast<uint32_t>(delta);
    return true;
}

// `value` moved into min <= value < end (end > min).
uint32_t clampBelow(uint32_t value, uint32_t min, uint32_t end) {
    return value < min ? min : (value >= end ? end - 1 : value);
}

// Of `visible` cells from grid position `offset` on, those before the grid's
// end at `size`.
uint32_t cellsInGrid(uint32_t visible, uint32_t offset, uint32_t size) {
    if (offset >= size) {
        return 0;
    }
    return size - offset < visible ? size - offset : visible;
}

} // namespace

Viewport::Viewport(const ViewRect& viewRect, const Point& gridSize, uint32_t gridLineWidth)
    : rect(viewRect), grid(gridSize), lineWidth(gridLineWidth), cellSize(5, 5),
      pitch(cellSize + gridLineWidth), visibleCells(), wholeCells(), margin(0), cursorArea(),
      cursor(), offset(gridSize.x / 2, gridSize.y / 2) {
    cursorArea.minX = cursorArea.minY = cursorArea.maxX = cursorArea.maxY = 0;
    updateLayout();
}

Point Viewport::visibleFor(const Point& size) const {
    return Point((rect.width - lineWidth) / (lineWidth + size.x) + 1,
                 (rect.height - lineWidth) / (lineWidth + size.y) + 1);
}

Point Viewport::wholeFor(const Point& size) const {
    // A cell is whole when its last pixel lies inside the view, with the grid
    // line before it.
    return Point((rect.width - lineWidth - size.x) / (lineWidth + size.x) + 1,
                 (rect.height - lineWidth - size.y) / (lineWidth + size.y) + 1);
}

void Viewport::updateLayout() {
    pitch = cellSize + lineWidth;
    visibleCells = visibleFor(cellSize);
    wholeCells = wholeFor(cellSize);
    // One margin for both axes, taken from the rows.
    margin = visibleCells.y / 6;
    cursor = Point((visibleCells.x - margin) >> 1, (visibleCells.y - margin) >> 1);
    updateCursorArea();
}

void Viewport::updateCursorArea() {
    // Towards a side the view can scroll to, the margin keeps the cursor off
    // the view's edge; where it cannot, the cursor goes on to the grid's
    // first or last cell, which the view then shows whole.
    const bool scrollsLeft = offset.x > 0;
    const bool scrollsUp = offset.y > 0;
    const bool scrollsRight = isPlaceable(offset.x + 1, wholeCells.x, grid.x);
    const bool scrollsDown = isPlaceable(offset.y + 1, wholeCells.y, grid.y);
    cursorArea.minX = scrollsLeft ? margin : 0;
    cursorArea.minY = scrollsUp ? margin : 0;
    cursorArea.maxX = scrollsRight ? visibleCells.x - margin : grid.x - offset.x;
    cursorArea.maxY = scrollsDown ? visibleCells.y - margin : grid.y - offset.y;
    placeCursor(cursor);
}

bool Viewport::moveCursor(const Point& delta) {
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

bool Viewport::scrollView(const Point& delta) {
    Point moved;
    if (!addDelta(offset.x, delta.signedX(), moved.x) ||
        !isPlaceable(moved.x, wholeCells.x, grid.x) ||
        !addDelta(offset.y, delta.signedY(), moved.y) ||
        !isPlaceable(moved.y, wholeCells.y, grid.y)) {
        return false; // a diagonal scroll is made whole or not at all
    }
    offset = moved;
    updateCursorArea();
    return true;
}

bool Viewport::setCellSize(const Point& size) {
    const Point whole = wholeFor(size);
    if (!isPlaceable(offset.x, whole.x, grid.x) || !isPlaceable(offset.y, whole.y, grid.y)) {
        return false;
    }
    cellSize = size;
    updateLayout();
    return true;
}

void Viewport::placeCursor(const Point& cell) {
    cursor.x = clampBelow(cell.x, cursorArea.minX, cursorArea.maxX);
    cursor.y = clampBelow(cell.y, cursorArea.minY, cursorArea.maxY);
}

void Viewport::placeAfterRead(const Point& size) {
    grid = size;
    offset =
        Point(placeAfterReadAlong(wholeCells.x, size.x), placeAfterReadAlong(wholeCells.y, size.y));
    updateCursorArea();
}

void Viewport::gridReplaced(const Point& size) {
    if (size != grid) {
        placeAfterRead(size);
    } else {
        updateCursorArea();
    }
}

bool Viewport::cellAt(const Pixel& pixel, Point& cell) const {
    if (pixel.x < static_cast<int32_t>(rect.x) ||
        pixel.x >= static_cast<int32_t>(rect.x + rect.width) ||
        pixel.y < static_cast<int32_t>(rect.y) ||
        pixel.y >= static_cast<int32_t>(rect.y + rect.height)) {
        return false;
    }
    const Point shown = shownGridCells();
    const uint32_t x = (static_cast<uint32_t>(pixel.x) - rect.x) / pitch.x;
    const uint32_t y = (static_cast<uint32_t>(pixel.y) - rect.y) / pitch.y;
    if (x >= shown.x || y >= shown.y) {
        return false; // beyond the grid, where the view shows its edge
    }
    cell = Point(x, y);
    return true;
}

bool Viewport::visibleArea(uint32_t width, uint32_t height, ViewRect& area) const {
    if (rect.x >= width || rect.y >= height || rect.width == 0 || rect.height == 0) {
        return false;
    }
    area.x = rect.x;
    area.y = rect.y;
    area.width = rect.width < width - rect.x ? rect.width : width - rect.x;
    area.height = rect.height < height - rect.y ? rect.height : height - rect.y;
    return true;
}

Point Viewport::shownGridCells() const {
    return Point(cellsInGrid(visibleCells.x, offset.x, grid.x),
                 cellsInGrid(visibleCells.y, offset.y, grid.y));
}
