#include "game/ViewDrawing.h"

#include "game/Layout.h"
#include "world/BitGrid.h"

#include <iostream>
#include <new>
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

// Copies the live cells of a grid row into its pixel row, from the prepared
// row with every cell alive: called with each live cell's place among the
// visible columns (see BitSpanReader).
struct LiveCellCopy {
    Uint8* target;          // the cells' first pixel row, from the view's left edge
    const Uint8* liveCells; // the prepared row with every cell alive
    int bytesPerPixel;
    uint32_t first; // the first cell's first pixel, from the left edge
    uint32_t width; // a cell's width in pixels
    uint32_t pitch; // pixels from one cell to the next
    uint32_t edge;  // pixels of the row inside the view and the surface

    void operator()(uint32_t column) const {
        const uint32_t x = first + column * pitch;
        const uint32_t count = edge - x < width ? edge - x : width;
        copyPixels(target + x * bytesPerPixel, liveCells + x * bytesPerPixel, count, bytesPerPixel);
    }
};

// Makes the pixels of live blocks, or of live 1-pixel cells, black on the
// game's own screen (16-bit pixels), one store each: called with each live
// block's or cell's pixel column.
struct LiveBlockPixel {
    Uint16* target; // the row's first pixel, at the view's left edge
    Uint16 black;

    void operator()(uint32_t column) const { target[column] = black; }
};

// Makes the pixels of live cells of `Width` (1 or 2) pixels without grid
// lines black on the game's own screen (16-bit pixels), a word of the grid
// at a time (BitSpanReader::visitWords): a test and a store for each cell,
// four cells to a step of the loop, so that the 66 000 cells a view holds at
// 1 pixel stay within the frame's budget.
template <int Width>
struct LiveCellWord {
    Uint8* target; // the row's first pixel, at the view's left edge
    Uint16 black;
    uint32_t step; // bytes from one bit's cell to the next's
    uint32_t step2, step3, step4;

    void put(Uint8* at) const {
        reinterpret_cast<Uint16*>(at)[0] = black;
        if (Width == 2) {
            reinterpret_cast<Uint16*>(at)[1] = black;
        }
    }
    void operator()(BitWord bits, uint32_t place) const {
        Uint8* at = target + place * (2 * Width);
        while (bits != 0) {
            if ((bits & 1) != 0) {
                put(at);
            }
            if ((bits & 2) != 0) {
                put(at + step);
            }
            if ((bits & 4) != 0) {
                put(at + step2);
            }
            if ((bits & 8) != 0) {
                put(at + step3);
            }
            bits >>= 4;
            at += step4;
        }
    }
};

// The units of a row of the game's own world (its columns and their dead
// border), known when the game is compiled: the cells and blocks of that
// world are drawn by LiveCellRun and PairedRow, whose stores' offsets are
// constants.
const uint32_t gameUnits = (layout::gridWidth + 2 + BitGrid::unitBits - 1) / BitGrid::unitBits;

// LiveCellWord for a row whose words' bits are `Stride` places apart, as in
// the game's own world: eight cells to a step of the loop, each a test and
// a store at an offset known when compiled (small enough for the
// handheld's halfword stores, up to 255 bytes, at 1 pixel), some two and
// a half instructions a cell where LiveCellWord takes three and more.
template <int Width, uint32_t Stride>
struct LiveCellRun {
    Uint8* target; // the row's first pixel, at the view's left edge
    Uint16 black;

    template <int K>
    void cell(BitWord bits, Uint8* at) const {
        if ((bits & (static_cast<BitWord>(1) << K)) != 0) {
            Uint16* pixel = reinterpret_cast<Uint16*>(at + K * Stride * 2 * Width);
            pixel[0] = black;
            if (Width == 2) {
                pixel[1] = black;
            }
        }
    }
    void operator()(BitWord bits, uint32_t place) const {
        Uint8* at = target + place * (2 * Width);
        while (bits != 0) {
            cell<0>(bits, at);
            cell<1>(bits, at);
            cell<2>(bits, at);
            cell<3>(bits, at);
            cell<4>(bits, at);
            cell<5>(bits, at);
            cell<6>(bits, at);
            cell<7>(bits, at);
            bits >>= 8;
            at += 8 * Stride * 2 * Width;
        }
    }
};

