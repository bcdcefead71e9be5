// The pattern formats: what each reads (with the quirks real files have),
// that the four agree, that what is written reads back the same, and the
// exact line every kind of bad input gets.
#include "patterns/PatternText.h"
#include "support/PatternChecks.h"
#include "support/WorldChecks.h"
#include "world/WorldFormat.h"

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// Rows run from top to bottom, with 'O' for a live cell and '.' for a dead one. Cases in different
// formats are compared with this one picture, so changing it changes what they all expect.
const Picture glider = {".O.", "..O", "OOO"};

// One input and all that a successful read of it must give back: cells, name and comments. The
// rule and grid a file names are not compared through this type;
// RulesAndGridsAreReadAndWrittenBackInRleAndWorldFiles does that.
struct ReadCase {
    // Labels the case in the failure output. Many cases expect the same glider, so the picture
    // alone would not tell them apart.
    const char* what;
    PatternFormat format;
    std::string text;
    Picture expected;
    // "" where the input gives no name; it is compared as a C string with what getName() returns,
    // so it must not be null.
    const char* name;
    // In the order they are read, each with a mark in front: "A:" for an author, "D:" for any
    // other comment. A second name line counts as a comment too, so "#N Two" after "#N One" is
    // expected as "D:Two".
    std::vector<std::string> comments;
    // The largest width and height the reader may accept. Cases set it to their exact size, such
    // as 499 x 1 or 4 x 2, to show that a pattern filling the limit is still taken.
    Point limit;
};

// Lets a case leave out what it does not test: no name, no comments and a limit of 300 x 250. To
// set the limit, a case must also spell out the two arguments before it, hence the "" and {} in
// front of Point(499, 1).
ReadCase readCase(const char* what, PatternFormat format, const std::string& text,
                  const Picture& expected, const char* name = "",
                  const std::vector<std::string>& comments = {},
                  const Point& limit = Point(300, 250)) {
    // The braces fill the fields by position, so this list and the order of the fields in ReadCase
    // must change together. Two neighbouring fields of like type could otherwise swap without a
    // compile error.
    return ReadCase{what, format, text, expected, name, comments, limit};
}

