#include "game/WorldView.h"

#include "game/Clock.h"
#include "game/Layout.h"
#include "patterns/PatternWorld.h"
#include "world/WorldFormat.h"

#include <iostream>
#include <string.h>

namespace {

SDL_Rect makeRect(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    SDL_Rect rect;
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(width);
    rect.h = static_cast<Uint16>(height);
    return rect;
}

// The view's rule along one axis of `total` grid cells, `whole` of them shown
// whole from `offset`: those stay inside the grid, except where the grid is
// shorter than that, which is then shown from its first cell.
bool isPlaceable(uint32_t offset, uint32_t whole, uint32_t total) {
    return offset == 0 || (whole <= total && offset <= total - whole);
}

// Where a freshly read grid of `total` cells is shown from along one axis:
// its first cell where it fits whole into the view, else its centre cell,
// moved back as far as the view needs to keep to its rule.
uint32_t placeAfterRead(uint32_t whole, uint32_t total) {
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

const char* const fillProblem = "Problem beim Zeichnen des Rechtecks\n";

// The grey of the world's edge, beyond the grid: darker than the grid lines
// (204) and lighter than the live cells, so the grid stands out against it
// on the game's light screen.
const Uint8 edgeGrey = 168;

// Copies `count` pixels of `bytesPerPixel` bytes each.
inline void copyPixels(Uint8* to, const Uint8* from, uint32_t count, int bytesPerPixel) {
    if (bytesPerPixel == 2) {
        // The game's own screen: 16-bit pixels, even addresses.
        Uint16* target = reinterpret_cast<Uint16*>(to);
        const Uint16* source = reinterpret_cast<const Uint16*>(from);
        for (uint32_t i = 0; i < count; ++i) {
            target[i] = source[i];
        }
    } else {
        memcpy(to, from, count * static_cast<uint32_t>(bytesPerPixel));
    }
}

// One grid row's cells in the surface: where they go and how they lie.
struct CellRow {
    Uint8* target;          // the cells' first pixel row, from the view's left edge
    const Uint8* liveCells; // the prepared row with every cell alive
    int bytesPerPixel;
    uint32_t first;   // the first cell's first pixel, from the left edge
    uint32_t width;   // a cell's width in pixels
    uint32_t pitch;   // pixels from one cell to the next
    uint32_t edge;    // pixels of the row inside the view and the surface
    uint32_t columns; // visible cells in the row
};

// Copies the live cells among the grid row's `words` into the pixel row. A
// grid row's columns are dealt over its units (see BitGrid.h), so the visible
// columns lying in one unit are every units-th: the first in unit firstUnit,
// bit firstBit, the next in the unit after, and so on round to unit 0 with the
// next bit. Each unit's bits are walked in turn.
void drawLiveCells(const CellRow& row, const BitWord* words, size_t units, size_t firstUnit,
                   uint32_t firstBit) {
    for (size_t k = 0; k < units && k < row.columns; ++k) {
        size_t unit = firstUnit + k;
        uint32_t bit = firstBit;
        if (unit >= units) {
            unit -= units;
            ++bit;
        }
        const BitWord* unitWords = words + unit * BitGrid::unitWords;
        size_t word = bit / BitGrid::wordBits;
        unsigned shift = bit % BitGrid::wordBits;
        BitWord bits = unitWords[word] >> shift;
        for (uint32_t i = static_cast<uint32_t>(k); i < row.columns; i += units) {
            if (shift == BitGrid::wordBits) {
                bits = unitWords[++word];
                shift = 0;
            }
            if ((bits & 1) != 0) {
                const uint32_t x = row.first + i * row.pitch;
                const uint32_t width = row.edge - x < row.width ? row.edge - x : row.width;
                copyPixels(row.target + x * row.bytesPerPixel,
                           row.liveCells + x * row.bytesPerPixel, width, row.bytesPerPixel);
            }
            bits >>= 1;
            ++shift;
        }
    }
}

} // namespace

WorldView::WorldView(SDL_Surface* surface, const ViewRect& rect, const Point& gridSize)
    : screen(surface), rows(0), rowsCellSize(), viewRect(rect), cellSize(5, 5), visibleCells(),
      wholeCells(), world(gridSize), history(History::stepLimit, History::gameBytes),
      lineWidth(layout::gridLineWidth), margin(0), cursorArea(), cursor(),
      viewOffset(world.getCenter()), paused(false), period(100), nextGenerationTime(0) {
    cursorArea.minX = cursorArea.minY = cursorArea.maxX = cursorArea.maxY = 0;
    updateLayout();
}

WorldView::~WorldView() {
    SDL_FreeSurface(rows);
}

Point WorldView::visibleFor(const Point& size) const {
    return Point((viewRect.width - lineWidth) / (lineWidth + size.x) + 1,
                 (viewRect.height - lineWidth) / (lineWidth + size.y) + 1);
}

Point WorldView::wholeFor(const Point& size) const {
    // A cell is whole when its last pixel lies inside the view, with the grid
    // line before it.
    return Point((viewRect.width - lineWidth - size.x) / (lineWidth + size.x) + 1,
                 (viewRect.height - lineWidth - size.y) / (lineWidth + size.y) + 1);
}

void WorldView::updateLayout() {
    visibleCells = visibleFor(cellSize);
    wholeCells = wholeFor(cellSize);
    // One margin for both axes, taken from the rows.
    margin = visibleCells.y / 6;
    cursor = Point((visibleCells.x - margin) >> 1, (visibleCells.y - margin) >> 1);
    updateCursorArea();
}

void WorldView::updateCursorArea() {
    const Point size = world.getSize();
    // Towards a side the view can scroll to, the margin keeps the cursor off
    // the view's edge; where it cannot, the cursor goes on to the grid's
    // first or last cell, which the view then shows whole.
    const bool scrollsLeft = viewOffset.x > 0;
    const bool scrollsUp = viewOffset.y > 0;
    const bool scrollsRight = isPlaceable(viewOffset.x + 1, wholeCells.x, size.x);
    const bool scrollsDown = isPlaceable(viewOffset.y + 1, wholeCells.y, size.y);
    cursorArea.minX = scrollsLeft ? margin : 0;
    cursorArea.minY = scrollsUp ? margin : 0;
    cursorArea.maxX = scrollsRight ? visibleCells.x - margin : size.x - viewOffset.x;
    cursorArea.maxY = scrollsDown ? visibleCells.y - margin : size.y - viewOffset.y;
    placeCursor(cursor);
}

void WorldView::worldReplaced(const Point& oldSize) {
    const Point size = world.getSize();
    if (size != oldSize) {
        viewOffset =
            Point(placeAfterRead(wholeCells.x, size.x), placeAfterRead(wholeCells.y, size.y));
    }
    updateCursorArea();
}

bool WorldView::isGenerationDue() {
    const uint32_t now = currentTicks();
    if (now < nextGenerationTime) {
        return false;
    }
    // Re-armed from the deadline, so that the average rate is the period's;
    // but never into the past: a pause or a long frame is not caught up.
    nextGenerationTime += period;
    if (nextGenerationTime <= now) {
        nextGenerationTime = now + period;
    }
    return true;
}

void WorldView::generate() {
    history.beforeGeneration(world);
    world.step();
}

void WorldView::setPaused(bool pause) {
    paused = pause;
}

void WorldView::stepNow() {
    nextGenerationTime = currentTicks() + period;
    generate();
}

uint32_t WorldView::fastForward(uint32_t ms, uint32_t most) {
    const uint32_t start = currentTicks();
    uint32_t made = 0;
    do {
        generate();
        ++made;
    } while (made < most && currentTicks() - start < ms);
    return made;
}

void WorldView::clear() {
    history.prepare(world);
    world.clear();
    history.commit();
    history.dropRewindPoint();
}

void WorldView::fillRandom(uint32_t divisor) {
    history.prepare(world);
    world.fillRandom(divisor);
    history.commit();
    history.dropRewindPoint();
}

bool WorldView::undo() {
    const Point size = world.getSize();
    if (!history.undo(world)) {
        return false;
    }
    paused = true;
    worldReplaced(size);
    return true;
}

bool WorldView::rewind() {
    const Point size = world.getSize();
    if (!history.rewind(world)) {
        return false;
    }
    paused = true;
    worldReplaced(size);
    return true;
}

void WorldView::beginEdit() {
    history.prepare(world);
    history.commit();
}

uint32_t WorldView::cellCount() const {
    const Point size = world.getSize();
    return size.x * size.y;
}

void WorldView::draw() {
    if (isGenerationDue() && !paused) {
        generate();
    }
    SDL_Rect area;
    if (!visibleArea(area)) {
        return;
    }
    if (rowsCellSize != cellSize) {
        rowsCellSize = prepareRows() ? cellSize : Point();
    }
    if (rowsCellSize == cellSize) {
        drawGridAndCells(area);
    }
    SDL_SetClipRect(screen, &area);
    drawCursor();
    SDL_SetClipRect(screen, 0);
}

bool WorldView::fill(SDL_Surface* surface, SDL_Rect rect, Uint32 color) {
    if (SDL_FillRect(surface, &rect, color) != 0) {
        std::cerr << fillProblem;
        return false;
    }
    return true;
}

bool WorldView::visibleArea(SDL_Rect& area) const {
    const uint32_t screenWidth = static_cast<uint32_t>(screen->w);
    const uint32_t screenHeight = static_cast<uint32_t>(screen->h);
    if (viewRect.x >= screenWidth || viewRect.y >= screenHeight || viewRect.width == 0 ||
        viewRect.height == 0) {
        return false;
    }
    const uint32_t width = screenWidth - viewRect.x;
    const uint32_t height = screenHeight - viewRect.y;
    area = makeRect(viewRect.x, viewRect.y, viewRect.width < width ? viewRect.width : width,
                    viewRect.height < height ? viewRect.height : height);
    return true;
}

bool WorldView::prepareRows() {
    const SDL_PixelFormat* format = screen->format;
    if (rows == 0) {
        rows = SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(viewRect.width), 4,
                                    format->BitsPerPixel, format->Rmask, format->Gmask,
                                    format->Bmask, format->Amask);
        if (rows == 0) {
            std::cerr << fillProblem;
            return false;
        }
    }
    // The colours as the screen stores them; the rows are copied byte for byte.
    const Uint32 white = SDL_MapRGB(screen->format, 255, 255, 255);
    const Uint32 grey = SDL_MapRGB(screen->format, 204, 204, 204);
    const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    const Uint32 edge = SDL_MapRGB(screen->format, edgeGrey, edgeGrey, edgeGrey);
    // A grid line across row 0; rows 1 and 2 begin with one grid line and one
    // cell, which are then repeated across the row; the edge across row 3.
    const uint32_t pitch = lineWidth + cellSize.x;
    bool filled = fill(rows, makeRect(0, 0, viewRect.width, 1), grey);
    filled = fill(rows, makeRect(0, 1, lineWidth, 2), grey) && filled;
    filled = fill(rows, makeRect(lineWidth, 1, cellSize.x, 1), white) && filled;
    filled = fill(rows, makeRect(lineWidth, 2, cellSize.x, 1), black) && filled;
    filled = fill(rows, makeRect(0, 3, viewRect.width, 1), edge) && filled;
    const int bytesPerPixel = format->BytesPerPixel;
    if (!filled || format->BitsPerPixel != 8 * bytesPerPixel) {
        return false; // pixels that are no whole bytes cannot be copied so
    }
    if (SDL_MUSTLOCK(rows) && SDL_LockSurface(rows) != 0) {
        std::cerr << fillProblem;
        return false;
    }
    for (int row = 1; row <= 2; ++row) {
        Uint8* pixels = static_cast<Uint8*>(rows->pixels) + row * rows->pitch;
        for (uint32_t x = pitch; x < viewRect.width; x += pitch) {
            const uint32_t count = viewRect.width - x < pitch ? viewRect.width - x : pitch;
            copyPixels(pixels + x * bytesPerPixel, pixels, count, bytesPerPixel);
        }
    }
    if (SDL_MUSTLOCK(rows)) {
        SDL_UnlockSurface(rows);
    }
    return true;
}

