// The world view's frame drawn the plain way, one SDL_FillRect per rectangle:
// the white background, every grid line, the grey edge beyond the grid's last
// grid line (right and below), every live cell and the cursor's four bars,
// clipped to the view's rectangle. Zoomed out, each live cell fills its
// block's pixel, one cell at a time. The yardstick for WorldView::draw in
// the tests: the two must agree pixel for pixel.
#ifndef LIFE_TESTS_REFERENCE_VIEW_H
#define LIFE_TESTS_REFERENCE_VIEW_H

#include "game/WorldView.h"

#include <SDL.h>

namespace lifetest {

// Draws the frame `view` shows (its world, offset, scale and cursor, with
// 1-pixel grid lines from 3-pixel cells) into the rectangle `rect` of `surface`, which must have
// the screen's pixel format.
inline void drawReferenceFrame(SDL_Surface* surface, const ViewRect& rect, const WorldView& view) {
    const auto box = [](uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
        SDL_Rect r;
        r.x = Sint16(x);
        r.y = Sint16(y);
        r.w = Uint16(width);
        r.h = Uint16(height);
        return r;
    };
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
    // The cursor: 2-pixel bars over the grid lines around its cell, or
    // without lines, 1-pixel bars a pixel off its cell or block.
    const Point cursor = view.getCursor();
    const uint32_t thick = line > 0 ? 2 : 1, reach = line > 0 ? 1 : 2;
    const uint32_t x0 = rect.x + line + cursor.x / block * pitch.x - thick - (line > 0 ? 0 : 1);
    const uint32_t y0 = rect.y + line + cursor.y / block * pitch.y - thick - (line > 0 ? 0 : 1);
    const uint32_t outerX = cell.x + 2 * (thick + reach - 1),
                   outerY = cell.y + 2 * (thick + reach - 1);
    fill(box(x0, y0, outerX, thick), 255, 0, 0);
    fill(box(x0, y0 + outerY - thick, outerX, thick), 255, 0, 0);
    fill(box(x0, y0, thick, outerY), 255, 0, 0);
    fill(box(x0 + outerX - thick, y0, thick, outerY), 255, 0, 0);
    SDL_SetClipRect(surface, nullptr);
}

} // namespace lifetest

#endif