// Draws a row of the game's own world at 1 pixel a cell without the dead
// row copied first, where its words are 32 bits and a unit's: a unit u and
// the next (the last with the first, one bit on) hold neighbouring columns
// u + Units * j and u + 1 + Units * j at the same bit j, so their bits,
// interleaved, index a table of both pixels' colours, one word store for
// each pair of pixels: some two instructions a pixel. The row's first column
// is the grid's first (the view not scrolled sideways), which lies in unit
// 1, and the row's pixels reach Units * 32 - 1: the caller copies the
// world's edge over those past the grid.
template <uint32_t Units>
struct PairedRow {
    // Two pixels' colours by their cells: index bit 0 the left cell alive,
    // bit 1 the right one (ViewDrawing::pairColours, off the stack so that
    // the table's address stays in a register).
    const Uint32* colours;

    template <int K>
    static void pair(const Uint32* table, BitWord bits, Uint8* at) {
        *reinterpret_cast<Uint32*>(at + 4 * Units * K) = table[(bits >> (2 * K)) & 3];
    }
    // The pairs at bits 2K, 2K + 1 of `bits`, K = 0..15, 2 * Units pixels apart.
    void sixteenPairs(BitWord bits, Uint8* at) const {
        const Uint32* const table = colours;
        pair<0>(table, bits, at);
        pair<1>(table, bits, at);
        pair<2>(table, bits, at);
        pair<3>(table, bits, at);
        pair<4>(table, bits, at);
        pair<5>(table, bits, at);
        pair<6>(table, bits, at);
        pair<7>(table, bits, at);
        pair<8>(table, bits, at);
        pair<9>(table, bits, at);
        pair<10>(table, bits, at);
        pair<11>(table, bits, at);
        pair<12>(table, bits, at);
        pair<13>(table, bits, at);
        pair<14>(table, bits, at);
        pair<15>(table, bits, at);
    }
    void draw(const BitWord* row, Uint8* target) const {
        const BitWord evens = static_cast<BitWord>(0x55555555u);
        for (uint32_t unit = 1; unit < Units; unit += 2) {
            const BitWord left = row[unit];
            const BitWord right = unit + 1 < Units ? row[unit + 1] : row[0] >> 1;
            Uint8* at = target + 2 * (unit - 1);
            sixteenPairs((left & evens) | ((right & evens) << 1), at);
            sixteenPairs(((left >> 1) & evens) | (right & ~evens), at + 2 * Units);
        }
    }
};

} // namespace

ViewDrawing::ViewDrawing(SDL_Surface* surface)
    : screen(surface), rows(0), rowsCellSize(), blockScratch(0), blockScratchWords(0),
      pairColours() {}

ViewDrawing::~ViewDrawing() {
    SDL_FreeSurface(rows);
    delete[] blockScratch;
}

void ViewDrawing::draw(const Viewport& viewport, const World& world) {
    SDL_Rect area;
    if (!visibleArea(viewport, area)) {
        return;
    }
    const Point cellSize = viewport.getCellSize();
    if (rowsCellSize != cellSize) {
        rowsCellSize = prepareRows(viewport) ? cellSize : Point();
    }
    if (rowsCellSize == cellSize) {
        if (viewport.getShift() > 0) {
            drawBlocks(viewport, world, area);
        } else {
            drawGridAndCells(viewport, world, area);
        }
    }
    SDL_SetClipRect(screen, &area);
    drawCursor(viewport);
    SDL_SetClipRect(screen, 0);
}

void ViewDrawing::drawCursorOnTop(const Viewport& viewport) {
    SDL_Rect area;
    if (!visibleArea(viewport, area)) {
        return;
    }
    SDL_SetClipRect(screen, &area);
    drawCursor(viewport);
    SDL_SetClipRect(screen, 0);
}

bool ViewDrawing::fill(SDL_Surface* surface, SDL_Rect rect, Uint32 color) {
    if (SDL_FillRect(surface, &rect, color) != 0) {
        std::cerr << fillProblem;
        return false;
    }
    return true;
}

bool ViewDrawing::visibleArea(const Viewport& viewport, SDL_Rect& area) const {
    ViewRect shown;
    if (!viewport.visibleArea(static_cast<uint32_t>(screen->w), static_cast<uint32_t>(screen->h),
                              shown)) {
        return false;
    }
    area = makeRect(shown.x, shown.y, shown.width, shown.height);
    return true;
}