void WorldView::drawGridAndCells(const SDL_Rect& area) {
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) {
        std::cerr << fillProblem;
        return;
    }
    const int bytesPerPixel = screen->format->BytesPerPixel;
    const size_t rowBytes = static_cast<size_t>(area.w) * bytesPerPixel;
    const Uint8* gridLine = static_cast<const Uint8*>(rows->pixels);
    const Uint8* deadCells = gridLine + rows->pitch;
    const Uint8* liveCells = deadCells + rows->pitch;
    const Uint8* edge = liveCells + rows->pitch;
    const Point pitch = cellSize + lineWidth;
    const Point size = world.getSize();
    // Cells drawn in a row: up to the grid's last column and the area's edge.
    const uint32_t gridColumns = viewOffset.x < size.x ? size.x - viewOffset.x : 0;
    const uint32_t areaColumns = (area.w - lineWidth + pitch.x - 1) / pitch.x;
    const uint32_t columns = gridColumns < areaColumns ? gridColumns : areaColumns;
    // The world's edge starts past the grid line after its last column and
    // row, where that lies inside the area.
    const uint32_t gridRows = viewOffset.y < size.y ? size.y - viewOffset.y : 0;
    const uint32_t edgeX = gridColumns < areaColumns ? gridColumns * pitch.x + lineWidth : area.w;
    const uint32_t edgeY = gridRows < static_cast<uint32_t>(area.h) / pitch.y + 1
                               ? gridRows * pitch.y + lineWidth
                               : area.h;
    const size_t edgeOffset = static_cast<size_t>(edgeX) * bytesPerPixel;
    const size_t edgeBytes = rowBytes - edgeOffset;

    const BitGrid& grid = world.getCells();
    const uint32_t firstColumn = viewOffset.x + 1;
    const size_t firstUnit = firstColumn % grid.rowUnits();
    const uint32_t firstBit = static_cast<uint32_t>(firstColumn / grid.rowUnits());
    CellRow cells = {0,
                     liveCells,
                     bytesPerPixel,
                     lineWidth,
                     cellSize.x,
                     pitch.x,
                     static_cast<uint32_t>(area.w),
                     columns};

    Uint8* target =
        static_cast<Uint8*>(screen->pixels) + area.y * screen->pitch + area.x * bytesPerPixel;
    uint32_t gridY = viewOffset.y;
    uint32_t phase = 0; // the pixel row within the grid line and cell rows
    for (uint32_t y = 0; y < static_cast<uint32_t>(area.h); ++y, target += screen->pitch) {
        if (y >= edgeY) {
            memcpy(target, edge, rowBytes);
            continue;
        }
        if (phase < lineWidth) {
            memcpy(target, gridLine, rowBytes);
            memcpy(target + edgeOffset, edge + edgeOffset, edgeBytes);
        } else if (phase > lineWidth) {
            memcpy(target, target - screen->pitch, rowBytes); // the cells' row again
        } else {
            memcpy(target, deadCells, rowBytes);
            cells.target = target;
            drawLiveCells(cells, grid.row(gridY + 1), grid.rowUnits(), firstUnit, firstBit);
            memcpy(target + edgeOffset, edge + edgeOffset, edgeBytes);
        }
        if (++phase == pitch.y) {
            phase = 0;
            ++gridY;
        }
    }
    if (SDL_MUSTLOCK(screen)) {
        SDL_UnlockSurface(screen);
    }
}

