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

// `value` moved into min..max (min <= max).
int32_t clampTo(int32_t value, int32_t min, int32_t max) {
    return value < min ? min : (value > max ? max : value);
}

// Where the view's rule lets an offset of `wanted` lie along an axis of
// `total` cells, `whole` of them shown whole: nearest to it within the grid,
// or 0 where the grid is shorter than the view.
uint32_t allowedOffset(int32_t wanted, uint32_t whole, uint32_t total) {
    if (whole >= total) {
        return 0;
    }
    return static_cast<uint32_t>(clampTo(wanted, 0, static_cast<int32_t>(total - whole)));
}

// `position` moved into a grid of `size` cells.
Point insideGrid(const Point& position, const Point& size) {
    return Point(position.x < size.x ? position.x : size.x - 1,
                 position.y < size.y ? position.y : size.y - 1);
}

} // namespace

Viewport::Viewport(const ViewRect& viewRect, const Point& gridSize, uint32_t gridLineWidth)
    : rect(viewRect), grid(gridSize), lineWidthGiven(gridLineWidth), lineWidth(gridLineWidth),
      cellSize(5, 5), shift(0), pitch(cellSize + gridLineWidth), visibleCells(), wholeCells(),
      margin(0), cursorArea(), cursor(), offset(gridSize.x / 2, gridSize.y / 2), selecting(false),
      anchor(), corner() {
    cursorArea.minX = cursorArea.minY = cursorArea.maxX = cursorArea.maxY = 0;
    updateLayout();
}

uint32_t Viewport::lineWidthFor(const Point& size, uint32_t zoomShift) const {
    return zoomShift == 0 && size.x >= minLinedCell && size.y >= minLinedCell ? lineWidthGiven : 0;
}

Point Viewport::visibleFor(const Point& size, uint32_t zoomShift) const {
    const uint32_t line = lineWidthFor(size, zoomShift);
    return Point(((rect.width - line) / (line + size.x) + 1) << zoomShift,
                 ((rect.height - line) / (line + size.y) + 1) << zoomShift);
}

Point Viewport::wholeFor(const Point& size, uint32_t zoomShift) const {
    // A cell is whole when its last pixel lies inside the view, with the grid
    // line before it; zoomed out, every cell of a pixel's block is.
    const uint32_t line = lineWidthFor(size, zoomShift);
    return Point(((rect.width - line - size.x) / (line + size.x) + 1) << zoomShift,
                 ((rect.height - line - size.y) / (line + size.y) + 1) << zoomShift);
}

Point Viewport::wholeCellsAt(const Point& size, uint32_t zoomShift) const {
    return wholeFor(size, zoomShift);
}

void Viewport::setScale(const Point& size, uint32_t zoomShift) {
    shift = zoomShift;
    cellSize = zoomShift == 0 ? size : Point(1, 1);
    lineWidth = lineWidthFor(cellSize, shift);
    pitch = cellSize + lineWidth;
    visibleCells = visibleFor(cellSize, shift);
    wholeCells = wholeFor(cellSize, shift);
    // One margin for both axes, taken from the rows.
    margin = visibleCells.y / 6;
}

