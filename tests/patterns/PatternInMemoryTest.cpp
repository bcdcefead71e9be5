// Pattern text in memory, as another program hands it over: its format told
// from its opening lines, read with the file formats' limits, and the RLE
// text of a pattern read back the same.
#include "support/PatternChecks.h"

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// Rows run from top to bottom, with 'O' a live cell and '.' a dead one; the good texts below, bar
// the lone live cell, must all read as this.
const Picture glider = {".O.", "..O", "OOO"};

// The size goes along with the data, so zero bytes inside the text reach the reader instead of
// ending it. The name and the default limit show up in the messages expected below, so changing
// either means changing those too.
bool readString(const std::string& text, Pattern& pattern, PatternError& error,
                const Point& limit = Point(300, 250)) {
    return readPatternText(text.data(), text.size(), "Clipboard", limit, pattern, error);
}

} // namespace

TEST(PatternInMemory, EachFormatIsToldByItsOpeningLines) {
    const struct {
        const char* what;
        std::string text;
        PatternFormat format;
        const char* name;
    } cases[] = {
        {"RLE header first", "x = 3, y = 3\nbo$2bo$3o!", PATTERN_RLE, ""},
        {"RLE after its name", "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!", PATTERN_RLE,
         "Glider"},
        {"RLE header in capitals, spaced", "X=3,Y=3\nbo$2bo$3o!", PATTERN_RLE, ""},
        {"RLE after blank lines, a byte order mark and CRLF",
         "\xef\xbb\xbf \r\n\t\r\n#N Glider\r\nx = 3, y = 3\r\nbo$2bo$3o!\r\n", PATTERN_RLE,
         "Glider"},
        {"plaintext with its name", "!Name: Glider\n.O.\n..O\nOOO\n", PATTERN_CELLS, "Glider"},
        {"plaintext rows alone", ".O.\n..O\nOOO\n", PATTERN_CELLS, ""},
        {"plaintext starting with a live cell", "O\n", PATTERN_CELLS, ""},
        {"Life 1.06", "#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n", PATTERN_LIFE_106, ""},
        {"Life 1.06 after blank lines", "\n\n  \n#LIFE 1.06 \n#N Glider\n1 0\n2 1\n0 2\n1 2\n2 2",
         PATTERN_LIFE_106, "Glider"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The format is asked for separately from the reading, since a successful read alone would
        // not show which format was recognised.
        EXPECT_EQ(patternFormatOfText(c.text.data(), c.text.size()), c.format);
        Pattern pattern;
        PatternError error;
        ASSERT_TRUE(readString(c.text, pattern, error)) << error.getMessage();
        // The one-cell text is the only case that does not draw the glider, so it is picked out by
        // its content.
        EXPECT_EQ(picture(pattern), c.text == "O\n" ? Picture{"O"} : glider);
        EXPECT_STREQ(pattern.getName(), c.name);
    }
}

// Text that is no pattern, or one the game refuses, gets one line naming the
// text and what is wrong, and leaves nothing behind; the formats' own readers
// give theirs.
TEST(PatternInMemory, BadTextGetsOneLineAndNoPattern) {
    // One byte over the limit. The dots would pass for a plaintext row, so the expected message
    // also shows that size is complained of before width.
    const std::string tooLong(MAX_PATTERN_TEXT_BYTES + 1, '.');
    // The zero bytes are appended as a counted string, because a literal turned into std::string
    // would end at the first of them.
    const std::string nulBytes = "x = 3, y = 3\nbo$" + std::string(5, '\0') + "!";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "Clipboard: not a pattern in RLE, plaintext or Life 1.06"},
        {" \n\t\r\n", "Clipboard: not a pattern in RLE, plaintext or Life 1.06"},
        {"Hello, world\nbo$2bo$3o!", "Clipboard: not a pattern in RLE, plaintext or Life 1.06"},
        {"#Life 1.05\n#P 0 0\n.O.\n", "Clipboard: not a pattern in RLE, plaintext or Life 1.06"},
        {"#Life 1.06 and more\n0 0\n", "Clipboard: not a pattern in RLE, plaintext or Life 1.06"},
        {std::string(3, '\0') + "x = 1, y = 1\no!",
         "Clipboard: not a pattern in RLE, plaintext or Life 1.06"},
        {"xylophone = 3\n", "Clipboard: not a pattern in RLE, plaintext or Life 1.06"},
        {tooLong, "Clipboard: text of 4194305 bytes is larger than 4194304 bytes"},
        {nulBytes, "Clipboard, line 2: stray byte 0x00"},
        {"#C Hexagonal\nx = 3, y = 3, rule = B36/S23H\nbo$2bo$3o!",
         "Clipboard, line 2: rule \"B36/S23H\": Hexagonal rules are not supported."},
        {"x = 4000000000, y = 3\nbo$2bo$3o!",
         "Clipboard, line 1: pattern of 4000000000 x 3 cells is larger than 300 x 250"},
        {"\n\r\n  \r#Life 1.06\n0 0\n400 0\n",
         "Clipboard, line 6: pattern is wider than 300 cells"},
        {".O.\n..X\n", "Clipboard, line 2: stray character 'X'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Pattern pattern;
        PatternError error;
        EXPECT_FALSE(readString(c.text, pattern, error));
        EXPECT_EQ(error.getMessage(), c.message);
        // Some cases fail only after good cells have gone by, such as "0 0" before "400 0", so a
        // refused read must not hand over what it had gathered.
        EXPECT_EQ(pattern.getPopulation(), 0u);
        EXPECT_EQ(pattern.getSize(), Point(0, 0));
    }
}