// Builds inputs too long to write out. With times 0 the result is empty. For example repeat("ob",
// 249) + "o!" is 249 * 2 + 1 = 499 cells in an RLE row, which is the row alternatingRow() draws.
std::string repeat(const std::string& text, size_t times) {
    std::string all;
    for (size_t i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// The 250 cells of a 499-wide row, every other one alive.
Picture alternatingRow() {
    // An even column is alive, so columns 0 and 498 both are, and the live cells reach both ends:
    // 250 alive and 249 dead. With no two neighbours alike, RLE cannot shorten the row into longer
    // runs.
    std::string row;
    for (int i = 0; i < 499; ++i) {
        row += i % 2 == 0 ? 'O' : '.';
    }
    // The braces make a picture of one row, not a picture made from the characters of the string.
    return {row};
}

} // namespace

// Each case goes through readText() under its own limit, and then the picture, name and comments
// are compared in full. A new quirk needs just one more readCase() line in the group of its
// format.
TEST(PatternFormat, ReadsEachFormatWithItsQuirks) {
    // The longest line kept: "#C " and the comment.
    const std::string longComment(patterntext::LineBuffer::MAX_BYTES - 3, 'c');
    // Two cases traced. RLE "o4b$2$4bo!": '$' moves to row 1, "2$" to row 3, so rows 1 and 2 are
    // blank and the last cell is at column 4 of row 3. Life 1.05 with blocks at 5, 5 and 5, 10:
    // the least corner becomes 0, 0, so the second block lands on row 10 - 5 = 5; the empty line
    // is dead row 3 and row 4 is the gap between the blocks.
    const std::vector<ReadCase> cases = {
        // RLE
        readCase("name, author and both kinds of comment", PATTERN_RLE,
                 "#N Glider\n#O Richard K. Guy\n#C first\n#c second\n"
                 "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n",
                 glider, "Glider", {"A:Richard K. Guy", "D:first", "D:second"}),
        readCase("CRLF line ends and blank lines everywhere", PATTERN_RLE,
                 "#N Glider\r\n\r\nx = 3, y = 3\r\n\r\nbo$\r\n2bo$\r\n\r\n3o!\r\n", glider,
                 "Glider"),
        readCase("lone CR line ends", PATTERN_RLE, "#C a\rx = 3, y = 3\rbo$2bo$\r3o!\r", glider, "",
                 {"D:a"}),
        readCase("no '!': the input's end ends the pattern", PATTERN_RLE, "x = 3, y = 3\nbo$2bo$3o",
                 glider),
        readCase("nothing after '!' is read", PATTERN_RLE,
                 "x = 3, y = 3\nbo$2bo$3o!junk 12q\n#C after\n", glider),
        readCase("dead runs at row ends and blank rows", PATTERN_RLE, "x = 5, y = 4\no4b$2$4bo!",
                 {"O....", ".....", ".....", "....O"}),
        readCase("line breaks inside runs and counts", PATTERN_RLE,
                 "x = 30, y = 2\n2\n5o5b$\n30\no\n!",
                 {std::string(25, 'O') + ".....", std::string(30, 'O')}),
        readCase("lines as long as the longest kept", PATTERN_RLE,
                 "#C " + longComment + "\nx = 499, y = 1\n" + repeat("ob", 249) + "o!",
                 alternatingRow(), "", {"D:" + longComment}, Point(499, 1)),
        readCase("Conway's rule in its spellings", PATTERN_RLE,
                 "#r 23/3\nx = 3, y = 3, rule = b3/s32\nbo$2bo$3o!", glider),
        readCase("survival first, with blanks", PATTERN_RLE,
                 "x = 3, y = 3, rule = S23 / B3 \nbo$2bo$3o!", glider),
        readCase("header in capitals without spaces", PATTERN_RLE,
                 "X=3,Y=3,RULE=B3/S23\nbo$2bo$3o!", glider),
        readCase("the header's empty margins stay", PATTERN_RLE, "x = 4, y = 4\n$bo$2bo$3o!",
                 {"....", ".O..", "..O.", "OOO."}),
        readCase("cells beyond the header grow the size", PATTERN_RLE, "x = 2, y = 1\n3o$o!",
                 {"OOO", "O.."}),
        readCase("an empty pattern", PATTERN_RLE, "x = 0, y = 0\n!", {}),
        readCase("'#' lines among the runs and unknown ones before", PATTERN_RLE,
                 "#P -1 -1\nx = 3, y = 3\nbo$\n#C middle\n2bo$3o!", glider, "", {"D:middle"}),
        readCase("later names are comments", PATTERN_RLE, "#N One\n#N Two\nx = 1, y = 1\no!", {"O"},
                 "One", {"D:Two"}),
        readCase("exactly the largest size taken", PATTERN_RLE, "x = 4, y = 2\n3bo$o!",
                 {"...O", "O..."}, "", {}, Point(4, 2)),
        // Plaintext
        readCase("name, author and comments", PATTERN_CELLS,
                 "!Name: Glider\n!Author: Richard K. Guy\n!first\n!\n.O.\n..O\nOOO\n", glider,
                 "Glider", {"A:Richard K. Guy", "D:first", "D:"}),
        readCase("CRLF and blanks after the cells", PATTERN_CELLS, ".O. \r\n..O\t\r\nOOO\r\n",
                 glider),
        readCase("short rows, and empty lines between rows are rows", PATTERN_CELLS, "O\n\n..O\n",
                 {"O..", "...", "..O"}),
        readCase("empty lines before the first row and after the last are not", PATTERN_CELLS,
                 "!Name: x\n\n\n.O\n\n\n", {".O"}, "x"),
        readCase("comments among the rows", PATTERN_CELLS, "O\n!between\n.O\n", {"O.", ".O"}, "",
                 {"D:between"}),
        readCase("white space before a label", PATTERN_CELLS, "!\f Author: Somebody\nO\n", {"O"},
                 "", {"A:Somebody"}),
        readCase("only comments: an empty pattern", PATTERN_CELLS, "!Name: Nothing\n", {},
                 "Nothing"),
        readCase("no line end after the last row", PATTERN_CELLS, ".O.\n..O\nOOO", glider),
        readCase("a row of any length", PATTERN_CELLS, repeat("O.", 249) + "O\n", alternatingRow(),
                 "", {}, Point(499, 1)),
        // Life 1.06
        readCase("negative cells: the least x and y are the top-left", PATTERN_LIFE_106,
                 "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n", glider),
        readCase("repeated cells, blank lines, tabs and CRLF", PATTERN_LIFE_106,
                 "#Life 1.06\r\n\r\n1 0\r\n1 0\r\n  2\t1 \r\n0 2\r\n1 2\r\n2 2\r\n", glider),
        readCase("name, author and comments", PATTERN_LIFE_106,
                 "#Life 1.06\n#N Glider\n#O Richard K. Guy\n#D first\n#C second\n#P 0 0\n+0 +0\n",
                 {"O"}, "Glider", {"A:Richard K. Guy", "D:first", "D:second"}),
        readCase("header in any case", PATTERN_LIFE_106, "#life 1.06 \n", {}),
        readCase("the ends of the 32-bit range", PATTERN_LIFE_106,
                 "#Life 1.06\n2147483647 -2147483648\n2147483646 -2147483647\n", {".O", "O."}),
        // Life 1.05, also through a .lif file's reader, which its first line sends on
        readCase("blocks at negative corners, comments, rule, CRLF", PATTERN_LIFE_105,
                 "#Life 1.05\r\n#D first\r\n#D second\r\n#N\r\n#P -1 -1\r\n.*\r\n#P 1 0\r\n*\r\n"
                 "#P -1 1\r\n***\r\n",
                 glider, "", {"D:first", "D:second"}),
        readCase("Life 1.05 in a .lif file: empty lines are dead rows", PATTERN_LIFE_106,
                 "#Life 1.05\n#R 23/3\n#P 5 5\n.*\n..*  \n***\n\n#P 5 10\n*\n",
                 {".O.", "..O", "OOO", "...", "...", "O.."}),
        readCase("rows before any block start at 0, 0; rule as B3/S23", PATTERN_LIFE_105,
                 "#Life 1.05\n#R B3/S23\n.*\n#P 2 1\n*\n#P 0 2\n***\n", glider),
        // Macrocell
        readCase("a deep root holding a glider far from its corner", PATTERN_MACROCELL,
                 "[M2] (a header's rest is free)\n#R B3/S23\n#G 1000\n#C first\n$$$$$$$*$\n"
                 "$.......*$\n.*$**$\n4 0 1 2 3\n5 0 0 4 0\n6 5 0 0 0\n" +
                     [] {
                         // Wraps the glider in 54 more nodes, levels 7 to 60, so that the root is
                         // 2^60 cells wide. Its live cells then lie at positions far beyond 32
                         // bits, while the live area is still 3 x 3 and must pass the limit of 300
                         // x 250.
                         std::string levels;
                         for (int level = 7; level <= 60; ++level) {
                             // The last number is a node's number, not a level. The two agree here
                             // because three leaves come first: the node of level 4 is the fourth
                             // node, that of level 5 the fifth, and so on. Adding or removing a
                             // leaf above would break that. Each node holds the one before it in
                             // its last quarter, the south-east.
                             levels += std::to_string(level) + " 0 0 0 " +
                                       std::to_string(level - 1) + "\n";
                         }
                         return levels;
                     }(),
                 glider, "", {"D:first"}),
        readCase("a node used twice, blanks and CRLF", PATTERN_MACROCELL,
                 "[M2]\r\n*$\r\n  4 1 0 0 1 \r\n",
                 {"O........", ".........", ".........", ".........", ".........", ".........",
                  ".........", ".........", "........O"}),
        readCase("an empty root", PATTERN_MACROCELL, "[M2]\n$\n4 0 0 0 1\n", {}),
        // The game's world files
        readCase("the world's live area", PATTERN_SAV,
                 worldText(30, 25, pattern({".x.", "..x", "xxx"}, 5, 7)), glider),
        readCase("an empty world", PATTERN_SAV, worldText(25, 25), {}),
    };
    // Pattern and error are made anew for each case, so nothing read by one case can make the next
    // one pass.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Pattern pattern;
        PatternError error;
        // An ASSERT leaves the whole test at the first input that is refused, so the cases after
        // it do not run. The EXPECT lines below let the loop go on.
        ASSERT_TRUE(readText(c.text, c.format, pattern, error, c.limit)) << error.getMessage();
        // A successful read must also leave no message behind, since a caller may look at the
        // error instead of the result.
        EXPECT_FALSE(error.isSet());
        EXPECT_EQ(picture(pattern), c.expected);
        EXPECT_STREQ(pattern.getName(), c.name);
        EXPECT_EQ(comments(pattern), c.comments);
    }
}

