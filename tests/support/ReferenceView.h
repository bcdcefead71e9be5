// The world view's frame drawn the plain way, one SDL_FillRect per rectangle:
// the white background, every grid line, the grey edge beyond the grid's last
// grid line (right and below), every live cell and the cursor's four bars,
// clipped to the view's rectangle. The yardstick for WorldView::draw in
// the tests: the two must agree pixel for pixel.
#ifndef LIFE_TESTS_REFERENCE_VIEW_H
#define LIFE_TESTS_REFERENCE_VIEW_H

#include "game/WorldView.h"

#include <SDL.h>

namespace lifetest {

// Draws the frame `view` shows (its world, offset, cell size and cursor, with
// 1-pixel grid lines) into the rectangle `rect` of `surface`, which must have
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
    const Point pitch = cell + 1;
    const Point offset = view.getViewOffset();
    const World& world = view.getWorld();
    const uint32_t right = rect.x + rect.width, bottom = rect.y + rect.height;

    SDL_Rect area = box(rect.x, rect.y, rect.width, rect.height);
    SDL_SetClipRect(surface, &area);
    fill(area, 255, 255, 255);
    for (uint32_t x = rect.x; x < right; x += pitch.x) {
        fill(box(x, rect.y, 1, rect.height), 204, 204, 204);
    }
    for (uint32_t y = rect.y; y < bottom; y += pitch.y) {
        fill(box(rect.x, y, rect.width, 1), 204, 204, 204);
    }
    const Point size = world.getSize();
    const uint32_t edgeX = rect.x + (size.x - offset.x) * pitch.x + 1;
    const uint32_t edgeY = rect.y + (size.y - offset.y) * pitch.y + 1;
    if (edgeX < right) {
        fill(box(edgeX, rect.y, right - edgeX, rect.height), 168, 168, 168);
    }
    if (edgeY < bottom) {
        fill(box(rect.x, edgeY, rect.width, bottom - edgeY), 168, 168, 168);
    }
    uint32_t gy = offset.y;
    for (uint32_t py = rect.y + 1; py < bottom && gy < world.getSize().y; py += pitch.y, ++gy) {
        uint32_t gx = offset.x;
        for (uint32_t px = rect.x + 1; px < right && gx < world.getSize().x; px += pitch.x, ++gx) {
            if (world.isAlive(gx + 1, gy + 1)) {
                fill(box(px, py, cell.x, cell.y), 0, 0, 0);
            }
        }
    }
    const Point cursor = view.getCursor();
    const uint32_t x0 = rect.x + cursor.x * pitch.x - 1, y0 = rect.y + cursor.y * pitch.y - 1;
    fill(box(x0, y0, cell.x + 4, 2), 255, 0, 0);
    fill(box(x0, y0 + cell.y + 2, cell.x + 4, 2), 255, 0, 0);
    fill(box(x0, y0, 2, cell.y + 4), 255, 0, 0);
    fill(box(x0 + cell.x + 2, y0, 2, cell.y + 4), 255, 0, 0);
    SDL_SetClipRect(surface, nullptr);
}

} // namespace lifetest

#endif
