#include "game/ScrollBar.h"

namespace scrolling {

namespace {

// The page picture's separator and outline colours.
const SDL_Color track = {196, 196, 190, 0};
const SDL_Color thumb = {120, 120, 116, 0};
// The thumb is never shorter than this, however many entries there are.
const int shortestThumb = 6;

void fillRect(SDL_Surface* screen, int x, int y, int w, int h, const SDL_Color& colour) {
    SDL_Rect rect;
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(w);
    rect.h = static_cast<Uint16>(h);
    SDL_FillRect(screen, &rect, SDL_MapRGB(screen->format, colour.r, colour.g, colour.b));
}

} // namespace

uint32_t firstInView(uint32_t entry, uint32_t first, uint32_t shown) {
    if (entry < first) {
        return entry;
    }
    return entry >= first + shown ? entry - shown + 1 : first;
}

void drawScrollBar(SDL_Surface* screen, const SDL_Rect& page, int32_t firstLine, uint32_t shown,
                   uint32_t count, uint32_t first) {
    if (count <= shown) {
        return;
    }
    const int top = page.y + layout::bandTop(firstLine);
    const int height = static_cast<int>(shown) * layout::lineHeight;
    const int proportional = height * static_cast<int>(shown) / static_cast<int>(count);
    const int thumbHeight = proportional > shortestThumb ? proportional : shortestThumb;
    const int thumbTop =
        (height - thumbHeight) * static_cast<int>(first) / static_cast<int>(count - shown);
    fillRect(screen, page.x + barLeft, top, barWidth, height, track);
    fillRect(screen, page.x + barLeft, top + thumbTop, barWidth, thumbHeight, thumb);
}

} // namespace scrolling
