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

// The thumb's length on a track `height` rows long.
int thumbLength(int height, uint32_t shown, uint32_t count) {
    const int proportional = height * static_cast<int>(shown) / static_cast<int>(count);
    return proportional > shortestThumb ? proportional : shortestThumb;
}

} // namespace

uint32_t firstAtRow(int y, int32_t firstLine, uint32_t shown, uint32_t count) {
    if (count <= shown) {
        return 0;
    }
    const int height = static_cast<int>(shown) * layout::lineHeight;
    const int thumbHeight = thumbLength(height, shown, count);
    const int travel = height - thumbHeight;
    int along = y - layout::bandTop(firstLine) - thumbHeight / 2;
    along = along < 0 ? 0 : along > travel ? travel : along;
    const int last = static_cast<int>(count - shown);
    return travel > 0 ? static_cast<uint32_t>((along * last + travel / 2) / travel) : 0;
}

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
    const int thumbHeight = thumbLength(height, shown, count);
    const int thumbTop =
        (height - thumbHeight) * static_cast<int>(first) / static_cast<int>(count - shown);
    fillRect(screen, page.x + barLeft, top, barWidth, height, track);
    fillRect(screen, page.x + barLeft, top + thumbTop, barWidth, thumbHeight, thumb);
}

} // namespace scrolling
