// The scroll bar of a menu page that holds more entries than it shows (the
// patterns' names, a long page of lines), and which entries such a page
// shows as its selection moves. Beside the lines in view, against the page's
// right edge, a track runs from the top of the first line's band to the
// bottom of the last's; on it a thumb, as long as the part in view is of the
// whole (at least a few pixels), stands where that part is.
#ifndef LIFE_SCROLL_BAR_H
#define LIFE_SCROLL_BAR_H

#include "game/Layout.h"

#include <stdint.h>

#include <SDL.h>

namespace scrolling {

// The bar's left edge and width, from the page's left edge: text on a page
// with a bar ends a few pixels before it.
const int barLeft = layout::pageWidth - 9;
const int barWidth = 3;

// The first entry in view (an index) once the selection is on entry `entry`,
// when `shown` entries from `first` were in view: moved no further than it
// takes to show the selection.
uint32_t firstInView(uint32_t entry, uint32_t first, uint32_t shown);

// Draws the bar over the page picture drawn at `page` (its top-left corner on
// `screen`), beside page lines `firstLine` (1, 2, ...) to firstLine + shown -
// 1, for `count` entries of which `shown` from `first` are in view. Draws
// nothing when every entry is in view.
void drawScrollBar(SDL_Surface* screen, const SDL_Rect& page, int32_t firstLine, uint32_t shown,
                   uint32_t count, uint32_t first);

// Draws such a bar, barWidth wide, from screen pixel (left, top) down
// `height` rows, for `count` entries of which `shown` from `first` are in
// view. Nothing when every entry is in view.
void drawBar(SDL_Surface* screen, int left, int top, int height, uint32_t shown, uint32_t count,
             uint32_t first);

// Whether x (from the page's left edge) lies on the bar as the pointer
// takes it: the track and a pixel each side (the page's last pixels stay
// the bars' beyond their ends, layout::barLeft).
inline bool onBarColumn(int x) {
    return x >= barLeft - 1 && x <= barLeft + barWidth;
}

// The first entry in view (0..count - shown) that puts the middle of the
// thumb of the bar beside page lines `firstLine`.. nearest row `y` (from the
// page's top; rows past the track's ends give its ends), for `count`
// entries of which `shown` are in view: the bar clicked or dragged there.
uint32_t firstAtRow(int y, int32_t firstLine, uint32_t shown, uint32_t count);

} // namespace scrolling

#endif
