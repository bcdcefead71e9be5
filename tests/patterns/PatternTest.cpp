// The in-memory pattern: its cells kept in row-major order, each once; its
// text cleaned for display; and the turns and mirrors a stamp needs.
#include "support/PatternChecks.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// Cells added in the order given.
void addAll(Pattern& pattern, const std::vector<Point>& cells) {
    for (const Point& cell : cells) {
        ASSERT_TRUE(pattern.addCell(cell.x, cell.y));
    }
    pattern.finishCells();
}

::testing::AssertionResult inRowMajorOrder(const Pattern& pattern) {
    for (uint32_t i = 1; i < pattern.getPopulation(); ++i) {
        const Point a = pattern.getCell(i - 1), b = pattern.getCell(i);
        if (!(a.y < b.y || (a.y == b.y && a.x < b.x))) {
            return ::testing::AssertionFailure() << "cell " << i << " out of order";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(Pattern, FinishingSortsDropsRepeatsAndGrowsTheSizeToHoldEveryCell) {
    Pattern pattern;
    pattern.setSize(Point(2, 2));
    addAll(pattern, {Point(4, 1), Point(0, 0), Point(4, 1), Point(2, 3), Point(1, 1), Point(0, 0)});
    EXPECT_EQ(pattern.getSize(), Point(5, 4));
    EXPECT_EQ(pattern.getPopulation(), 4u);
    EXPECT_TRUE(inRowMajorOrder(pattern));
    EXPECT_EQ(picture(pattern), Picture({"O....", ".O..O", ".....", "..O.."}));
    EXPECT_TRUE(pattern.isAlive(2, 3));
    EXPECT_FALSE(pattern.isAlive(3, 3));
    EXPECT_FALSE(pattern.isAlive(0, 4)) << "below the pattern";
}

TEST(Pattern, NamesAndCommentsShowAsOneCleanLine) {
    Pattern pattern;
    const std::string name = "  Gun\tof\x01 guns \r\n";
    ASSERT_TRUE(pattern.setName(name.data(), name.size()));
    EXPECT_STREQ(pattern.getName(), "Gun of? guns");
    const std::string author = "\tBill Gosper, 1970";
    const std::string text("first\0second\x7f", 13);
    ASSERT_TRUE(pattern.addComment(Pattern::AUTHOR, author.data(), author.size()));
    ASSERT_TRUE(pattern.addComment(Pattern::DESCRIPTION, text.data(), text.size()));
    ASSERT_TRUE(pattern.addComment(Pattern::DESCRIPTION, "   ", 3));
    EXPECT_EQ(comments(pattern),
              std::vector<std::string>({"A:Bill Gosper, 1970", "D:first?second?", "D:"}));
    pattern.clear();
    EXPECT_STREQ(pattern.getName(), "");
    EXPECT_EQ(pattern.getCommentCount(), 0u);
}

// Each turn and mirror against where it must send every cell of a pattern
// that is not square, has empty margins, and shares rows and columns between
// cells.
TEST(Pattern, TurnsAndMirrorsSendEveryCellWhereTheyMust) {
    typedef std::function<Point(Point, Point)> Move; // (cell, old size) -> new place
    struct Case {
        const char* name;
        std::function<bool(Pattern&)> apply;
        Move move;
        bool swapsSides;
    };
    const Case cases[] = {
        {"clockwise", [](Pattern& p) { return p.rotateClockwise(); },
         [](Point c, Point s) { return Point(s.y - 1 - c.y, c.x); }, true},
        {"anticlockwise", [](Pattern& p) { return p.rotateAnticlockwise(); },
         [](Point c, Point s) { return Point(c.y, s.x - 1 - c.x); }, true},
        {"left-right",
         [](Pattern& p) {
             p.mirrorLeftRight();
             return true;
         },
         [](Point c, Point s) { return Point(s.x - 1 - c.x, c.y); }, false},
        {"top-bottom",
         [](Pattern& p) {
             p.mirrorTopBottom();
             return true;
         },
         [](Point c, Point s) { return Point(c.x, s.y - 1 - c.y); }, false},
    };
    const std::vector<Point> cells = {Point(1, 0), Point(2, 0), Point(5, 0), Point(0, 1),
                                      Point(2, 2), Point(5, 2), Point(3, 3)};
    const Point size(7, 5); // a margin on the right and at the bottom
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern pattern;
        pattern.setSize(size);
        addAll(pattern, cells);
        ASSERT_TRUE(c.apply(pattern));
        const Point newSize = c.swapsSides ? Point(size.y, size.x) : size;
        Picture expected(newSize.y, std::string(newSize.x, '.'));
        for (const Point& cell : cells) {
            const Point to = c.move(cell, size);
            expected.at(to.y).at(to.x) = 'O';
        }
        EXPECT_EQ(picture(pattern), expected);
        EXPECT_EQ(pattern.getPopulation(), cells.size());
        EXPECT_TRUE(inRowMajorOrder(pattern));
    }
}

TEST(Pattern, TurningAnEmptyPatternSwapsItsSides) {
    Pattern pattern;
    pattern.setSize(Point(3, 8));
    ASSERT_TRUE(pattern.rotateClockwise());
    EXPECT_EQ(pattern.getSize(), Point(8, 3));
    EXPECT_EQ(pattern.getPopulation(), 0u);
}

// A copy holds everything the pattern does, margins included, in memory of
// its own: the original cleared afterwards takes nothing from it, and a copy
// over an earlier pattern leaves none of that one behind.
TEST(Pattern, ACopyHoldsEverythingInMemoryOfItsOwn) {
    auto original = std::make_unique<Pattern>();
    original->setSize(Point(6, 5));
    addAll(*original, {Point(1, 0), Point(2, 1), Point(0, 2), Point(1, 2), Point(2, 2)});
    ASSERT_TRUE(original->setName("Glider", 6));
    ASSERT_TRUE(original->addComment(Pattern::AUTHOR, "Someone", 7));
    ASSERT_TRUE(original->addComment(Pattern::DESCRIPTION, "flies", 5));

    Pattern copy;
    ASSERT_TRUE(copy.setName("Earlier", 7));
    ASSERT_TRUE(copy.addComment(Pattern::DESCRIPTION, "earlier", 7));
    ASSERT_TRUE(copy.assign(*original));
    const Picture expected = picture(*original);
    const std::vector<std::string> expectedComments = comments(*original);
    original.reset();

    EXPECT_EQ(copy.getSize(), Point(6, 5));
    EXPECT_EQ(picture(copy), expected);
    EXPECT_TRUE(inRowMajorOrder(copy));
    EXPECT_STREQ(copy.getName(), "Glider");
    EXPECT_EQ(comments(copy), expectedComments);

    Pattern empty;
    ASSERT_TRUE(copy.assign(empty));
    EXPECT_EQ(copy.getSize(), Point(0, 0));
    EXPECT_EQ(copy.getPopulation(), 0u);
    EXPECT_STREQ(copy.getName(), "");
    EXPECT_EQ(copy.getCommentCount(), 0u);
}

// A copy takes the size and cells alone; trimming moves the cells to the
// corner of their bounding box, in order, and an empty pattern to 0 x 0.
TEST(Pattern, ACopyKeepsTheCellsAndTrimmingCutsTheMarginsAway) {
    Pattern source;
    ASSERT_TRUE(source.setName("source", 6));
    source.setSize(Point(9, 7));
    addAll(source, {Point(6, 2), Point(3, 5), Point(4, 2), Point(5, 4)});
    Pattern copy;
    ASSERT_TRUE(copy.setName("old", 3));
    ASSERT_TRUE(copy.copyCellsFrom(source));
    EXPECT_EQ(picture(source), picture(copy));
    EXPECT_STREQ("", copy.getName());

    copy.trimToCells();
    EXPECT_EQ(Picture({".O.O", "....", "..O.", "O..."}), picture(copy));
    EXPECT_TRUE(inRowMajorOrder(copy));
    EXPECT_EQ(9u, source.getSize().x); // the source as it was

    Pattern empty;
    empty.setSize(Point(4, 4));
    ASSERT_TRUE(copy.copyCellsFrom(empty));
    copy.trimToCells();
    EXPECT_EQ(Point(0, 0), copy.getSize());
}