// Compares every format with one hand-drawn picture instead of with another reader's result, so a
// mistake that two readers share would still show.
TEST(PatternFormat, EveryFormatDescribesTheSamePattern) {
    // Live cells touch all four edges: the top and left at 0, 0, the right at 5, 1 and the bottom
    // at 0, 3. Formats that keep just the live area therefore give the same 6 x 4 picture as those
    // that keep margins. A dead row or column at an edge would make them differ.
    const Picture expected = {"OO....", ".O...O", "......", "O....."};
    // The positions differ on purpose, as a picture starts at the least x and y. In Life 1.06 the
    // cell 15, 21 is 5, 1 from the corner 10, 20. In the macrocell, the second leaf has its cell
    // at row 7, column 3; as the north-east quarter it starts at x = 8, so the cell is at 11, 7,
    // again 5, 1 from the corner 6, 6.
    const std::pair<PatternFormat, std::string> files[] = {
        {PATTERN_RLE, "x = 6, y = 4, rule = B3/S23\n2o$bo3bo2$o!\n"},
        {PATTERN_CELLS, "OO....\n.O...O\n......\nO.....\n"},
        {PATTERN_LIFE_106, "#Life 1.06\n10 20\n11 20\n11 21\n15 21\n10 23\n"},
        {PATTERN_LIFE_105, "#Life 1.05\n#N\n#P -3 -2\n**\n.*...*\n\n*\n"},
        // Written by hand: the pattern at (6, 6) of a 16 x 16 node, its
        // quarters' leaves (nw, ne, sw) nodes 1 to 3, in the south-east of
        // a 32 x 32 root.
        {PATTERN_MACROCELL, "[M2] (hand-written)\n#R B3/S23\n$$$$$$......**$.......*$\n"
                            "$$$$$$$...*$\n$......*$\n4 1 2 3 0\n5 0 0 0 4\n"},
        {PATTERN_SAV, worldText(40, 30, pattern({"xx....", ".x...x", "......", "x....."}, 12, 3))},
    };
    for (const auto& file : files) {
        // The text itself names the case, as there is no label; the format's number alone would
        // say little in a failure.
        SCOPED_TRACE(file.second);
        Pattern read;
        PatternError error;
        ASSERT_TRUE(readText(file.second, file.first, read, error)) << error.getMessage();
        EXPECT_EQ(picture(read), expected);
    }
}

// Written and read again, a pattern comes back with its cells, name and
// comments; Life 1.06 and world files keep only the live area, and world files
// no name.
TEST(PatternFormat, WrittenPatternsReadBackTheSame) {
    // "Margins" has one cell at 5, 5 of a 10 x 9 field, so losing dead margins shows. In "Long",
    // 37 runs of "o2b3o" are 37 * 6 = 222 cells; "$2$" moves from row 0 to row 3, which holds 99 *
    // 3 + 1 = 298 cells, and "$3$" to row 7, full with 300. The bare "#C" checks that an empty
    // comment survives.
    const std::string rleFixtures[] = {
        "x = 0, y = 0\n!",
        "#N Dot\nx = 1, y = 1\no!",
        "#N Glider\n#O Richard K. Guy\n#C first\n#C\nx = 3, y = 3\nbo$2bo$3o!",
        "#N Margins\nx = 10, y = 9\n5$5bo!",
        // Runs of every kind, blank rows, and far more than one line of them.
        "#N Long\nx = 300, y = 8\n" + repeat("o2b3o", 37) + "$2$" + repeat("2ob", 99) + "o$3$" +
            repeat("o", 300) + "!",
    };
    // Each fixture is read once and then written in five formats from that same pattern, so the
    // writers must not change it: a later format is compared with the original too.
    for (const std::string& fixture : rleFixtures) {
        Pattern original;
        PatternError error;
        ASSERT_TRUE(readText(fixture, PATTERN_RLE, original, error)) << error.getMessage();
        SCOPED_TRACE(original.getName());
        // The list names the formats that are written here; macrocell is not among them. A format
        // added to it needs its losses, such as margins, name or author, told to the checks below.
        for (PatternFormat format :
             {PATTERN_RLE, PATTERN_CELLS, PATTERN_LIFE_106, PATTERN_LIFE_105, PATTERN_SAV}) {
            SCOPED_TRACE(format);
            std::ostringstream out;
            // A world file needs a world size and a corner for the pattern, which writePattern()
            // has no arguments for, so it goes through writeSav().
            if (format == PATTERN_SAV) {
                // The world must have room for the largest fixtures from that corner: 4 + 300 =
                // 304 of 310 columns and 9 + 9 = 18 of 30 rows. A wider or taller fixture needs a
                // larger world here, or writeSav() returns false.
                ASSERT_TRUE(writeSav(out, original, Point(310, 30), Point(4, 9)));
            } else {
                writePattern(out, format, original);
            }
            const std::string text = out.str();
            Pattern again;
            ASSERT_TRUE(readText(text, format, again, error)) << error.getMessage() << "\n" << text;
            // Life 1.05 belongs here as well. For "Margins" these three formats give back the
            // single picture row "O", while RLE and plaintext give back all 9 rows of 10 cells.
            const bool liveAreaOnly =
                format == PATTERN_LIFE_106 || format == PATTERN_LIFE_105 || format == PATTERN_SAV;
            EXPECT_EQ(picture(again),
                      liveAreaOnly ? liveArea(picture(original)) : picture(original));
            if (format == PATTERN_LIFE_105) {
                // No name or author in Life 1.05: each is a description line.
                std::vector<std::string> described;
                // The name is expected first, before the comments, and a pattern without a name
                // must not give an empty description line in its place.
                if (original.getName()[0] != '\0') {
                    described.push_back(std::string("D:") + original.getName());
                }
                for (const std::string& line : comments(original)) {
                    // substr(2) cuts off the "A:" or "D:" mark, so an author comes back as a plain
                    // description. For the "Glider" fixture the list is "D:Glider", the author's
                    // line under "D:", "D:first" and "D:".
                    described.push_back("D:" + line.substr(2));
                }
                EXPECT_STREQ(again.getName(), "");
                EXPECT_EQ(comments(again), described);
                // The checks below expect the name and the author mark to survive, which they do
                // not in this format, so the loop must go on before reaching them.
                continue;
            }
            EXPECT_STREQ(again.getName(), format == PATTERN_SAV ? "" : original.getName());
            EXPECT_EQ(comments(again),
                      format == PATTERN_SAV ? std::vector<std::string>() : comments(original));
            // Written RLE lines may have at most 70 characters. The first row of "Long" alone
            // takes 37 * 5 = 185 characters, so the writer has to break it, and the read above has
            // shown that the breaks do no harm.
            if (format == PATTERN_RLE) {
                std::istringstream lines(text);
                // getline() drops the line end, so the 70 characters do not count it.
                for (std::string line; std::getline(lines, line);) {
                    EXPECT_LE(line.size(), 70u) << line;
                }
            }
        }
    }
}

