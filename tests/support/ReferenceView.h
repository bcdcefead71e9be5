// The world view's frame drawn the plain way, one SDL_FillRect per rectangle:
// the white background, every grid line, the grey edge beyond the grid's last
// grid line (right and below), every live cell and the cursor's four bars,
// clipped to the view's rectangle. Zoomed out, each live cell fills its
// block's pixel, one cell at a time. The yardstick for WorldView::draw in
// the tests: the two must agree pixel for pixel; and with a pattern floating
// over it, one fill per floating cell, for FloatingPattern::draw.
#ifndef LIFE_TESTS_REFERENCE_VIEW_H
#define LIFE_TESTS_REFERENCE_VIEW_H

#include "game/FloatingPattern.h"
#include "game/WorldView.h"
#include "patterns/Pattern.h"

#include <SDL.h>

namespace lifetest {

inline SDL_Rect referenceBox(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    SDL_Rect r;
    r.x = Sint16(x);
    r.y = Sint16(y);
    r.w = Uint16(width);
    r.h = Uint16(height);
    return r;
}

// The cursor's red frame as `view` places it, clipped to `rect`: 2-pixel
// bars over the grid lines around its cell, or without lines, 1-pixel bars a
// pixel off its cell or block.
inline void drawReferenceCursor(SDL_Surface* surface, const ViewRect& rect, const WorldView& view) {
    SDL_Rect area = referenceBox(rect.x, rect.y, rect.width, rect.height);
    SDL_SetClipRect(surface, &area);
    const Uint32 red = SDL_MapRGB(surface->format, 255, 0, 0);
    const Point cell = view.getCellSize(), cursor = view.getCursor();
    const uint32_t line = view.getViewport().getLineWidth();
    const uint32_t block = 1u << view.getViewport().getShift();
    const Point pitch = cell + line;
    const uint32_t thick = line > 0 ? 2 : 1, reach = line > 0 ? 1 : 2;
    const uint32_t x0 = rect.x + line + cursor.x / block * pitch.x - thick - (line > 0 ? 0 : 1);
    const uint32_t y0 = rect.y + line + cursor.y / block * pitch.y - thick - (line > 0 ? 0 : 1);
    const uint32_t outerX = cell.x + 2 * (thick + reach - 1),
                   outerY = cell.y + 2 * (thick + reach - 1);
    SDL_Rect bars[] = {
        referenceBox(x0, y0, outerX, thick), referenceBox(x0, y0 + outerY - thick, outerX, thick),
        referenceBox(x0, y0, thick, outerY), referenceBox(x0 + outerX - thick, y0, thick, outerY)};
    for (SDL_Rect& bar : bars) {
        SDL_FillRect(surface, &bar, red);
    }
    SDL_SetClipRect(surface, nullptr);
}

// Draws the frame `view` shows (its world, offset, scale and cursor, with
// 1-pixel grid lines from 3-pixel cells) into the rectangle `rect` of `surface`, which must have
// the screen's pixel format.
inline void drawReferenceFrame(SDL_Surface* surface, const ViewRect& rect, const WorldView& view) {
    const auto box = referenceBox;
    const auto fill = [&](SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue) {
        SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, red, green, blue));
    };
    const Point cell = view.getCellSize();
    const uint32_t line = view.getViewport().getLineWidth();
    const uint32_t shift = view.getViewport().getShift();
    const Point pitch = cell + line;
    const Point offset = view.getViewOffset();
    const World& world = view.getWorld();
    const uint32_t right = rect.x + rect.width, bottom = rect.y + rect.height;

    SDL_Rect area = box(rect.x, rect.y, rect.width, rect.height);
    SDL_SetClipRect(surface, &area);
    fill(area, 255, 255, 255);
    for (uint32_t x = rect.x; line > 0 && x < right; x += pitch.x) {
        fill(box(x, rect.y, line, rect.height), 204, 204, 204);
    }
    for (uint32_t y = rect.y; line > 0 && y < bottom; y += pitch.y) {
        fill(box(rect.x, y, rect.width, line), 204, 204, 204);
    }
    const Point size = world.getSize();
    const uint32_t block = 1u << shift;
    // Pixels of blocks (cells) that begin inside the grid; the edge after.
    const uint32_t shownX = (size.x - offset.x + block - 1) / block;
    const uint32_t shownY = (size.y - offset.y + block - 1) / block;
    const uint32_t edgeX = rect.x + shownX * pitch.x + line;
    const uint32_t edgeY = rect.y + shownY * pitch.y + line;
    if (edgeX < right) {
        fill(box(edgeX, rect.y, right - edgeX, rect.height), 168, 168, 168);
    }
    if (edgeY < bottom) {
        fill(box(rect.x, edgeY, rect.width, bottom - edgeY), 168, 168, 168);
    }
    for (uint32_t gy = offset.y; gy < size.y; ++gy) {
        for (uint32_t gx = offset.x; gx < size.x; ++gx) {
            const uint32_t px = rect.x + line + (gx - offset.x) / block * pitch.x;
            const uint32_t py = rect.y + line + (gy - offset.y) / block * pitch.y;
            if (px < right && py < bottom && world.isAlive(gx + 1, gy + 1)) {
                fill(box(px, py, cell.x, cell.y), 0, 0, 0);
            }
        }
    }
    SDL_SetClipRect(surface, nullptr);
    drawReferenceCursor(surface, rect, view);
}

// Fills the inside of each cell of `pattern` with its top-left cell at grid
// position (left, top) that lies in the grid, in the floating colour (zoomed
// out, its block's pixel), clipped to `rect`; then the cursor again on top.
inline void drawReferenceFloating(SDL_Surface* surface, const ViewRect& rect, const WorldView& view,
                                  const Pattern& pattern, int32_t left, int32_t top) {
    SDL_Rect area = referenceBox(rect.x, rect.y, rect.width, rect.height);
    SDL_SetClipRect(surface, &area);
    const Point cell = view.getCellSize(), offset = view.getViewOffset();
    const Point grid = view.getWorld().getSize();
    const uint32_t line = view.getViewport().getLineWidth();
    const uint32_t shift = view.getViewport().getShift();
    const Uint32 colour = SDL_MapRGB(surface->format, FloatingPattern::FLOAT_RED,
                                     FloatingPattern::FLOAT_GREEN, FloatingPattern::FLOAT_BLUE);
    for (uint32_t i = 0; i < pattern.getPopulation(); ++i) {
        const int64_t x = int64_t(left) + pattern.getCell(i).x;
        const int64_t y = int64_t(top) + pattern.getCell(i).y;
        if (x < int64_t(offset.x) || y < int64_t(offset.y) || x >= int64_t(grid.x) ||
            y >= int64_t(grid.y)) {
            continue; // beyond the grid, or before the view
        }
        const uint32_t column = uint32_t(x) - offset.x, row = uint32_t(y) - offset.y;
        const int64_t px = rect.x + line + int64_t(column >> shift) * (cell.x + line);
        const int64_t py = rect.y + line + int64_t(row >> shift) * (cell.y + line);
        if (px < rect.x + rect.width && py < rect.y + rect.height) {
            SDL_Rect r = referenceBox(uint32_t(px), uint32_t(py), cell.x, cell.y);
            SDL_FillRect(surface, &r, colour);
        }
    }
    SDL_SetClipRect(surface, nullptr);
    drawReferenceCursor(surface, rect, view);
}

} // namespace lifetest

#endif
