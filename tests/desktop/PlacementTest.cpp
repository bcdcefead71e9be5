// The frame's place in the window: the default scale for a screen, full
// screen with its bars, and window pixels back to game pixels.
#include "desktop/Placement.h"

#include <gtest/gtest.h>

using namespace desktop;

namespace {

TEST(PlacementTest, DefaultIsTheLargestScaleUpToFourThatLeavesRoomForThePanels) {
    const struct {
        Size screen;
        int32_t scale;
    } cases[] = {
        {{0, 0}, 1},     // not known
        {{640, 480}, 1}, // 2x would fill it to the edges
        {{1024, 768}, 2},  {{1366, 768}, 2},
        {{1440, 900}, 3},  {{1280, 1024}, 3}, // 4x is exactly as wide as the screen
        {{1920, 1080}, 4}, {{3840, 2160}, 4},
        {{1312, 1056}, 4}, // room to the pixel: 1280 + 32, 960 + 96
        {{1311, 1056}, 3}, {{1312, 1055}, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.scale, defaultScale(c.screen)) << c.screen.width << " x " << c.screen.height;
    }
}

TEST(PlacementTest, FullScreenCentresTheLargestWholeScaleThatFits) {
    const struct {
        Size screen;
        Placement expected;
    } cases[] = {
        {{1920, 1080}, {4, 320, 60}}, {{1366, 768}, {3, 203, 24}}, {{2560, 1600}, {6, 320, 80}},
        {{641, 481}, {2, 0, 0}}, // the odd pixel goes to the right and bottom bars
        {{300, 200}, {1, 0, 0}}, // smaller than the game: shown from its top-left corner
    };
    for (const auto& c : cases) {
        const Placement p = fullScreenPlacement(c.screen);
        EXPECT_EQ(c.expected.scale, p.scale) << c.screen.width << " x " << c.screen.height;
        EXPECT_EQ(c.expected.left, p.left) << c.screen.width << " x " << c.screen.height;
        EXPECT_EQ(c.expected.top, p.top) << c.screen.width << " x " << c.screen.height;
    }
}

TEST(PlacementTest, WindowPixelsMapToGamePixelsRoundingDownIntoTheBars) {
    const Placement letterboxed = {3, 203, 24};
    const struct {
        Position window;
        Position game;
    } cases[] = {
        {{203, 24}, {0, 0}},       {{205, 26}, {0, 0}},
        {{206, 27}, {1, 1}},       {{1162, 743}, {319, 239}}, // the frame's last window pixel
        {{1163, 744}, {320, 240}},                            // just beyond it
        {{202, 23}, {-1, -1}}, // the bars left of and above the frame
        {{200, 24}, {-1, 0}},      {{0, 0}, {-68, -8}},
    };
    for (const auto& c : cases) {
        const Position game = gamePixelAt(letterboxed, c.window);
        EXPECT_EQ(c.game.x, game.x) << c.window.x << "," << c.window.y;
        EXPECT_EQ(c.game.y, game.y) << c.window.x << "," << c.window.y;
    }
    const Position corner = {639, 479};
    EXPECT_EQ(319, gamePixelAt(windowPlacement(2), corner).x);
    EXPECT_EQ(239, gamePixelAt(windowPlacement(2), corner).y);
}

} // namespace
