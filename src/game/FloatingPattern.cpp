#include "game/FloatingPattern.h"

#include "game/WorldView.h"
#include "patterns/PatternFile.h"
#include "play/Viewport.h"

#include <string.h>

namespace {

// The cells of one pattern row that are in view, and where their pixels go:
// cell `index` (from `begin` to `end`), in the pattern's column x, lies in
// visible column firstColumn + x (at least 0), which starts at pixel
// origin + (column >> shift) * pitch as the viewport places it (zoomed out,
// the cells of a block share its pixel); its `width` pixels are cut at
// `right`.
struct Cells {
    const Pattern* pattern;
    uint32_t begin;
    uint32_t end;
    int32_t firstColumn;
    uint32_t origin;
    uint32_t shift;
    uint32_t pitch;
    uint32_t width;
    uint32_t right;

    uint32_t left(uint32_t index) const {
        const uint32_t column =
            static_cast<uint32_t>(firstColumn + static_cast<int32_t>(pattern->getCell(index).x));
        return origin + (column >> shift) * pitch;
    }
};

// Pixels `from` to `to` - 1 of a row, in one colour: whole pixels of type
// `Pixel`, or pixels of three bytes in the surface's byte order.
template <typename Pixel>
struct PixelSpan {
    Pixel* row;
    Pixel colour;
    void operator()(uint32_t from, uint32_t to) const {
        for (uint32_t p = from; p < to; ++p) {
            row[p] = colour;
        }
    }
};

struct ThreeByteSpan {
    Uint8* row;
    Uint32 colour;
    void operator()(uint32_t from, uint32_t to) const {
        const int low = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0 : 2;
        for (Uint8* at = row + 3 * from; at < row + 3 * to; at += 3) {
            at[low] = static_cast<Uint8>(colour);
            at[1] = static_cast<Uint8>(colour >> 8);
            at[2 - low] = static_cast<Uint8>(colour >> 16);
        }
    }
};

// Fills the cells' pixels of a row through `fill`; returns the pixel after
// the last filled (0 when none is).
template <typename Span>
uint32_t fillCells(const Cells& cells, const Span& fill) {
    uint32_t after = 0;
    for (uint32_t i = cells.begin; i < cells.end; ++i) {
        const uint32_t x = cells.left(i);
        if (x >= cells.right) {
            break;
        }
        after = cells.right - x < cells.width ? cells.right : x + cells.width;
        fill(x, after);
    }
    return after;
}

// The first and one past the last of a pattern's `cells` columns (or rows)
// that fall among `visible` visible ones, when its first lies at visible
// position `first` (negative: before the view); first == end when none do.
void shownRange(int32_t first, uint32_t cells, uint32_t visible, uint32_t& begin, uint32_t& end) {
    const uint32_t skipped = first < 0 ? 0u - static_cast<uint32_t>(first) : 0u;
    const uint32_t at = first < 0 ? 0u : static_cast<uint32_t>(first);
    begin = skipped < cells ? skipped : cells;
    end = at >= visible ? begin : (cells - begin > visible - at ? begin + (visible - at) : cells);
}

} // namespace

FloatingPattern::FloatingPattern(SDL_Surface* surface)
    : screen(surface), pattern(), floating(false), mode(PLACE_OVER) {}

FloatingPattern::~FloatingPattern() {}

bool FloatingPattern::take(const char* path, const Point& limit, PatternError& error,
                           bool& turned) {
    floating = false;
    if (!readPatternFileToFit(path, limit, pattern, error, turned, MAX_FILE_BYTES)) {
        return false;
    }
    if (pattern.getPopulation() == 0) {
        pattern.clear();
        error.set(path, 0, "holds no live cell");
        return false;
    }
    floating = true;
    return true;
}

bool FloatingPattern::take(const Pattern& cells, const Point& limit) {
    floating = pattern.copyCellsFrom(cells, limit);
    return floating;
}

void FloatingPattern::putAway() {
    floating = false;
    pattern.clear();
}

bool FloatingPattern::turnClockwise() {
    return pattern.rotateClockwise();
}

bool FloatingPattern::turnAnticlockwise() {
    return pattern.rotateAnticlockwise();
}

void FloatingPattern::mirror() {
    pattern.mirrorLeftRight();
}

void FloatingPattern::topLeft(const Viewport& viewport, int32_t& left, int32_t& top) const {
    const Point size = pattern.getSize();
    const Point at = viewport.gridPosition(viewport.cursorTarget());
    // Grid positions stay far below 2^31, and a pattern's side below 2^16.
    left = static_cast<int32_t>(at.x) - static_cast<int32_t>(size.x / 2);
    top = static_cast<int32_t>(at.y) - static_cast<int32_t>(size.y / 2);
}