// Follows a rule and a grid through three steps: read from RLE, written to RLE and read again,
// then written as a world file and read again. The steps differ in what they keep, so each has its
// own expectation.
TEST(PatternFormat, RulesAndGridsAreReadAndWrittenBackInRleAndWorldFiles) {
    // A null and a text are different claims: null means that the pattern must report no rule or
    // no grid at all, not that it reports the default. "B3/S23" in the second case therefore
    // expects hasRule() to be true.
    struct RuleCase {
        const char* text;
        const char* rule; // as written, or null where the file names none
        const char* grid; // "T30,20" / "P30,20", or null for none
    } const cases[] = {
        {"x = 3, y = 3\nbo$2bo$3o!", nullptr, nullptr},
        {"x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!", "B3/S23", nullptr},
        {"x = 3, y = 3, rule = b36/s23\nbo$2bo$3o!", "B36/S23", nullptr},
        {"x = 3, y = 3, rule = 23/36\nbo$2bo$3o!", "B36/S23", nullptr},
        {"x = 3, y = 3, rule = S23 / B36\nbo$2bo$3o!", "B36/S23", nullptr},
        {"#r B2/S\nx = 3, y = 3\nbo$2bo$3o!", "B2/S", nullptr},
        {"x = 3, y = 3, rule = B3678/S34678:T30,20\nbo$2bo$3o!", "B3678/S34678", "T30,20"},
        {"x = 3, y = 3, rule = B3/S23:p3,3\nbo$2bo$3o!", "B3/S23", "P3,3"},
        {"x = 3, y = 3, rule = B0/S8:T25,40\nbo$2bo$3o!", "B0/S8", "T25,40"},
    };
    for (const RuleCase& ruleCase : cases) {
        SCOPED_TRACE(ruleCase.text);
        Pattern read;
        PatternError error;
        ASSERT_TRUE(readText(ruleCase.text, PATTERN_RLE, read, error)) << error.getMessage();
        // What a pattern says of its rule and grid, as the cases write it.
        const auto ruleOf = [](const Pattern& pattern) {
            // write() fills a buffer of the caller's, which has to be Rule::textSize long. It is
            // called even when the pattern names no rule; hasRule() alone decides whether its text
            // counts.
            char text[Rule::textSize];
            pattern.getRule().write(text);
            return pattern.hasRule() ? std::string(text) : std::string("none");
        };
        const auto gridOf = [](const Pattern& pattern) {
            // The inner choice needs its parentheses, since + binds tighter than ?:. A torus of 30
            // x 20 becomes "T30,20" and a bounded grid of 3 x 3 becomes "P3,3".
            return pattern.hasGrid() ? (pattern.getGridTopology() == TOPOLOGY_TORUS ? "T" : "P") +
                                           std::to_string(pattern.getGridSize().x) + "," +
                                           std::to_string(pattern.getGridSize().y)
                                     : std::string("none");
        };
        // Null is turned into "none" before the comparison, because a std::string must not be
        // compared with a null pointer.
        EXPECT_EQ(ruleOf(read), ruleCase.rule != nullptr ? ruleCase.rule : "none");
        EXPECT_EQ(gridOf(read), ruleCase.grid != nullptr ? ruleCase.grid : "none");

        std::ostringstream rle;
        writePattern(rle, PATTERN_RLE, read);
        // The writer names a rule even where the file had none, and then it is B3/S23. The line
        // end is part of the text searched for, so a grid written where none belongs would not
        // match: "rule = B3/S23\n" is not found in "rule = B3/S23:T30,20\n".
        const std::string header =
            std::string("rule = ") + (ruleCase.rule != nullptr ? ruleCase.rule : "B3/S23") +
            (ruleCase.grid != nullptr ? std::string(":") + ruleCase.grid : std::string()) + "\n";
        EXPECT_NE(rle.str().find(header), std::string::npos) << rle.str();
        Pattern again;
        ASSERT_TRUE(readText(rle.str(), PATTERN_RLE, again, error)) << error.getMessage();
        // Writing makes the default rule explicit: a pattern that reported "none" reports "B3/S23"
        // after the round trip. The grid has no such default and must stay as it was.
        EXPECT_EQ(ruleOf(again), ruleOf(read) == "none" ? "B3/S23" : ruleOf(read));
        EXPECT_EQ(gridOf(again), gridOf(read));

        // A world file keeps a rule or a torus in its rule line, and a world
        // of Conway's rule on a bounded grid as before.
        std::ostringstream sav;
        // The world is 30 x 40 on purpose, a size that no case names as its grid, so the checks
        // below can tell the world's size from the pattern's own grid.
        ASSERT_TRUE(writeSav(sav, read, Point(30, 40), Point(1, 1)));
        // True for Conway's rule unless the grid is a torus. "B3/S23:P3,3" is thus plain: its
        // bounded grid is not kept in the world file.
        const bool plain = read.getRule().isConway() &&
                           !(read.hasGrid() && read.getGridTopology() == TOPOLOGY_TORUS);
        // The size line is exactly six characters long, which is why the checks below look at
        // position 6 for what follows it.
        ASSERT_EQ(sav.str().substr(0, 6), "30,40\n");
        Pattern fromWorld;
        ASSERT_TRUE(readText(sav.str(), PATTERN_SAV, fromWorld, error)) << error.getMessage();
        EXPECT_EQ(picture(fromWorld), picture(read));
        if (plain) {
            // The pattern starts at 1, 1, so the world's first cell is dead. A '.' here means that
            // the cells follow the size at once, with no rule line between them.
            EXPECT_EQ(sav.str()[6], '.');
            EXPECT_FALSE(fromWorld.hasRule());
            EXPECT_FALSE(fromWorld.hasGrid());
        } else {
            EXPECT_EQ(ruleOf(fromWorld), ruleOf(read));
            const bool torus = read.hasGrid() && read.getGridTopology() == TOPOLOGY_TORUS;
            // The grid that comes back is the world, not the one in the RLE file:
            // "B3678/S34678:T30,20" returns as "T30,40", and "B36/S23", which names no grid, as
            // "P30,40".
            EXPECT_EQ(gridOf(fromWorld), std::string(torus ? "T" : "P") + "30,40");
            // For example "B36/S23 bounded\n" or "B3678/S34678 torus\n", directly after the size
            // line.
            const std::string line = ruleOf(read) + (torus ? " torus" : " bounded") + "\n";
            EXPECT_EQ(sav.str().substr(6, line.size()), line);
        }
    }
}