void WorldView::drawCursor() {
    const Uint32 red = SDL_MapRGB(screen->format, 255, 0, 0);
    const uint32_t l = lineWidth;
    const uint32_t x0 = viewRect.x + cursor.x * (cellSize.x + l) - l;
    const uint32_t y0 = viewRect.y + cursor.y * (cellSize.y + l) - l;
    // A frame 2 line widths thick over the grid lines around the cell; its
    // hole is exactly the cell, whose state stays visible.
    fill(screen, makeRect(x0, y0, cellSize.x + 4 * l, 2 * l), red);
    fill(screen, makeRect(x0, y0 + cellSize.y + 2 * l, cellSize.x + 4 * l, 2 * l), red);
    fill(screen, makeRect(x0, y0, 2 * l, cellSize.y + 4 * l), red);
    fill(screen, makeRect(x0 + cellSize.x + 2 * l, y0, 2 * l, cellSize.y + 4 * l), red);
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
        !isPlaceable(moved.x, wholeCells.x, size.x) ||
        !addDelta(viewOffset.y, delta.signedY(), moved.y) ||
        !isPlaceable(moved.y, wholeCells.y, size.y)) {
        return false; // a diagonal scroll is made whole or not at all
    }
    viewOffset = moved;
    updateCursorArea();
    return true;
}