void Viewport::updateLayout() {
    setScale(cellSize, shift);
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

bool Viewport::moveCursor(const Point& step) {
    // Zoomed out a step is a block, so the cursor's frame moves every time.
    const Point delta(step.x << shift, step.y << shift);
    if (shift > 0) {
        // A block's step before the view's first column or row stops there.
        Point target;
        if (!addDelta(cursor.x, delta.signedX(), target.x)) {
            target.x = 0;
        }
        if (!addDelta(cursor.y, delta.signedY(), target.y)) {
            target.y = 0;
        }
        const bool inside = target.x >= cursorArea.minX && target.x < cursorArea.maxX &&
                            target.y >= cursorArea.minY && target.y < cursorArea.maxY;
        if (inside || scrollView(delta)) {
            if (inside) {
                cursor = target;
            }
            return true;
        }
        placeCursor(target); // as far as the area reaches
        return false;
    }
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
    const Point whole = wholeFor(size, 0);
    if (!isPlaceable(offset.x, whole.x, grid.x) || !isPlaceable(offset.y, whole.y, grid.y)) {
        return false;
    }
    cellSize = size;
    shift = 0;
    updateLayout();
    return true;
}

void Viewport::placeOffset(int32_t x, int32_t y, const Point& keep) {
    offset = Point(allowedOffset(x, wholeCells.x, grid.x), allowedOffset(y, wholeCells.y, grid.y));
    // A cell before the offset goes to the area's first column or row.
    cursor = Point(keep.x >= offset.x ? keep.x - offset.x : 0,
                   keep.y >= offset.y ? keep.y - offset.y : 0);
    updateCursorArea();
}

void Viewport::zoomAt(const Point& size, uint32_t zoomShift, const Pixel& anchor) {
    const Pixel inside = {clampTo(anchor.x, static_cast<int32_t>(rect.x),
                                  static_cast<int32_t>(rect.x + rect.width - 1)),
                          clampTo(anchor.y, static_cast<int32_t>(rect.y),
                                  static_cast<int32_t>(rect.y + rect.height - 1))};
    // The grid cell under the anchor (the block's middle zoomed out), also
    // where the view shows the edge.
    const uint32_t half = (1u << shift) >> 1;
    const Point cell(((static_cast<uint32_t>(inside.x) - rect.x) / pitch.x << shift) + half,
                     ((static_cast<uint32_t>(inside.y) - rect.y) / pitch.y << shift) + half);
    zoomKeeping(size, zoomShift, gridPosition(cell), inside);
}

void Viewport::zoomKeeping(const Point& size, uint32_t zoomShift, const Point& anchorCell,
                           const Pixel& anchor) {
    const uint32_t pixelX =
        static_cast<uint32_t>(clampTo(anchor.x, static_cast<int32_t>(rect.x),
                                      static_cast<int32_t>(rect.x + rect.width - 1))) -
        rect.x;
    const uint32_t pixelY =
        static_cast<uint32_t>(clampTo(anchor.y, static_cast<int32_t>(rect.y),
                                      static_cast<int32_t>(rect.y + rect.height - 1))) -
        rect.y;
    const Point keep = gridPosition(cursor);
    setScale(size, zoomShift);
    // The visible cell that holds the anchor's pixel at the new scale; zoomed
    // out, the anchor's cell stands in the middle of its block.
    const uint32_t half = (1u << shift) >> 1;
    const uint32_t columnX = ((pixelX / pitch.x) << shift) + half;
    const uint32_t columnY = ((pixelY / pitch.y) << shift) + half;
    placeOffset(static_cast<int32_t>(anchorCell.x) - static_cast<int32_t>(columnX),
                static_cast<int32_t>(anchorCell.y) - static_cast<int32_t>(columnY), keep);
}

void Viewport::zoomAtCursor(const Point& size, uint32_t zoomShift) {
    const Point keep = gridPosition(cursor);
    const Pixel corner = cellCorner(static_cast<int32_t>(cursor.x), static_cast<int32_t>(cursor.y));
    const Pixel centre = {corner.x + static_cast<int32_t>(cellSize.x / 2),
                          corner.y + static_cast<int32_t>(cellSize.y / 2)};
    zoomKeeping(size, zoomShift, keep, centre);
    // Where the margin keeps the cursor off its cell, the view moves instead.
    const Point at(keep.x - offset.x, keep.y - offset.y);
    int32_t x = static_cast<int32_t>(offset.x);
    int32_t y = static_cast<int32_t>(offset.y);
    if (keep.x < offset.x || at.x < cursorArea.minX) {
        x -= static_cast<int32_t>(cursorArea.minX) - static_cast<int32_t>(at.x);
    } else if (at.x >= cursorArea.maxX) {
        x += static_cast<int32_t>(at.x - cursorArea.maxX) + 1;
    }
    if (keep.y < offset.y || at.y < cursorArea.minY) {
        y -= static_cast<int32_t>(cursorArea.minY) - static_cast<int32_t>(at.y);
    } else if (at.y >= cursorArea.maxY) {
        y += static_cast<int32_t>(at.y - cursorArea.maxY) + 1;
    }
    placeOffset(x, y, keep);
}

void Viewport::showCells(const Point& size, uint32_t zoomShift, const Point& first,
                         const Point& count) {
    const Point keep = gridPosition(cursor);
    setScale(size, zoomShift);
    const int32_t middleX = static_cast<int32_t>(first.x + count.x / 2);
    const int32_t middleY = static_cast<int32_t>(first.y + count.y / 2);
    placeOffset(middleX - static_cast<int32_t>(wholeCells.x / 2),
                middleY - static_cast<int32_t>(wholeCells.y / 2), keep);
}

void Viewport::pan(int32_t deltaX, int32_t deltaY) {
    placeOffset(static_cast<int32_t>(offset.x) + deltaX, static_cast<int32_t>(offset.y) + deltaY,
                gridPosition(cursor));
}

void Viewport::placeCursor(const Point& cell) {
    cursor.x = clampBelow(cell.x, cursorArea.minX, cursorArea.maxX);
    cursor.y = clampBelow(cell.y, cursorArea.minY, cursorArea.maxY);
}

void Viewport::placeAfterRead(const Point& size) {
    grid = size;
    anchor = insideGrid(anchor, grid);
    corner = insideGrid(corner, grid);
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

void Viewport::startSelection() {
    selecting = true;
    anchor = corner = gridPosition(cursorTarget());
}

bool Viewport::stretchSelection(const Point& delta) {
    if (!selecting) {
        return false;
    }
    const bool moved = moveCursor(delta);
    corner = gridPosition(cursorTarget());
    return moved;
}

void Viewport::selectCells(const Point& from, const Point& to) {
    selecting = true;
    anchor = insideGrid(from, grid);
    corner = insideGrid(to, grid);
}

void Viewport::showGridCell(const Point& position) {
    // As zoomAtCursor brings its cell in: the least move of the offset.
    int32_t x = static_cast<int32_t>(offset.x);
    int32_t y = static_cast<int32_t>(offset.y);
    const int32_t px = static_cast<int32_t>(position.x);
    const int32_t py = static_cast<int32_t>(position.y);
    if (px - x < static_cast<int32_t>(margin)) {
        x = px - static_cast<int32_t>(margin);
    } else if (px - x >= static_cast<int32_t>(visibleCells.x - margin)) {
        x = px - static_cast<int32_t>(visibleCells.x - margin) + 1;
    }
    if (py - y < static_cast<int32_t>(margin)) {
        y = py - static_cast<int32_t>(margin);
    } else if (py - y >= static_cast<int32_t>(visibleCells.y - margin)) {
        y = py - static_cast<int32_t>(visibleCells.y - margin) + 1;
    }
    placeOffset(x, y, position);
}

bool Viewport::selectedArea(Point& topLeft, Point& size) const {
    if (!selecting) {
        return false;
    }
    const Point first(anchor.x < corner.x ? anchor.x : corner.x,
                      anchor.y < corner.y ? anchor.y : corner.y);
    const Point last(anchor.x < corner.x ? corner.x : anchor.x,
                     anchor.y < corner.y ? corner.y : anchor.y);
    topLeft = first;
    size = Point(last.x - first.x + 1, last.y - first.y + 1);
    return true;
}

bool Viewport::selectionPixels(Pixel& topLeft, Pixel& end) const {
    Point first, size;
    if (!selectedArea(first, size)) {
        return false;
    }
    // Visible columns and rows, before the view when negative; the grid's
    // positions stay far below 2^31.
    const int32_t column = static_cast<int32_t>(first.x) - static_cast<int32_t>(offset.x);
    const int32_t row = static_cast<int32_t>(first.y) - static_cast<int32_t>(offset.y);
    topLeft = cellCorner(column, row);
    const Pixel last = cellCorner(column + static_cast<int32_t>(size.x) - 1,
                                  row + static_cast<int32_t>(size.y) - 1);
    end.x = last.x + static_cast<int32_t>(cellSize.x);
    end.y = last.y + static_cast<int32_t>(cellSize.y);
    return true;
}

bool Viewport::cellAt(const Pixel& pixel, Point& cell) const {
    if (pixel.x < static_cast<int32_t>(rect.x) ||
        pixel.x >= static_cast<int32_t>(rect.x + rect.width) ||
        pixel.y < static_cast<int32_t>(rect.y) ||
        pixel.y >= static_cast<int32_t>(rect.y + rect.height)) {
        return false;
    }
    const Point shown = shownGridCells();
    const Point block((static_cast<uint32_t>(pixel.x) - rect.x) / pitch.x,
                      (static_cast<uint32_t>(pixel.y) - rect.y) / pitch.y);
    if ((block.x << shift) >= shown.x || (block.y << shift) >= shown.y) {
        return false; // beyond the grid, where the view shows its edge
    }
    cell = middleOfBlock(block);
    return true;
}

Point Viewport::middleOfBlock(const Point& block) const {
    const Point shown = shownGridCells();
    const uint32_t half = (1u << shift) >> 1;
    const uint32_t x = (block.x << shift) + half;
    const uint32_t y = (block.y << shift) + half;
    return Point(x < shown.x ? x : shown.x - 1, y < shown.y ? y : shown.y - 1);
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