// Reads the file with the world's own >> instead of the pattern reader, which would drop the
// position that this test is about.
TEST(PatternFormat, AWorldFileHoldsThePatternWhereItWasPut) {
    Pattern glider3;
    PatternError error;
    ASSERT_TRUE(readText("x = 3, y = 3\nbo$2bo$3o!", PATTERN_RLE, glider3, error));
    std::ostringstream out;
    // The tightest fit: 23 + 3 = 26 columns and 27 + 3 = 30 rows, so the glider touches the far
    // corner. Taking one less would refuse it.
    ASSERT_TRUE(writeSav(out, glider3, Point(26, 30), Point(23, 27)));
    // Starts at a size unlike the file's, so the size check below shows that reading replaced it.
    World world(Point(2, 2));
    std::istringstream in(out.str());
    in >> world;
    ASSERT_FALSE(in.bad());
    EXPECT_EQ(world.getSize(), Point(26, 30));
    // writeSav() counts its corner from 0 and the world counts cells from 1, so the corner 23, 27
    // is expected at 24, 28.
    EXPECT_EQ(liveCells(world), pattern({".x.", "..x", "xxx"}, 24, 28));

    // In turn: 24 + 3 = 27 passes 26 columns; 28 + 3 = 31 passes 30 rows; 0xffffffff + 3 wraps to
    // 2 in 32 bits, so adding before comparing would let it through; and a world 24 wide is below
    // the least side of 25, though the glider would fit in it.
    const struct {
        Point world, at;
    } misfits[] = {
        {Point(26, 30), Point(24, 0)},
        {Point(26, 30), Point(0, 28)},
        {Point(26, 30), Point(0xffffffffu, 0)},
        {Point(24, 30), Point(0, 0)},
    };
    for (const auto& misfit : misfits) {
        std::ostringstream nothing;
        EXPECT_FALSE(writeSav(nothing, glider3, misfit.world, misfit.at));
        // The refusal has to come before the first byte is written, so a caller's stream is left
        // as it was.
        EXPECT_EQ(nothing.str(), "");
    }
}