bool ViewDrawing::prepareRows(const Viewport& viewport) {
    const SDL_PixelFormat* format = screen->format;
    const uint32_t width = viewport.getViewRect().width;
    if (rows == 0) {
        rows = SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(width), 4, format->BitsPerPixel,
                                    format->Rmask, format->Gmask, format->Bmask, format->Amask);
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
    // Two 16-bit pixels for each pair of 1-pixel cells (PairedRow).
    for (int i = 0; i < 4; ++i) {
        const Uint16 pixels[2] = {static_cast<Uint16>((i & 1) != 0 ? black : white),
                                  static_cast<Uint16>((i & 2) != 0 ? black : white)};
        memcpy(&pairColours[i], pixels, sizeof pixels);
    }
    // A grid line across row 0; rows 1 and 2 begin with one grid line and one
    // cell, which are then repeated across the row; the edge across row 3.
    const uint32_t lineWidth = viewport.getLineWidth();
    const uint32_t cellWidth = viewport.getCellSize().x;
    const uint32_t pitch = viewport.getPitch().x;
    bool filled = fill(rows, makeRect(0, 0, width, 1), grey);
    filled = fill(rows, makeRect(0, 1, lineWidth, 2), grey) && filled;
    filled = fill(rows, makeRect(lineWidth, 1, cellWidth, 1), white) && filled;
    filled = fill(rows, makeRect(lineWidth, 2, cellWidth, 1), black) && filled;
    filled = fill(rows, makeRect(0, 3, width, 1), edge) && filled;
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
        for (uint32_t x = pitch; x < width; x += pitch) {
            const uint32_t count = width - x < pitch ? width - x : pitch;
            copyPixels(pixels + x * bytesPerPixel, pixels, count, bytesPerPixel);
        }
    }
    if (SDL_MUSTLOCK(rows)) {
        SDL_UnlockSurface(rows);
    }
    return true;
}