bool WorldView::setCellSize(const Point& size) {
    const Point whole = wholeFor(size);
    const Point grid = world.getSize();
    if (!isPlaceable(viewOffset.x, whole.x, grid.x) ||
        !isPlaceable(viewOffset.y, whole.y, grid.y)) {
        return false;
    }
    cellSize = size;
    updateLayout();
    return true;
}

void WorldView::toggleCellAtCursor() {
    history.prepare(world);
    world.toggleCell(viewOffset.x + cursor.x + 1, viewOffset.y + cursor.y + 1);
    history.commit();
}

void WorldView::setVisibleCell(const Point& cell, bool alive) {
    // The World ignores a cell beyond its grid.
    world.setCell(viewOffset.x + cell.x + 1, viewOffset.y + cell.y + 1, alive);
}

void WorldView::placeCursor(const Point& cell) {
    cursor.x = clampBelow(cell.x, cursorArea.minX, cursorArea.maxX);
    cursor.y = clampBelow(cell.y, cursorArea.minY, cursorArea.maxY);
}

uint32_t WorldView::placePattern(const Pattern& pattern, int32_t left, int32_t top) {
    beginEdit();
    return ::placePattern(world, pattern, left, top);
}

void WorldView::drawCursorOnTop() {
    SDL_Rect area;
    if (!visibleArea(area)) {
        return;
    }
    SDL_SetClipRect(screen, &area);
    drawCursor();
    SDL_SetClipRect(screen, 0);
}

std::istream& operator>>(std::istream& in, WorldView& view) {
    view.history.prepare(view.world);
    in >> view.world;
    if (in.bad()) {
        view.history.cancel();
        return in;
    }
    view.history.commit();
    view.history.dropRewindPoint();
    const Point newSize = view.world.getSize();
    view.viewOffset = Point(placeAfterRead(view.wholeCells.x, newSize.x),
                            placeAfterRead(view.wholeCells.y, newSize.y));
    view.updateCursorArea();
    return in;
}

std::ostream& operator<<(std::ostream& out, const WorldView& view) {
    return out << view.getWorld();
}