// Compares whole messages, so any change to a reader's wording has to be made here as well. The
// line number is that of the line at fault, counting blank lines and comments; faults found across
// the whole input, such as overlapping blocks, name the source alone.
TEST(PatternFormat, BadInputGetsOneLineThatNamesTheFileAndWhatIsWrong) {
    struct BadCase {
        PatternFormat format;
        // Handed to readText() as the name of the input and expected at the start of the message.
        // No file of that name is opened for it, since the text comes from the case itself.
        const char* source;
        std::string text;
        std::string message;
        // Has no default here, so every case states it. The macrocell case with 275 leaves uses 8
        // x 8, because the number of nodes allowed depends on the limit.
        Point limit;
    };
    const Point world(300, 250);
    std::string cutWorld = worldText(25, 25);
    // Cutting ten characters takes live area cells and not just the last line end, while the size
    // line stays whole. The message can therefore still name the 25 x 25 cells it expected.
    cutWorld.resize(cutWorld.size() - 10);
    const BadCase cases[] = {
        // RLE
        {PATTERN_RLE, "a.rle", "", "a.rle: expected the header \"x = <width>, y = <height>\"",
         world},
        {PATTERN_RLE, "a.rle", "#N Only a name\n",
         "a.rle: expected the header \"x = <width>, y = <height>\"", world},
        {PATTERN_RLE, "a.rle", "#C no header\nbo$2bo$3o!\n",
         "a.rle, line 2: expected the header \"x = <width>, y = <height>\"", world},
        {PATTERN_RLE, "a.rle", "x = 3\nbo!",
         "a.rle, line 1: expected the header \"x = <width>, y = <height>\"", world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3, size = 4\nbo!",
         "a.rle, line 1: expected the header \"x = <width>, y = <height>\"", world},
        // Rules the game cannot run, and grids it cannot make or that
        // disagree with the pattern's size.
        {PATTERN_RLE, "a.rle", "x = 3, y = 3, rule = B36/S23H\nbo!",
         "a.rle, line 1: rule \"B36/S23H\": Hexagonal rules are not supported.", world},
        {PATTERN_RLE, "a.rle", "#C Generations\n#r 23/3/4\nx = 1, y = 1\no!",
         "a.rle, line 2: rule \"23/3/4\": Generations rules are not supported.", world},
        {PATTERN_RLE, "a.rle", "x = 1, y = 1, rule = B2a/S12\no!",
         "a.rle, line 1: rule \"B2a/S12\": Non-totalistic rules are not supported.", world},
        {PATTERN_RLE, "a.rle", "x = 1, y = 1, rule = R2,C0,M1,S2..3,B3..3,NM\no!",
         "a.rle, line 1: rule \"R2,C0,M1,S2..3,B3..3,NM\": Larger than Life rules are not "
         "supported.",
         world},
        {PATTERN_RLE, "a.rle", "x = 1, y = 1, rule = B33/S23\no!",
         "a.rle, line 1: rule \"B33/S23\": The rule names a neighbour count twice.", world},
        {PATTERN_RLE, "a.rle", "x = 1, y = 1, rule = B39/S23\no!",
         "a.rle, line 1: rule \"B39/S23\": The rule names a neighbour count above 8.", world},
        {PATTERN_RLE, "a.rle", "x = 1, y = 1, rule = \no!",
         "a.rle, line 1: rule \"\": The rule is empty.", world},
        {PATTERN_RLE, "a.rle", "x = 1, y = 1, rule = " + std::string(60, 'Z') + "\no!",
         "a.rle, line 1: rule \"" + std::string(44, 'Z') +
             "...\": The rule is not written as B3/S23 or 23/3.",
         world},
        {PATTERN_RLE, "a.rle", "x = 1, y = 1, rule = B3/S" + std::string(5000, '2') + "\no!",
         "a.rle, line 1: rule \"B3/S" + std::string(40, '2') + "...\": The rule is too long.",
         world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3, rule = B3/S23:K30,30\nbo!",
         "a.rle, line 1: grid of rule \"B3/S23:K30,30\" is not a torus (T<width>,<height>) or a "
         "bounded grid (P<width>,<height>)",
         world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3, rule = B3/S23:T30\nbo!",
         "a.rle, line 1: grid of rule \"B3/S23:T30\" is not a torus (T<width>,<height>) or a "
         "bounded grid (P<width>,<height>)",
         world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3, rule = B3/S23:T0,30\nbo!",
         "a.rle, line 1: grid of 0 x 30 cells: each side must be 1 to 65535", world},
        {PATTERN_RLE, "a.rle", "x = 40, y = 3, rule = B36/S23:P30,30\nbo!",
         "a.rle, line 1: pattern of 40 x 3 cells is larger than its grid of 30 x 30", world},
        {PATTERN_RLE, "a.rle", "#r B3/S23:T10,10\nx = 3, y = 12\nbo!",
         "a.rle, line 2: pattern of 3 x 12 cells is larger than its grid of 10 x 10", world},
        {PATTERN_RLE, "a.rle", "x = 1000000000, y = 1000000000\n",
         "a.rle, line 1: pattern of 1000000000 x 1000000000 cells is larger than 300 x 250", world},
        {PATTERN_RLE, "a.rle", "x = 301, y = 1\n",
         "a.rle, line 1: pattern of 301 x 1 cells is larger than 300 x 250", world},
        {PATTERN_RLE, "glider.rle", "x = 3, y = 3\nbo$\n99999999999999999999o!",
         "glider.rle, line 3: run count too large", world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3\n65536b!", "a.rle, line 2: run count too large",
         world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3\n0o!", "a.rle, line 2: run count 0", world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3\nbo$2bo$3q!", "a.rle, line 2: stray character 'q'",
         world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3\nbo$2bO$3o!", "a.rle, line 2: stray character 'O'",
         world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3\nbo$\n\x01", "a.rle, line 3: stray byte 0x01", world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3\nbo$\xe2\x80\x8b", "a.rle, line 2: stray byte 0xE2",
         world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3\nbo$2bo$3",
         "a.rle, line 2: the file ends inside a run", world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3\n299bo2o!",
         "a.rle, line 2: pattern is wider than 300 cells", world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3\n60000b60000bo!",
         "a.rle, line 2: pattern is wider than 300 cells", world},
        {PATTERN_RLE, "a.rle", "x = 3, y = 3\n249$o$o!",
         "a.rle, line 2: pattern is taller than 250 cells", world},
        // A line longer than any a pattern needs, or more comments, whatever
        // the memory: a file of NUL bytes, an endless comment, many lines.
        {PATTERN_RLE, "a.rle", std::string(patterntext::LineBuffer::MAX_BYTES + 1, '\0'),
         "a.rle, line 1: line longer than 65536 bytes", world},
        {PATTERN_RLE, "a.rle",
         "x = 1, y = 1\n#C " + std::string(patterntext::LineBuffer::MAX_BYTES, 'c'),
         "a.rle, line 2: line longer than 65536 bytes", world},
        {PATTERN_RLE, "a.rle", repeat("#C " + std::string(1000, 'c') + "\n", 66),
         "a.rle, line 66: name and comments longer than 65536 bytes in all", world},
        {PATTERN_CELLS, "a.cells", repeat("!" + std::string(30000, 'c') + "\n", 3),
         "a.cells, line 3: name and comments longer than 65536 bytes in all", world},
        {PATTERN_LIFE_106, "a.lif",
         "#Life 1.06\n" + repeat("#N " + std::string(20000, 'n') + "\n", 4),
         "a.lif, line 5: name and comments longer than 65536 bytes in all", world},
        {PATTERN_LIFE_106, "a.lif", std::string(patterntext::LineBuffer::MAX_BYTES + 1, '\0'),
         "a.lif, line 1: line longer than 65536 bytes", world},
        // Plaintext
        {PATTERN_CELLS, "a.cells", "..O\n.x.\n", "a.cells, line 2: stray character 'x'", world},
        {PATTERN_CELLS, "a.cells", "O O\n", "a.cells, line 1: stray character ' '", world},
        {PATTERN_CELLS, "a.cells", "O\r\n\xff\r\n", "a.cells, line 2: stray byte 0xFF", world},
        {PATTERN_CELLS, "a.cells", std::string(301, '.') + "\n",
         "a.cells, line 1: pattern is wider than 300 cells", world},
        {PATTERN_CELLS, "a.cells", "O\n" + repeat("\n", 249) + "O\n",
         "a.cells, line 251: pattern is taller than 250 cells", world},
        // Life 1.06
        {PATTERN_LIFE_106, "a.lif", "", "a.lif, line 1: expected \"#Life 1.06\" on the first line",
         world},
        {PATTERN_LIFE_106, "a.lif", "#Life 1.05\n0 0\n", "a.lif, line 2: stray character '0'",
         world},
        {PATTERN_LIFE_106, "a.lif", "0 0\n",
         "a.lif, line 1: expected \"#Life 1.06\" on the first line", world},
        {PATTERN_LIFE_106, "a.lif", "#Life 1.06\n0\n",
         "a.lif, line 2: expected a cell \"<x> <y>\", two whole numbers", world},
        {PATTERN_LIFE_106, "a.lif", "#Life 1.06\n0 0\n1 2 3\n",
         "a.lif, line 3: expected a cell \"<x> <y>\", two whole numbers", world},
        {PATTERN_LIFE_106, "a.lif", "#Life 1.06\n1.5 2\n",
         "a.lif, line 2: expected a cell \"<x> <y>\", two whole numbers", world},
        {PATTERN_LIFE_106, "a.lif", "#Life 1.06\n-2147483649 0\n",
         "a.lif, line 2: expected a cell \"<x> <y>\", two whole numbers", world},
        {PATTERN_LIFE_106, "a.lif", "#Life 1.06\n0 2147483648\n",
         "a.lif, line 2: expected a cell \"<x> <y>\", two whole numbers", world},
        {PATTERN_LIFE_106, "a.lif", "#Life 1.06\n0 0\n300 0\n",
         "a.lif, line 3: pattern is wider than 300 cells", world},
        {PATTERN_LIFE_106, "a.lif", "#Life 1.06\n0 0\n0 -250\n",
         "a.lif, line 3: pattern is taller than 250 cells", world},
        {PATTERN_LIFE_106, "a.lif", "#Life 1.06\n-2147483648 0\n2147483647 0\n",
         "a.lif, line 3: pattern is wider than 300 cells", world},
        // Life 1.05
        {PATTERN_LIFE_105, "a.lif", "#Life 1.06\n",
         "a.lif, line 1: expected \"#Life 1.05\" on the first line", world},
        {PATTERN_LIFE_105, "a.lif", "#Life 1.05\n#P 1\n*\n",
         "a.lif, line 2: expected a block \"#P <x> <y>\", two whole numbers", world},
        {PATTERN_LIFE_105, "a.lif", "#Life 1.05\n#P 0 0\n.O.\n",
         "a.lif, line 3: stray character 'O'", world},
        {PATTERN_LIFE_105, "a.lif", "#Life 1.05\n#R 23/36/3\n",
         "a.lif, line 2: rule \"23/36/3\": Generations rules are not supported.", world},
        {PATTERN_LIFE_105, "a.lif", "#Life 1.05\n#P 0 0\n.**\n#P 2 0\n*\n",
         "a.lif: blocks overlap: cell 2, 0 is given twice", world},
        {PATTERN_LIFE_106, "a.lif", "#Life 1.05\n#P 0 0\n" + repeat("*\n", 100) + "#P 0 99\n*\n",
         "a.lif: blocks overlap: cell 0, 99 is given twice", world},
        {PATTERN_LIFE_105, "a.lif", "#Life 1.05\n#P -2000000000 0\n*\n#P 2000000000 0\n*\n",
         "a.lif, line 5: pattern is wider than 300 cells", world},
        {PATTERN_LIFE_105, "a.lif", "#Life 1.05\n#P 0 -2000000000\n*\n#P 0 2000000000\n*\n",
         "a.lif, line 5: pattern is taller than 250 cells", world},
        {PATTERN_LIFE_105, "a.lif", "#Life 1.05\n#P 2147483647 0\n.*\n",
         "a.lif, line 3: cell beyond the 32-bit positions", world},
        // Macrocell
        {PATTERN_MACROCELL, "a.mc", "x = 1, y = 1\no!\n",
         "a.mc, line 1: expected \"[M2]\" on the first line", world},
        {PATTERN_MACROCELL, "a.mc", "[M2]\n#C nothing more\n", "a.mc: holds no node", world},
        {PATTERN_MACROCELL, "a.mc", "[M2]\n4 2 0 0 0\n*$\n",
         "a.mc, line 2: node 1 names node 2, which is not before it", world},
        {PATTERN_MACROCELL, "a.mc", "[M2]\n*$\n4 1 0 0 2\n",
         "a.mc, line 3: node 2 names node 2, which is not before it", world},
        {PATTERN_MACROCELL, "a.mc", "[M2]\n*$\n4 1 0 0 0\n5 1 0 0 0\n",
         "a.mc, line 4: node 3 of level 5 names node 1 of level 3, not 4", world},
        {PATTERN_MACROCELL, "a.mc", "[M2]\n64 0 0 0 0\n",
         "a.mc, line 2: node of level 64: levels go from 4 to 63", world},
        {PATTERN_MACROCELL, "a.mc", "[M2]\n3 0 0 0 0\n",
         "a.mc, line 2: node of level 3: levels go from 4 to 63", world},
        {PATTERN_MACROCELL, "a.mc", "[M2]\n4 1 0 0\n",
         "a.mc, line 2: expected a node: a leaf of '.', '*' and '$', or \"<level> <nw> <ne> <sw> "
         "<se>\"",
         world},
        {PATTERN_MACROCELL, "a.mc", "[M2]\n........*$\n",
         "a.mc, line 2: a leaf of more than 8 x 8 cells", world},
        {PATTERN_MACROCELL, "a.mc", "[M2]\n$$$$$$$$*$\n",
         "a.mc, line 2: a leaf of more than 8 x 8 cells", world},
        {PATTERN_MACROCELL, "a.mc", "[M2]\n.o$\n", "a.mc, line 2: stray character 'o'", world},
        {PATTERN_MACROCELL, "a.mc", "[M2]\n#R B36/S23H\n",
         "a.mc, line 2: rule \"B36/S23H\": Hexagonal rules are not supported.", world},
        // A claimed size beyond the world: cells at both ends of a node of
        // 1024 cells.
        {PATTERN_MACROCELL, "a.mc",
         "[M2]\n*$\n4 1 0 0 0\n5 2 0 0 0\n6 3 0 0 0\n7 4 0 0 0\n8 5 0 0 0\n9 6 0 0 0\n"
         "10 7 7 0 0\n",
         "a.mc, line 9: pattern is wider than 300 cells", world},
        {PATTERN_MACROCELL, "a.mc",
         "[M2]\n*$\n4 1 0 0 0\n5 2 0 0 0\n6 3 0 0 0\n7 4 0 0 0\n8 5 0 0 0\n9 6 0 0 0\n"
         "10 7 0 7 0\n",
         "a.mc, line 9: pattern is taller than 250 cells", world},
        {PATTERN_MACROCELL, "a.mc", "[M2]\n" + repeat("*$\n", 275),
         "a.mc, line 276: more nodes than a pattern of 8 x 8 cells needs (274)", Point(8, 8)},
        // The game's world files
        {PATTERN_SAV, "a.sav", "", "a.sav, line 1: expected the world's size \"<width>,<height>\"",
         world},
        {PATTERN_SAV, "a.sav", "glider\n",
         "a.sav, line 1: expected the world's size \"<width>,<height>\"", world},
        {PATTERN_SAV, "a.sav", "24,30\n",
         "a.sav, line 1: world of 24 x 30 cells is smaller than 25 x 25", world},
        {PATTERN_SAV, "a.sav", cutWorld,
         "a.sav: expected a world of 25 x 25 cells, '.' or 'x' each", world},
        {PATTERN_SAV, "a.sav", "4294967295,4294967295\n",
         "a.sav: expected a world of 4294967295 x 4294967295 cells, '.' or 'x' each", world},
        {PATTERN_SAV, "a.sav", worldText(30, 25, pattern({"x" + std::string(24, '.') + "x"}, 1, 1)),
         "a.sav: live area of 26 x 1 cells is larger than 20 x 20", Point(20, 20)},
    };
    for (const BadCase& c : cases) {
        // Some inputs are longer than 65536 bytes, so the trace shows the first 80 at most;
        // substr() takes a shorter text whole.
        SCOPED_TRACE(c.text.substr(0, 80));
        // A pattern read before: a failure must not leave any of it behind.
        Pattern pattern;
        PatternError error;
        // Fills the pattern with five cells, a size and a name, so that the checks for emptiness
        // at the end cannot pass just because nothing was ever stored.
        ASSERT_TRUE(readText("#N Old\nx = 3, y = 3\nbo$2bo$3o!", PATTERN_RLE, pattern, error));
        ::testing::internal::CaptureStderr();
        // The same pattern and error as above are passed in again, as a caller that reuses them
        // would do.
        EXPECT_FALSE(readText(c.text, c.format, pattern, error, c.limit, c.source));
        // Also ends the capture begun just before the read. A new capture cannot start while one
        // is running, so the two calls must stay paired in each turn of the loop.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "readers print nothing";
        EXPECT_EQ(error.getMessage(), c.message);
        // Cells, size and name must all be reset, even where the fault comes late in the input,
        // after good cells have been read.
        EXPECT_EQ(pattern.getPopulation(), 0u);
        EXPECT_EQ(pattern.getSize(), Point(0, 0));
        EXPECT_STREQ(pattern.getName(), "");
    }
}

