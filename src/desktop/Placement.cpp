/*
 * Computes the whole-number scale and offsets that put the game's frame in a window or on a full
 * screen, and maps window pixels back through them.
 */
#include "desktop/Placement.h"

#include "game/Layout.h"

namespace desktop {

int32_t floorDivide(int32_t a, int32_t b) {
    // Division truncates towards zero, so -1 / 3 gives 0 with a remainder and is lowered to -1.
    const int32_t quotient = a / b;
    return (a % b != 0 && a < 0) ? quotient - 1 : quotient;
}

int32_t defaultScale(const Size& screen) {
    // On 1280 x 800, scale 3 needs 720 + 96 = 816 rows and fails, so 2 is returned.
    for (int32_t scale = largestDefaultScale; scale > smallestScale; --scale) {
        if (layout::screenWidth * scale + panelsWidth <= screen.width &&
            layout::screenHeight * scale + panelsHeight <= screen.height) {
            return scale;
        }
    }
    return smallestScale;
}

Placement windowPlacement(int32_t scale) {
    const Placement placement = {scale, 0, 0};
    return placement;
}

Size frameSize(int32_t scale) {
    const Size size = {layout::screenWidth * scale, layout::screenHeight * scale};
    return size;
}

Placement fullScreenPlacement(const Size& screen) {
    int32_t scale = screen.width / layout::screenWidth;
    if (screen.height / layout::screenHeight < scale) {
        scale = screen.height / layout::screenHeight;
    }
    if (scale < smallestScale) {
        scale = smallestScale;
    }
    // On 1366 x 768 the scale is min(4, 3) = 3, leaving 406 x 48 and offsets 203 and 24. A screen
    // smaller than the frame leaves a negative spare, and the offset stays 0.
    const int32_t spareWidth = screen.width - layout::screenWidth * scale;
    const int32_t spareHeight = screen.height - layout::screenHeight * scale;
    const Placement placement = {scale, spareWidth > 0 ? spareWidth / 2 : 0,
                                 spareHeight > 0 ? spareHeight / 2 : 0};
    return placement;
}

Position gamePixelAt(const Placement& placement, const Position& window) {
    const Position game = {floorDivide(window.x - placement.left, placement.scale),
                           floorDivide(window.y - placement.top, placement.scale)};
    return game;
}

} // namespace desktop