void ViewDrawing::drawGridAndCells(const Viewport& viewport, const World& world,
                                   const SDL_Rect& area) {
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
    const uint32_t lineWidth = viewport.getLineWidth();
    const Point pitch = viewport.getPitch();
    const Point offset = viewport.getViewOffset();
    const Point size = world.getSize();
    // Cells drawn in a row: up to the grid's last column and the area's edge.
    const uint32_t gridColumns = offset.x < size.x ? size.x - offset.x : 0;
    const uint32_t areaColumns = (area.w - lineWidth + pitch.x - 1) / pitch.x;
    const uint32_t columns = gridColumns < areaColumns ? gridColumns : areaColumns;
    // The world's edge starts past the grid line after its last column and
    // row, where that lies inside the area.
    const uint32_t gridRows = offset.y < size.y ? size.y - offset.y : 0;
    const uint32_t edgeX = gridColumns < areaColumns ? gridColumns * pitch.x + lineWidth : area.w;
    const uint32_t edgeY = gridRows < static_cast<uint32_t>(area.h) / pitch.y + 1
                               ? gridRows * pitch.y + lineWidth
                               : area.h;
    const size_t edgeOffset = static_cast<size_t>(edgeX) * bytesPerPixel;
    const size_t edgeBytes = rowBytes - edgeOffset;

    const BitGrid& grid = world.getCells();
    const BitSpanReader shown(grid, offset.x + 1, columns);
    const uint32_t cellWidth = viewport.getCellSize().x;
    LiveCellCopy cells = {
        0, liveCells, bytesPerPixel, lineWidth, cellWidth, pitch.x, static_cast<uint32_t>(area.w)};
    // Cells of 1 and 2 pixels without grid lines on the game's own screen,
    // the last of them whole, go a word of the grid at a time (LiveCellWord).
    const Uint16 black = static_cast<Uint16>(SDL_MapRGB(screen->format, 0, 0, 0));
    const bool straight = bytesPerPixel == 2 && lineWidth == 0 && cellWidth <= 2 &&
                          columns * cellWidth <= static_cast<uint32_t>(area.w);
    const uint32_t step = shown.stride() * cellWidth * 2;
    LiveCellWord<1> onePixel = {0, black, step, 2 * step, 3 * step, 4 * step};
    LiveCellWord<2> twoPixels = {0, black, step, 2 * step, 3 * step, 4 * step};
    const bool gameRows = shown.stride() == gameUnits;
    // The game's own world at 1 pixel, on the handheld's kind of grid, drawn
    // by PairedRow where its rows' pixels all fall inside the area.
    const uint32_t pairedPixels = gameUnits * 32 - 1;
    const bool paired = straight && gameRows && cellWidth == 1 && gameUnits % 2 == 0 &&
                        BitGrid::unitWords == 1 && BitGrid::wordBits == 32 && offset.x == 0 &&
                        static_cast<uint32_t>(area.w) >= pairedPixels && screen->pitch % 4 == 0 &&
                        reinterpret_cast<size_t>(static_cast<Uint8*>(screen->pixels) +
                                                 area.y * screen->pitch + area.x * 2) %
                                4 ==
                            0;
    const PairedRow<gameUnits> pairedRow = {pairColours};
    LiveCellRun<1, gameUnits> onePixelRun = {0, black};
    LiveCellRun<2, gameUnits> twoPixelRun = {0, black};

    Uint8* target =
        static_cast<Uint8*>(screen->pixels) + area.y * screen->pitch + area.x * bytesPerPixel;
    uint32_t gridY = offset.y;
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
            if (paired) {
                pairedRow.draw(grid.row(gridY + 1), target);
                memcpy(target + pairedPixels * 2, deadCells + pairedPixels * 2,
                       rowBytes - pairedPixels * 2);
            } else {
                memcpy(target, deadCells, rowBytes);
                if (straight && gameRows && cellWidth == 1) {
                    onePixelRun.target = target;
                    shown.visitWords(gridY + 1, onePixelRun);
                } else if (straight && gameRows) {
                    twoPixelRun.target = target;
                    shown.visitWords(gridY + 1, twoPixelRun);
                } else if (straight && cellWidth == 1) {
                    onePixel.target = target;
                    shown.visitWords(gridY + 1, onePixel);
                } else if (straight) {
                    twoPixels.target = target;
                    shown.visitWords(gridY + 1, twoPixels);
                } else {
                    cells.target = target;
                    shown.visitLive(gridY + 1, cells);
                }
            }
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

bool ViewDrawing::reserveBlockScratch(size_t words) {
    if (words <= blockScratchWords) {
        return true;
    }
    BitWord* more = new (std::nothrow) BitWord[words];
    if (more == 0) {
        std::cerr << fillProblem;
        return false;
    }
    delete[] blockScratch;
    blockScratch = more;
    blockScratchWords = words;
    return true;
}

void ViewDrawing::drawBlocks(const Viewport& viewport, const World& world, const SDL_Rect& area) {
    const BitGrid& grid = world.getCells();
    if (!reserveBlockScratch(BitBlockReader::scratchWords(grid))) {
        return;
    }
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) {
        std::cerr << fillProblem;
        return;
    }
    const int bytesPerPixel = screen->format->BytesPerPixel;
    const size_t rowBytes = static_cast<size_t>(area.w) * bytesPerPixel;
    const Uint8* deadCells = static_cast<const Uint8*>(rows->pixels) + rows->pitch;
    const Uint8* liveCells = deadCells + rows->pitch;
    const Uint8* edge = liveCells + rows->pitch;
    const uint32_t shift = viewport.getShift();
    const uint32_t block = 1u << shift;
    const Point offset = viewport.getViewOffset();
    const Point size = world.getSize();
    // Pixels showing grid cells, each a block that begins inside the grid;
    // the world's edge beyond them.
    const uint32_t gridColumns = offset.x < size.x ? (size.x - offset.x + block - 1) >> shift : 0;
    const uint32_t gridRows = offset.y < size.y ? (size.y - offset.y + block - 1) >> shift : 0;
    const uint32_t columns =
        gridColumns < static_cast<uint32_t>(area.w) ? gridColumns : static_cast<uint32_t>(area.w);
    const uint32_t edgeY =
        gridRows < static_cast<uint32_t>(area.h) ? gridRows : static_cast<uint32_t>(area.h);
    const size_t edgeOffset = static_cast<size_t>(columns) * bytesPerPixel;
    const size_t edgeBytes = rowBytes - edgeOffset;

    const BitBlockReader blocks(grid, offset.x + 1, columns, shift, blockScratch);
    LiveCellCopy cells = {0, liveCells, bytesPerPixel, 0, 1, 1, static_cast<uint32_t>(area.w)};
    const Uint16 black = static_cast<Uint16>(SDL_MapRGB(screen->format, 0, 0, 0));
    LiveBlockPixel pixels = {0, black};
    // On the game's own screen, where a row's units are whole blocks, a word
    // of blocks at a time (LiveCellWord), as 1-pixel cells go.
    const bool byWords = bytesPerPixel == 2 && blocks.visitsWords();
    const uint32_t step = blocks.stride() * 2;
    LiveCellWord<1> words = {0, black, step, 2 * step, 3 * step, 4 * step};
    const bool gameBlocks = shift == 1 && blocks.stride() * 2 == gameUnits;
    LiveCellRun<1, gameUnits / 2> blockRun = {0, black};
    // The grid's rows run to H; row H + 1 is its dead border.
    const uint32_t lastRow = size.y + 1;
    Uint8* target =
        static_cast<Uint8*>(screen->pixels) + area.y * screen->pitch + area.x * bytesPerPixel;
    for (uint32_t y = 0; y < static_cast<uint32_t>(area.h); ++y, target += screen->pitch) {
        if (y >= edgeY) {
            memcpy(target, edge, rowBytes);
            continue;
        }
        memcpy(target, deadCells, rowBytes);
        const uint32_t top = offset.y + 1 + (y << shift);
        const uint32_t rowsIn = lastRow - top < block ? lastRow - top + 1 : block;
        if (byWords && gameBlocks) {
            blockRun.target = target;
            blocks.visitWords(top, rowsIn, blockRun);
        } else if (byWords) {
            words.target = target;
            blocks.visitWords(top, rowsIn, words);
        } else if (bytesPerPixel == 2) {
            pixels.target = reinterpret_cast<Uint16*>(target);
            blocks.visitLive(top, rowsIn, pixels);
        } else {
            cells.target = target;
            blocks.visitLive(top, rowsIn, cells);
        }
        memcpy(target + edgeOffset, edge + edgeOffset, edgeBytes);
    }
    if (SDL_MUSTLOCK(screen)) {
        SDL_UnlockSurface(screen);
    }
}

