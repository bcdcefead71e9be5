#include "game/ScrollBar.h"

#include "game/PageText.h"

namespace scrolling {

namespace {

// The page picture's separator and outline colours.
const SDL_Color track = {196, 196, 190, 0};
const SDL_Color thumb = {120, 120, 116, 0};
// The thumb is never shorter than this, however many entries there are.
const int shortestThumb = 6;

// The thumb's length on a track `height` rows long, `shown` of `count`
// entries in view (shown < count). In 64 bits: a text of many lines makes
// large products.
int thumbLength(int height, uint32_t shown, uint32_t count) {
    const int proportional = static_cast<int>(static_cast<uint64_t>(height) * shown / count);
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
    drawBar(screen, page.x + barLeft, page.y + layout::bandTop(firstLine),
            static_cast<int>(shown) * layout::lineHeight, shown, count, first);
}

void drawBar(SDL_Surface* screen, int left, int top, int height, uint32_t shown, uint32_t count,
             uint32_t first) {
    if (count <= shown) {
        return;
    }
    const int thumbHeight = thumbLength(height, shown, count);
    const int thumbTop =
        static_cast<int>(static_cast<uint64_t>(height - thumbHeight) * first / (count - shown));
    fillPageArea(screen, left, top, barWidth, height, track);
    fillPageArea(screen, left, top + thumbTop, barWidth, thumbHeight, thumb);
}

} // namespace scrolling
