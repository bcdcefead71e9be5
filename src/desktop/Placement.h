// Where the game's 320 x 240 frame stands in the desktop's window: enlarged by
// a whole number, so that each game pixel is a square block, and centred with
// black bars around it when the window is larger (full screen). And the other
// way round: which game pixel a window pixel shows. Integers only.
#ifndef LIFE_DESKTOP_PLACEMENT_H
#define LIFE_DESKTOP_PLACEMENT_H

#include <stdint.h>

namespace desktop {

// A size in pixels; 0 x 0 where it is not known.
struct Size {
    int32_t width;
    int32_t height;
};

// A pixel position; game pixels may lie outside the frame (negative, or past
// its right or bottom edge) where the window shows something else.
struct Position {
    int32_t x;
    int32_t y;
};

struct Placement {
    int32_t scale; // window pixels per game pixel, each way; at least 1
    int32_t left;  // the window pixel where the frame's left edge stands
    int32_t top;   // the window pixel where the frame's top edge stands
};

// The scales `--scale` takes.
const int32_t smallestScale = 1;
const int32_t largestScale = 8;
// The default scale stays at or below this.
const int32_t largestDefaultScale = 4;
// Room the default leaves on the screen beside and below the window for the
// desktop's panels, the window's title bar and its borders, in pixels.
const int32_t panelsWidth = 32;
const int32_t panelsHeight = 96;

// The largest scale up to largestDefaultScale whose window, with
// panelsWidth x panelsHeight pixels of room, fits on `screen`; 1 when none
// does or the screen's size is not known.
int32_t defaultScale(const Size& screen);

// A window of exactly the frame's size at `scale`: no bars.
Placement windowPlacement(int32_t scale);
// The frame's size at `scale`: 320 x 240 times the scale.
Size frameSize(int32_t scale);

// Full screen on `screen`: the largest whole scale at which the frame fits
// (at least 1), centred; the bars take what is left over (an odd pixel goes
// to the right or bottom bar).
Placement fullScreenPlacement(const Size& screen);

// a / b rounded towards minus infinity; b > 0.
int32_t floorDivide(int32_t a, int32_t b);

// The game pixel that window pixel `window` shows under `placement`, rounded
// towards minus infinity, so the bars map to game pixels outside the frame.
Position gamePixelAt(const Placement& placement, const Position& window);

} // namespace desktop

#endif