// Two patterns are compared rather than two texts, so rleText may lay out its lines differently
// from the input.
TEST(PatternInMemory, RleTextReadsBackAsTheSamePattern) {
    Pattern pattern;
    PatternError error;
    // The extra cell in the fourth row, "4bo", sits in the corner of the declared 5 x 4.
    ASSERT_TRUE(readString("#N Glider\n#O Someone\n#C a comment\nx = 5, y = 4\n"
                           "bo$2bo$3o$4bo!",
                           pattern, error))
        << error.getMessage();
    const std::string text = rleText(pattern);
    EXPECT_EQ(text.compare(0, 10, "#N Glider\n"), 0) << text;
    Pattern again;
    ASSERT_TRUE(readString(text, again, error)) << error.getMessage();
    EXPECT_EQ(picture(again), picture(pattern));
    EXPECT_STREQ(again.getName(), "Glider");
    EXPECT_EQ(comments(again), comments(pattern));
}

// Clipped rather than refused, text larger than the limit keeps its top-left
// part: the same cells as the whole pattern read without a limit, cut to the
// limit, and the whole size the text describes.
TEST(PatternInMemory, ClippingKeepsTheTopLeftPartAndTellsTheWholeSize) {
    // Forty cells in row 1, x from 0 to 39, come before anything shows where the left edge really
    // is.
    std::string manyThenLeft = "#Life 1.06\n";
    for (int x = 0; x < 40; ++x) { // enough to fill the reader's first stores
        manyThenLeft += std::to_string(x) + " 1\n";
    }
    // The edge now moves to -3, so five columns cover x from -3 to 1 and, of the long row, only x
    // = 0 and 1 stay. A reader that clipped against the first x it met would keep the wrong cells.
    // The repeated line must still give one cell.
    manyThenLeft += "-3 0\n-3 0\n";
    // In the case with negative places, x runs from -7 to 3 and y from -4 to 2, so the whole is 11
    // x 7. Clipping keeps x from -7 to -3, which leaves out the cell at -2 by one column.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"RLE declaring more than its cells need", "x = 8, y = 6\nbo$2bo$3o!"},
        {"RLE runs across the right edge and rows below", "x = 9, y = 7\n2b7o$o$$$$$8bo!"},
        {"RLE cells beyond its declared size", "x = 2, y = 2\no7bo$$$$$$o!"},
        {"plaintext rows too long and too many", "!Name: Wide\n.O.O.O.O\nOOOOOOOO\n\n\n\n.O\n"},
        {"Life 1.06 from negative places", "#Life 1.06\n-7 -4\n-2 -3\n3 2\n-6 -4\n"},
        {"Life 1.06 whose least x falls after many cells", manyThenLeft},
        {"RLE that fits", "x = 3, y = 3\nbo$2bo$3o!"},
        {"empty RLE larger than the limit", "x = 20, y = 20\n!"},
    };
    const Point limit(5, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pattern whole;
        PatternError error;
        // This limit is larger than every case, so the whole pattern is read and can serve as the
        // reference.
        ASSERT_TRUE(readString(c.text, whole, error, Point(1000, 1000))) << error.getMessage();
        Picture expected = picture(whole);
        // Taking the smaller size only ever cuts; a plain resize would pad patterns that already
        // fit, such as the 3 x 3 glider.
        expected.resize(std::min<size_t>(expected.size(), limit.y));
        for (auto& row : expected) {
            row.resize(std::min<size_t>(row.size(), limit.x));
        }

        Pattern clipped;
        Point wholeSize;
        // Passing somewhere to put the whole size is what asks for clipping; without it, as in
        // readString, text over the limit is refused.
        ASSERT_TRUE(readPatternText(c.text.data(), c.text.size(), "Clipboard", limit, clipped,
                                    error, &wholeSize))
            << error.getMessage();
        EXPECT_EQ(picture(clipped), expected);
        EXPECT_EQ(wholeSize, whole.getSize());
        EXPECT_STREQ(clipped.getName(), whole.getName());
    }
}