namespace {

// The part of pixels x0..x1-1, y0..y1-1 (any of them outside the surface's
// range) inside `area`; false when nothing is.
bool clipTo(const SDL_Rect& area, int32_t x0, int32_t y0, int32_t x1, int32_t y1, SDL_Rect& part) {
    const int32_t left = x0 > area.x ? x0 : area.x;
    const int32_t top = y0 > area.y ? y0 : area.y;
    const int32_t right = x1 < area.x + area.w ? x1 : area.x + area.w;
    const int32_t bottom = y1 < area.y + area.h ? y1 : area.y + area.h;
    if (left >= right || top >= bottom) {
        return false;
    }
    part = makeRect(static_cast<uint32_t>(left), static_cast<uint32_t>(top),
                    static_cast<uint32_t>(right - left), static_cast<uint32_t>(bottom - top));
    return true;
}

} // namespace

void ViewDrawing::drawSelection(const Viewport& viewport) {
    Pixel first, end;
    SDL_Rect area;
    if (!viewport.selectionPixels(first, end) || !visibleArea(viewport, area)) {
        return;
    }
    const Uint32 colour =
        SDL_MapRGB(screen->format, SELECTION_RED, SELECTION_GREEN, SELECTION_BLUE);
    const int32_t line = viewport.getLineWidth();
    const int32_t t = line > 0 ? line : 1;
    const int32_t x0 = first.x - t, y0 = first.y - t, x1 = end.x + t, y1 = end.y + t;
    const int32_t sides[4][4] = {{x0, y0, x1, first.y},
                                 {x0, end.y, x1, y1},
                                 {x0, first.y, first.x, end.y},
                                 {end.x, first.y, x1, end.y}};
    for (int i = 0; i < 4; ++i) {
        SDL_Rect part;
        if (clipTo(area, sides[i][0], sides[i][1], sides[i][2], sides[i][3], part)) {
            fill(screen, part, colour);
        }
    }
    drawCursorOnTop(viewport);
}

void ViewDrawing::drawCursor(const Viewport& viewport) {
    const Uint32 red = SDL_MapRGB(screen->format, 255, 0, 0);
    const Point cell = viewport.getCellSize();
    const Point cursor = viewport.getCursor();
    const Pixel corner =
        viewport.cellCorner(static_cast<int32_t>(cursor.x), static_cast<int32_t>(cursor.y));
    // A frame 2 line widths thick over the grid lines around the cell; its
    // hole is exactly the cell, whose state stays visible. Without grid
    // lines, a frame one pixel thick, a pixel off the cell or block, so that
    // it stays plain at one pixel a cell and its neighbours show.
    const uint32_t l = viewport.getLineWidth();
    const uint32_t thick = l > 0 ? 2 * l : 1;
    const uint32_t gap = l > 0 ? 0 : 1;
    const uint32_t x0 = static_cast<uint32_t>(corner.x) - thick - gap;
    const uint32_t y0 = static_cast<uint32_t>(corner.y) - thick - gap;
    const uint32_t outerX = cell.x + 2 * (thick + gap);
    const uint32_t outerY = cell.y + 2 * (thick + gap);
    fill(screen, makeRect(x0, y0, outerX, thick), red);
    fill(screen, makeRect(x0, y0 + outerY - thick, outerX, thick), red);
    fill(screen, makeRect(x0, y0, thick, outerY), red);
    fill(screen, makeRect(x0 + outerX - thick, y0, thick, outerY), red);
}