// Works on names alone; no files are written for it. The extension chooses the reader before a
// byte is read, so ".lif" and ".life" share a value, and the first line settles which Life version
// it is.
TEST(PatternFormat, FormatsGoByExtensionInAnyCase) {
    // The last extension counts, so "a.rle.bak" is unknown, and it needs a name in front, so
    // ".rle" is too. A final ".gz" in any case is passed over and the extension before it decides:
    // "a.LIF.GZ" is Life, while "a.gz" has nothing left to go by.
    const std::pair<const char*, PatternFormat> names[] = {
        {"glider.rle", PATTERN_RLE},
        {"patterns/GUN.RLE", PATTERN_RLE},
        {"a.cells", PATTERN_CELLS},
        {"a.Cells", PATTERN_CELLS},
        {"a.lif", PATTERN_LIFE_106},
        {"a.LIFE", PATTERN_LIFE_106},
        {"saves/savegame1.sav", PATTERN_SAV},
        {"a.txt", PATTERN_UNKNOWN},
        {".rle", PATTERN_UNKNOWN},
        {"rle", PATTERN_UNKNOWN},
        {"a.rle.bak", PATTERN_UNKNOWN},
        {"a.mc", PATTERN_MACROCELL},
        {"a.MC", PATTERN_MACROCELL},
        {"a.rle.gz", PATTERN_RLE},
        {"a.LIF.GZ", PATTERN_LIFE_106},
        {"a.mc.gz", PATTERN_MACROCELL},
        {"a.gz", PATTERN_UNKNOWN},
        {".gz", PATTERN_UNKNOWN},
        {"a.txt.gz", PATTERN_UNKNOWN},
    };
    for (const auto& name : names) {
        EXPECT_EQ(patternFormatOf(name.first), name.second) << name.first;
    }
}
