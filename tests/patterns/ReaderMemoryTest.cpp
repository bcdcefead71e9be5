// What a hostile header costs the world's and the patterns' readers in
// memory, counted by the binary's own allocation functions
// (support/AllocationCounter.h).
#include "support/AllocationCounter.h"
#include "support/PatternChecks.h"
#include "support/WorldChecks.h"
#include "world/WorldFormat.h"

using namespace lifetest;

TEST(ReaderMemory, HeaderPromisingMoreThanTheInputHoldsCostsLittle) {
    const char* const inputs[] = {
        "100000,100000\nxxx",
        "25,4294967294\n.x.",
        "4294967294,25\n",
        "2147483647,2147483647\nx.x",
    };
    for (size_t i = 0; i < sizeof inputs / sizeof inputs[0]; ++i) {
        SCOPED_TRACE(inputs[i]);
        World world(Point(300, 250));
        std::istringstream in(inputs[i]);
        const size_t baseline = liveBytes();
        resetPeak();
        in >> world;
        EXPECT_TRUE(in.bad());
        EXPECT_LT(peakBytes() - baseline, 1024u * 1024u) << "bytes taken by the failed read";
    }
}

TEST(ReaderMemory, GenuineFileCostsAboutItsGridInMemory) {
    // A 1000 x 1000 file read into a 300 x 250 world: the staged cells plus
    // the two new buffers, and no more.
    const std::string text = worldText(1000, 1000, pattern(std::vector<std::string>(1, "x.x")));
    World world(Point(300, 250));
    std::istringstream in(text);
    const size_t baseline = liveBytes();
    resetPeak();
    in >> world;
    ASSERT_FALSE(in.bad());
    EXPECT_LT(peakBytes() - baseline, 3u * 1002u * 1002u + 256u * 1024u);
}

TEST(ReaderMemory, PatternsCostWhatTheirCellsNeedWhateverTheHeaderPromises) {
    std::string full = "x = 300, y = 250\n";
    for (int row = 0; row < 250; ++row) {
        full += "300o$";
    }
    const Point largest(Pattern::MAX_SIDE, Pattern::MAX_SIDE);
    const struct {
        PatternFormat format;
        std::string text;
        Point limit;
        size_t bound; // bytes
    } cases[] = {
        {PATTERN_RLE, "x = 65535, y = 65535\nbo$2bo$3o!", largest, 64 * 1024},
        {PATTERN_RLE, "x = 4000000000, y = 4000000000\nbo$2bo$3o!", largest, 64 * 1024},
        {PATTERN_RLE, "x = 3, y = 3\n65535$65535bo!", largest, 64 * 1024},
        {PATTERN_LIFE_106, "#Life 1.06\n-32767 -32767\n32767 32767\n", largest, 64 * 1024},
        {PATTERN_CELLS, "O\n\n\n\n\n\n" + std::string(60000, '.') + "O\n", largest, 64 * 1024},
        {PATTERN_SAV, "100000,100000\nxxx", largest, 1024 * 1024},
        // 75000 live cells from 1.3 kB: four bytes each, in a store less than
        // twice as large as they need and, while it grows, the one before.
        {PATTERN_RLE, full, Point(300, 250), 3 * 4 * 75000 + 64 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        Pattern pattern;
        PatternError error;
        const size_t baseline = liveBytes();
        resetPeak();
        readText(c.text, c.format, pattern, error, c.limit);
        EXPECT_LT(peakBytes() - baseline, c.bound) << "bytes taken by the read";
    }
}
