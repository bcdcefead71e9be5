// The rate reached, over the sliding window of the game's clock.
#include "play/RateMeter.h"

#include <gtest/gtest.h>

namespace {

// Notes `frames` frames of `frameMs` each, `perFrame` generations in each,
// from time `start` and count `made`; returns the count after them.
uint32_t run(RateMeter& meter, uint32_t start, uint32_t made, int frames, uint32_t frameMs,
             uint32_t perFrame) {
    for (int i = 0; i < frames; ++i) {
        made += perFrame;
        meter.note(start + static_cast<uint32_t>(i) * frameMs, made);
    }
    return made;
}

} // namespace

TEST(RateMeterTest, MeasuresTheGenerationsOfTheFramesInTheWindow) {
    const struct {
        const char* what;
        uint32_t start, made;
        int frames;
        uint32_t frameMs, perFrame, expected;
    } cases[] = {
        {"one note measures nothing", 0, 0, 1, 60, 10, 0},
        {"no time between notes", 500, 0, 5, 0, 10, 0},
        {"steady frames", 0, 0, 40, 60, 3, 50},
        {"notes faster than the ring", 0, 0, 100, 5, 1, 200},
        {"the clock wraps around", 0xffffff00u, 0, 20, 60, 6, 100},
        {"the count wraps around", 0, 0xfffffff0u, 20, 60, 6, 100},
        {"past 4 294 967 in the window", 0, 0, 20, 50, 60000000, 1200000000},
    };
    for (const auto& c : cases) {
        RateMeter meter;
        run(meter, c.start, c.made, c.frames, c.frameMs, c.perFrame);
        EXPECT_EQ(c.expected, meter.perSecond()) << c.what;
    }
}

// The window slides: a second after the world went faster, the slow frames
// before it no longer count; a long frame starts the measure afresh, as does
// a reset.
TEST(RateMeterTest, ForgetsWhatLeftTheWindow) {
    RateMeter meter;
    uint32_t made = run(meter, 0, 0, 20, 50, 1); // 20 a second
    EXPECT_EQ(20u, meter.perSecond());
    made = run(meter, 1000, made, 10, 50, 10); // 200 a second for half a second
    const uint32_t mixed = meter.perSecond();
    EXPECT_GT(mixed, 20u);
    EXPECT_LT(mixed, 200u);
    made = run(meter, 1500, made, 30, 50, 10);
    EXPECT_EQ(200u, meter.perSecond());

    meter.note(5000, made + 1000); // long after: alone in its window
    EXPECT_EQ(0u, meter.perSecond());
    meter.note(5100, made + 1010);
    EXPECT_EQ(100u, meter.perSecond());
    meter.reset();
    EXPECT_EQ(0u, meter.perSecond());
    meter.note(5200, made + 1020);
    EXPECT_EQ(0u, meter.perSecond());
}
