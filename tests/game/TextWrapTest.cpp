// The menu's texts wrapped to their lines.
#include "game/TextWrap.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(TextWrap, BreaksAtSpacesCutsLongWordsAndKeepsLineEnds) {
    const struct {
        const char* text;
        size_t width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {""}},
        {"short", 10, {"short"}},
        {"exactly ten", 11, {"exactly ten"}},
        {"the first gun known", 10, {"the first", "gun known"}},
        {"a  b", 1, {"a", "b"}},
        {"name\nBy someone\n\nafter a blank", 20, {"name", "By someone", "", "after a blank"}},
        {"abcdefghijklmnopqrstuvwxyz", 10, {"abcdefghij", "klmnopqrst", "uvwxyz"}},
        {"word averyveryverylongword end", 8, {"word", "averyver", "yverylon", "gword", "end"}},
        {"trailing spaces    ", 9, {"trailing", "spaces"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        // With no array and room for none the call stores no line and gives the count, which sizes
        // the vector. The second call must give the same count while it fills exactly that many
        // entries.
        const size_t count = wrapText(text, c.width, nullptr, 0);
        std::vector<WrappedLine> lines(count);
        ASSERT_EQ(wrapText(text, c.width, lines.data(), count), count);
        std::vector<std::string> shown;
        for (const WrappedLine& line : lines) {
            EXPECT_LE(line.length, c.width);
            // A wrapped line holds a start and a length into the original text, not a copy, so
            // each is cut out here to be compared with the expected string.
            shown.push_back(text.substr(line.start, line.length));
        }
        EXPECT_EQ(shown, c.lines);
    }
    // Fewer lines than the text takes: the first ones, and the whole count.
    WrappedLine two[2];
    // At width 5 no two of the words fit together, so the text takes four lines though the array
    // holds two. The second is "two", which starts at 4, after "one" and its space, and is 3 long.
    EXPECT_EQ(wrapText("one two three four", 5, two, 2), 4u);
    EXPECT_EQ(two[1].start, 4u);
    EXPECT_EQ(two[1].length, 3u);
}