void FloatingPattern::draw(const Viewport& viewport) {
    if (!floating) {
        return;
    }
    // The pixels the view may draw into: its rectangle within the surface.
    ViewRect area;
    if (!viewport.visibleArea(static_cast<uint32_t>(screen->w), static_cast<uint32_t>(screen->h),
                              area)) {
        return;
    }
    const uint32_t right = area.x + area.width;
    const uint32_t bottom = area.y + area.height;

    int32_t left = 0, top = 0;
    topLeft(viewport, left, top);
    const Point offset = viewport.getViewOffset();
    // Only the grid's cells: those beyond it would be left out when placed.
    const Point visible = viewport.shownGridCells();
    const int32_t firstColumn = left - static_cast<int32_t>(offset.x);
    const int32_t firstRow = top - static_cast<int32_t>(offset.y);
    const Point size = pattern.getSize();
    uint32_t columnsBegin = 0, columnsEnd = 0, rowsBegin = 0, rowsEnd = 0;
    shownRange(firstColumn, size.x, visible.x, columnsBegin, columnsEnd);
    shownRange(firstRow, size.y, visible.y, rowsBegin, rowsEnd);
    if (columnsBegin == columnsEnd || rowsBegin == rowsEnd) {
        return;
    }

    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) {
        return;
    }
    const Uint32 colour = SDL_MapRGB(screen->format, FLOAT_RED, FLOAT_GREEN, FLOAT_BLUE);
    const int bytes = screen->format->BytesPerPixel;
    const Point cell = viewport.getCellSize();
    Uint8* const pixels = static_cast<Uint8*>(screen->pixels);
    const uint32_t origin = static_cast<uint32_t>(viewport.cellCorner(0, 0).x);
    for (uint32_t row = rowsBegin; row < rowsEnd; ++row) {
        // The visible row is at least 0 here; its pixels start below its grid line.
        const uint32_t y = static_cast<uint32_t>(
            viewport.cellCorner(firstColumn, firstRow + static_cast<int32_t>(row)).y);
        if (y >= bottom) {
            break;
        }
        const uint32_t height = bottom - y < cell.y ? bottom - y : cell.y;
        // The view draws every pixel row of a cell row alike, but for the
        // cursor's frame, whose bars may cross the first and last ones: the
        // floating cells are filled into a middle row, which is copied over
        // the others, and the frame is drawn again afterwards.
        const uint32_t source = height > 1 ? 1 : 0;
        const uint32_t rowBytes = static_cast<uint32_t>(screen->pitch);
        Uint8* const sourcePixels = pixels + (y + source) * rowBytes;
        // The pattern's cells in this row and in view: from the first at or
        // after the first column in view to the first at or after the end.
        const uint32_t begin = pattern.firstCellFrom(columnsBegin, row);
        const uint32_t end = pattern.firstCellFrom(columnsEnd, row);
        if (begin == end) {
            continue;
        }
        // The columns in view are right of the view's left edge.
        const Cells cells = {
            &pattern, begin, end, firstColumn, origin, viewport.getShift(), viewport.getPitch().x,
            cell.x,   right};
        const uint32_t spanBegin = cells.left(begin);
        uint32_t spanEnd = 0;
        switch (bytes) {
        case 1: {
            const PixelSpan<Uint8> fill = {sourcePixels, static_cast<Uint8>(colour)};
            spanEnd = fillCells(cells, fill);
            break;
        }
        case 2: { // the game's own screen: 16-bit pixels, even addresses
            const PixelSpan<Uint16> fill = {reinterpret_cast<Uint16*>(sourcePixels),
                                            static_cast<Uint16>(colour)};
            spanEnd = fillCells(cells, fill);
            break;
        }
        case 4: {
            const PixelSpan<Uint32> fill = {reinterpret_cast<Uint32*>(sourcePixels), colour};
            spanEnd = fillCells(cells, fill);
            break;
        }
        default: {
            const ThreeByteSpan fill = {sourcePixels, colour};
            spanEnd = fillCells(cells, fill);
            break;
        }
        }
        if (spanEnd <= spanBegin) {
            continue; // only a grid line of the last column is in view
        }
        const uint32_t spanOffset = spanBegin * static_cast<uint32_t>(bytes);
        const size_t spanBytes = (spanEnd - spanBegin) * static_cast<uint32_t>(bytes);
        for (uint32_t k = 0; k < height && spanBytes > 0; ++k) {
            if (k != source) {
                memcpy(pixels + (y + k) * rowBytes + spanOffset, sourcePixels + spanOffset,
                       spanBytes);
            }
        }
    }
    if (SDL_MUSTLOCK(screen)) {
        SDL_UnlockSurface(screen);
    }
}

uint32_t FloatingPattern::place(WorldView& view) {
    int32_t left = 0, top = 0;
    topLeft(view.getViewport(), left, top);
    const uint32_t dropped = view.placePattern(pattern, left, top, mode);
    putAway();
    return dropped;
}
