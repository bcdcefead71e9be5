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

namespace {

// A stream of `head`, then `unit` again and again up to `bytes` bytes in
// all, made as it is read: a large hostile file that costs the test nothing.
class RepeatingInput : public std::streambuf {
public:
    RepeatingInput(const std::string& head, const std::string& unit, size_t bytes)
        : head(head), unit(unit), left(bytes), sentHead(false) {}

protected:
    int_type underflow() override {
        if (left == 0) {
            return traits_type::eof();
        }
        chunk = sentHead ? std::string() : head;
        sentHead = true;
        while (chunk.size() < 65536) {
            chunk += unit;
        }
        chunk.resize(std::min(chunk.size(), left));
        left -= chunk.size();
        setg(&chunk[0], &chunk[0], &chunk[0] + chunk.size());
        return traits_type::to_int_type(chunk[0]);
    }

private:
    const std::string head, unit;
    size_t left;
    bool sentHead;
    std::string chunk;
};

} // namespace

// Hostile files the size of many megabytes cost what their pattern's cells
// need and a line, whatever their size: NUL bytes, an endless comment line,
// endless comments, one cell given again and again. Each took memory in
// proportion to the file (a gigabyte of NUL bytes a gigabyte), because a
// line and the comments were kept whatever their length, and every cell of
// Life 1.06 as read.
TEST(ReaderMemory, LongLinesAndRepeatedCellsCostALineNotTheFile) {
    const size_t bytes = 16 * 1024 * 1024;
    const struct {
        const char* what;
        PatternFormat format;
        std::string head, unit;
    } cases[] = {
        {"NUL bytes as RLE", PATTERN_RLE, "", std::string(1, '\0')},
        {"NUL bytes as Life 1.06", PATTERN_LIFE_106, "", std::string(1, '\0')},
        {"one comment line", PATTERN_RLE, "#C ", "comment "},
        {"comment lines", PATTERN_RLE, "", "#C " + std::string(1000, 'c') + "\n"},
        {"plaintext comment lines", PATTERN_CELLS, "", "!" + std::string(1000, 'c') + "\n"},
        {"one cell again and again", PATTERN_LIFE_106, "#Life 1.06\n", "0 0\n"},
        {"a glider again and again", PATTERN_LIFE_106, "#Life 1.06\n", "1 0\n2 1\n0 2\n1 2\n2 2\n"},
        {"a Life 1.05 block again and again", PATTERN_LIFE_105, "#Life 1.05\n", "#P 0 0\n***\n"},
        {"dead Life 1.05 rows", PATTERN_LIFE_105, "#Life 1.05\n", "...\n"},
        {"macrocell comment lines", PATTERN_MACROCELL, "[M2]\n",
         "#C " + std::string(1000, 'c') + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RepeatingInput input(c.head, c.unit, bytes);
        std::istream in(&input);
        Pattern pattern;
        PatternError error;
        const size_t baseline = liveBytes();
        resetPeak();
        readPattern(in, c.format, "hostile", Point(4096, 4096), pattern, error);
        EXPECT_LT(peakBytes() - baseline, 256u * 1024u) << "bytes taken by the read";
    }
}

// Macrocell nodes cost what the nodes of a pattern within the limit need
// (their count bounded by its area), however many the file defines.
TEST(ReaderMemory, MacrocellNodesCostWhatAPatternWithinTheLimitNeeds) {
    RepeatingInput input("[M2]\n", "*$\n", 16 * 1024 * 1024);
    std::istream in(&input);
    Pattern pattern;
    PatternError error;
    const size_t baseline = liveBytes();
    resetPeak();
    EXPECT_FALSE(readPattern(in, PATTERN_MACROCELL, "hostile", Point(300, 250), pattern, error));
    EXPECT_LT(peakBytes() - baseline, 512u * 1024u) << "bytes taken by the read";
}

// A gzip bomb (64 MiB of blank lines from 64 kB, here a member of a MiB
// again and again) costs zlib's state and window, not what it expands to,
// and stops at the cap.
TEST(ReaderMemory, AGzipBombCostsZlibsWindowNotWhatItExpandsTo) {
    std::string member;
    ASSERT_TRUE(gzipText(std::string(1024 * 1024, '\n'), member));
    RepeatingInput input("", member, 64 * member.size());
    std::istream in(&input);
    Pattern pattern;
    PatternError error;
    const size_t baseline = liveBytes();
    resetPeak();
    EXPECT_FALSE(readGzipPattern(in, PATTERN_RLE, "bomb", Point(300, 250), 16 * 1024 * 1024,
                                 pattern, error));
    EXPECT_LT(peakBytes() - baseline, 256u * 1024u) << "bytes taken by the read";
    EXPECT_STREQ(error.getMessage(), "bomb: expands to more than 16777216 bytes");
}

// Text in memory (as the clipboard gives it) of the largest size taken costs
// what its pattern's cells need and a line, never the text's length: the
// format is told and read in place, not copied.
TEST(ReaderMemory, TextInMemoryCostsALineNotTheText) {
    const size_t bytes = MAX_PATTERN_TEXT_BYTES;
    const struct {
        const char* what;
        std::string head, unit;
    } cases[] = {
        {"blank lines before the format shows", "", " \n"},
        {"NUL bytes in a plaintext row", ".O", std::string(1, '\0')},
        {"one cell again and again", "#Life 1.06\n", "0 0\n"},
        {"runs of dead cells", "x = 3, y = 3\n", "65535b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.head;
        while (text.size() + c.unit.size() <= bytes) {
            text += c.unit;
        }
        Pattern pattern;
        PatternError error;
        const size_t baseline = liveBytes();
        resetPeak();
        readPatternText(text.data(), text.size(), "Clipboard", Point(4096, 4096), pattern, error);
        EXPECT_LT(peakBytes() - baseline, 256u * 1024u) << "bytes taken by the read";
    }
}

// Clipped to the world, text of the largest size taken whose cells reach far
// beyond it costs what the world's area of cells needs at most: the cells
// beyond are never kept, however the text orders them.
TEST(ReaderMemory, ClippedTextCostsTheLimitsCellsNotTheTexts) {
    const size_t bytes = MAX_PATTERN_TEXT_BYTES;
    const Point limit(300, 250);
    const struct {
        const char* what;
        std::string head;
        std::string (*unit)(int i);
    } cases[] = {
        {"Life 1.06 cells ever further left", "#Life 1.06\n",
         [](int i) { return std::to_string(-i) + " " + std::to_string(i % 250) + "\n"; }},
        {"Life 1.06 cells ever further down and right", "#Life 1.06\n",
         [](int i) { return std::to_string(i) + " " + std::to_string(i) + "\n"; }},
        {"RLE rows of live runs", "x = 65535, y = 65535\n",
         [](int) { return std::string("65535o$"); }},
        {"plaintext rows of live cells", "", [](int) { return std::string(500, 'O') + "\n"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.head;
        for (int i = 0;; ++i) {
            const std::string unit = c.unit(i);
            if (text.size() + unit.size() > bytes) {
                break;
            }
            text += unit;
        }
        Pattern pattern;
        PatternError error;
        Point whole;
        const size_t baseline = liveBytes();
        resetPeak();
        ASSERT_TRUE(
            readPatternText(text.data(), text.size(), "Clipboard", limit, pattern, error, &whole))
            << error.getMessage();
        EXPECT_FALSE(limit >= whole) << "the text reaches beyond the limit";
        // Four bytes a cell, in stores below four times the cells (Life 1.06
        // keeps eight a cell as read), and a line.
        EXPECT_LT(peakBytes() - baseline, 32u * 300u * 250u + 256u * 1024u)
            << "bytes taken by the read";
    }
}

// A copy for which memory runs out, at any of its allocations, leaves an
// empty pattern rather than a part of one.
TEST(ReaderMemory, ACopyWithoutMemoryLeavesAnEmptyPattern) {
    Pattern original;
    PatternError error;
    ASSERT_TRUE(readText("#N Glider\n#C a comment\nx = 3, y = 3\nbo$2bo$3o!", PATTERN_RLE, original,
                         error));
    for (size_t room = 0;; room += 8) {
        Pattern copy;
        setAllocationLimit(liveBytes() + room);
        const bool copied = copy.assign(original);
        setAllocationLimit(0);
        if (copied) {
            EXPECT_EQ(picture(copy), picture(original));
            break;
        }
        EXPECT_EQ(copy.getPopulation(), 0u) << room;
        EXPECT_EQ(copy.getSize(), Point(0, 0)) << room;
        EXPECT_STREQ(copy.getName(), "") << room;
        EXPECT_EQ(copy.getCommentCount(), 0u) << room;
    }
}
