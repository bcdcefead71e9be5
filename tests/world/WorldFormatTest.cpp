// The world's text format: the writer, the reader, and every way a read fails.
#include "world/WorldFormat.h"

#include "support/RandomSoup.h"
#include "support/WorldChecks.h"

#include <cstdlib>

using namespace lifetest;

namespace {

const char* const glider[] = {".x.", "..x", "xxx"};
const std::vector<std::string> gliderRows(glider, glider + 3);

std::string written(const World& world) {
    std::ostringstream out;
    out << world;
    return out.str();
}

// Reads `text` into `world`; returns whether the read succeeded (stream not bad).
bool readInto(World& world, const std::string& text, std::string* diagnostics = 0) {
    std::istringstream in(text);
    ::testing::internal::CaptureStderr();
    in >> world;
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (diagnostics != 0) {
        *diagnostics = err;
    }
    return !in.bad();
}

// Everything a failed read may or may not change, captured before it.
struct Snapshot {
    explicit Snapshot(const World& world)
        : size(world.getSize()), cells(liveCells(world)), population(world.getPopulation()),
          box(boxOf(world)) {}
    Point size;
    CellSet cells;
    uint32_t population;
    Box box;
};

} // namespace

TEST(WorldFormat, WritesTheSmallestGliderFileByteForByte) {
    World world(Point(25, 25));
    setAlive(world, pattern(gliderRows));
    std::string expected = "25,25\n.x.......................\n..x......................\n"
                           "xxx......................\n";
    for (int row = 4; row <= 25; ++row) {
        expected += std::string(25, '.') + "\n";
    }
    EXPECT_EQ(656u, expected.size());
    EXPECT_EQ(expected, written(world));

    World reread(Point(300, 250));
    ASSERT_TRUE(readInto(reread, expected));
    EXPECT_EQ(Point(25, 25), reread.getSize());
    EXPECT_EQ(5u, reread.getPopulation());
    const Box box = {1, 1, 12, 12};
    EXPECT_EQ(box, boxOf(reread));
    EXPECT_TRUE(worldInvariantsHold(reread));
}

TEST(WorldFormat, FullSizeWorldIsHeaderPlusRowsOfWidthAndNewline) {
    World world(Point(300, 250));
    world.fillRandom(3);
    EXPECT_EQ(8u + 250u * 301u, written(world).size());
}

TEST(WorldFormat, RoundTripReproducesEveryCellAndRecomputesTheBox) {
    std::mt19937 random(11);
    World source(Point(300, 250));
    setAlive(source, soup(random, 20, 1, 1, 300, 250));
    const std::string text = written(source);

    // Into a world of the same size that held something else before...
    World same(Point(300, 250));
    setAlive(same, soup(random, 50, 1, 1, 300, 250));
    ASSERT_TRUE(readInto(same, text));
    EXPECT_EQ(liveCells(source), liveCells(same));
    EXPECT_EQ(source.getPopulation(), same.getPopulation());
    EXPECT_TRUE(worldInvariantsHold(same));
    const Box afterRead = boxOf(same);
    same.recomputeBounds();
    EXPECT_EQ(boxOf(same), afterRead);

    // ...and into one of another size, which takes the file's size.
    World other(Point(40, 30));
    setAlive(other, pattern(gliderRows, 5, 5));
    ASSERT_TRUE(readInto(other, text));
    EXPECT_EQ(Point(300, 250), other.getSize());
    EXPECT_EQ(Point(150, 125), other.getCenter());
    EXPECT_EQ(liveCells(source), liveCells(other));
    EXPECT_TRUE(worldInvariantsHold(other));
    EXPECT_EQ(text, written(other));
}

TEST(WorldFormat, ReaderAcceptsAnyWhitespaceLayout) {
    const CellSet cells = pattern(gliderRows, 23, 1);
    const std::string canonical = worldText(25, 25, cells);
    const std::string body = canonical.substr(canonical.find('\n') + 1);
    std::string oneLine, crlf, ragged;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\n') {
            oneLine += body[i];
            ragged += body[i];
            if (oneLine.size() % 7 == 0) {
                ragged += "\n\t";
            }
        }
        crlf += body[i] == '\n' ? std::string("\r\n") : std::string(1, body[i]);
    }
    const std::string layouts[] = {
        canonical,
        "  25 , 25\n" + body,
        "\n25,\n25 " + oneLine,
        "25,25\r\n" + crlf,
        "25,25\n" + ragged,
        canonical.substr(0, canonical.size() - 1), // last row without its newline
        canonical + " \n\v\f\t\r\n",
    };
    for (size_t i = 0; i < sizeof layouts / sizeof layouts[0]; ++i) {
        SCOPED_TRACE(i);
        for (int other = 0; other < 2; ++other) {
            World world(other ? Point(40, 40) : Point(25, 25));
            std::string err;
            ASSERT_TRUE(readInto(world, layouts[i], &err));
            EXPECT_EQ("", err);
            EXPECT_EQ(cells, liveCells(world));
            EXPECT_EQ(5u, world.getPopulation());
            EXPECT_TRUE(worldInvariantsHold(world));
        }
    }
}

// One row per way a read can fail. Each input is read into a world of the
// header's size and into one of another size, both holding a glider first: a
// failed read leaves either exactly as it was, its box included.
TEST(WorldFormat, FailedReadLeavesTheWorldUntouched) {
    const std::string full = worldText(30, 30, pattern(gliderRows, 3, 3));
    const std::string body = full.substr(full.find('\n') + 1);
    const std::string tooSmallMessage =
        "ERROR (World, Line 210): Please choose a fieldsize bigger than 25x25.\n";
    struct Case {
        const char* name;
        std::string input;
        Point headerSize;
        std::string message;
    } const cases[] = {
        {"empty stream", "", Point(30, 30), ""},
        {"only whitespace", " \n ", Point(30, 30), ""},
        {"semicolon for comma", "30;30\n" + body, Point(30, 30), ""},
        {"letter for first number", "a,30\n" + body, Point(30, 30), ""},
        {"end after comma", "30,", Point(30, 30), ""},
        {"letter for second number", "30,b\n" + body, Point(30, 30), ""},
        {"too narrow", worldText(24, 30), Point(24, 30), tooSmallMessage},
        {"too low", worldText(30, 24), Point(30, 24), tooSmallMessage},
        {"unknown cell character", "30,30\no" + body.substr(1), Point(30, 30), ""},
        {"capital X", "30,30\n" + body.substr(0, 40) + "X" + body.substr(41), Point(30, 30), ""},
        {"one cell too few", "30,30\n" + body.substr(0, body.size() - 2) + "\n", Point(30, 30), ""},
        {"cut short in the last row", full.substr(0, full.size() - 10), Point(30, 30), ""},
        {"header only", "30,30\n", Point(30, 30), ""},
        {"one x too many", full + "x", Point(30, 30), ""},
        {"text after the cells", full + "\n# saved\n", Point(30, 30), ""},
        // The rule line of a world that is not Conway's on a bounded grid.
        {"rule line cut short", "30,30\nB36/S23 tor", Point(30, 30), ""},
        {"rule line without its end", "30,30\nB36/S23 torus", Point(30, 30), ""},
        {"rule line without topology", "30,30\nB36/S23\n" + body, Point(30, 30), ""},
        {"unknown topology", "30,30\nB36/S23 klein\n" + body, Point(30, 30), ""},
        {"topology and more", "30,30\nB36/S23 torus x\n" + body, Point(30, 30), ""},
        {"two spaces", "30,30\nB36/S23  torus\n" + body, Point(30, 30), ""},
        {"broken rule", "30,30\nB3/S2a torus\n" + body, Point(30, 30), ""},
        {"repeated digit", "30,30\nB33/S23 torus\n" + body, Point(30, 30), ""},
        {"digit above 8", "30,30\nB39/S23 bounded\n" + body, Point(30, 30), ""},
        {"rule line of thousands", "30,30\nB3/S" + std::string(5000, '2') + " torus\n" + body,
         Point(30, 30), ""},
        {"two rule lines", "30,30\nB36/S23 torus\nB3/S23 torus\n" + body, Point(30, 30), ""},
        {"good rule line, cells cut short", "30,30\nB36/S23 torus\n" + body.substr(0, 100),
         Point(30, 30), ""},
    };
    for (const Case& c : cases) {
        for (int other = 0; other < 2; ++other) {
            SCOPED_TRACE(::testing::Message()
                         << c.name << (other ? ", other size" : ", same size"));
            World world(other ? Point(c.headerSize.x + 7, c.headerSize.y + 3) : c.headerSize);
            setAlive(world, pattern(gliderRows, 10, 10));
            world.toggleCell(2, 2); // grows the box; killed again so that a
            world.toggleCell(2, 2); // recomputation would shrink it back
            world.setRule(Rule::namedAt(1));
            world.setTopology(TOPOLOGY_TORUS);
            const Snapshot before(world);

            std::string err;
            EXPECT_FALSE(readInto(world, c.input, &err));
            EXPECT_EQ(c.message, err);
            EXPECT_TRUE(worldInvariantsHold(world));
            EXPECT_EQ(before.size, world.getSize());
            EXPECT_EQ(before.cells, liveCells(world));
            EXPECT_EQ(before.population, world.getPopulation());
            EXPECT_EQ(before.box, boxOf(world));
            EXPECT_EQ(Rule::namedAt(1), world.getRule());
            EXPECT_EQ(TOPOLOGY_TORUS, world.getTopology());
        }
    }
}

TEST(WorldFormat, ARuleOrATorusTakesOneLineAfterTheSize) {
    struct Case {
        const char* rule;
        Topology topology;
        const char* line; // the line after the size, or "" for none
    } const cases[] = {
        {"B3/S23", TOPOLOGY_BOUNDED, ""},
        {"B3/S23", TOPOLOGY_TORUS, "B3/S23 torus\n"},
        {"B36/S23", TOPOLOGY_BOUNDED, "B36/S23 bounded\n"},
        {"B36/S23", TOPOLOGY_TORUS, "B36/S23 torus\n"},
        {"B2/S", TOPOLOGY_TORUS, "B2/S torus\n"},
        {"B012345678/S012345678", TOPOLOGY_BOUNDED, "B012345678/S012345678 bounded\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        World world(Point(26, 27));
        Rule rule;
        ASSERT_EQ(Rule::RULE_OK, Rule::parse(c.rule, rule));
        world.setRule(rule);
        world.setTopology(c.topology);
        setAlive(world, pattern(gliderRows, 24, 1));
        const std::string text = written(world);
        const std::string plain = worldText(26, 27, pattern(gliderRows, 24, 1));
        EXPECT_EQ(text, "26,27\n" + std::string(c.line) + plain.substr(6));

        World read(Point(30, 30));
        ASSERT_TRUE(readInto(read, text));
        EXPECT_EQ(rule, read.getRule());
        EXPECT_EQ(c.topology, read.getTopology());
        EXPECT_EQ(liveCells(world), liveCells(read));
        // A file without the line is Conway's on a bounded grid, whatever
        // the world held before.
        ASSERT_TRUE(readInto(read, plain));
        EXPECT_TRUE(read.getRule().isConway());
        EXPECT_EQ(TOPOLOGY_BOUNDED, read.getTopology());
    }
    // Written by hand: S/B notation, CRLF line ends.
    World world(Point(30, 30));
    const std::string full = worldText(30, 30);
    ASSERT_TRUE(readInto(world, "30,30\r\n23/36 torus\r\n" + full.substr(6)));
    EXPECT_EQ(Rule::namedAt(1), world.getRule());
    EXPECT_EQ(TOPOLOGY_TORUS, world.getTopology());
}

// Headers no genuine file has: sizes whose buffer arithmetic overflows, that
// no memory can hold, or far larger than the input that follows. Each must
// fail at once and leave the world as it was.
TEST(WorldFormat, HostileHeadersFailWithoutTouchingTheWorld) {
    const char* const inputs[] = {
        "100000,100000\nxxx",
        "4294967295,4294967295\n...",
        "4294967294,25\n",
        "25,4294967294\n.x.",
        "2147483647,2147483647\n",
        "65536,65537\nx",
        "99999999999,25\n", // overflows the number itself
        "-1,25\n",
        "25,-30\n",
        "65536,65536\n", // 2^32 cells: the cell count no longer fits in 32 bits
    };
    for (size_t i = 0; i < sizeof inputs / sizeof inputs[0]; ++i) {
        SCOPED_TRACE(inputs[i]);
        World world(Point(40, 30));
        setAlive(world, pattern(gliderRows, 10, 10));
        const Snapshot before(world);
        std::string err;
        EXPECT_FALSE(readInto(world, inputs[i], &err));
        EXPECT_EQ("", err);
        EXPECT_EQ(before.size, world.getSize());
        EXPECT_EQ(before.cells, liveCells(world));
        EXPECT_EQ(before.box, boxOf(world));
        EXPECT_TRUE(worldInvariantsHold(world));
    }
}

// The size is plain unsigned decimal: a sign or any other character in either
// number makes the header unreadable, even where the stream's own number
// parsing would have taken it (a minus sign wraps around: "-4294966996" is 300).
TEST(WorldFormat, SignsInTheSizeHeaderAreUnreadable) {
    const std::string body300x250 = worldText(300, 250).substr(8);
    const std::string headers[] = {
        "-4294966996,-4294967046",
        "+300,+250",
        "+300,250",
        "300,+250",
        "300 ,- 250",
        " +300,250",
        "0x12c,250",
        "3 00,250",
    };
    for (const std::string& header : headers) {
        SCOPED_TRACE(header);
        World world(Point(40, 30));
        setAlive(world, pattern(gliderRows, 10, 10));
        const Snapshot before(world);
        std::string err;
        EXPECT_FALSE(readInto(world, header + "\n" + body300x250, &err));
        EXPECT_EQ("", err);
        EXPECT_EQ(before.size, world.getSize());
        EXPECT_EQ(before.cells, liveCells(world));
        EXPECT_EQ(before.box, boxOf(world));

        Point size(7, 9);
        std::istringstream in(header);
        in >> size;
        EXPECT_TRUE(in.bad() || in.fail());
        EXPECT_EQ(Point(7, 9), size);
    }
    World world(Point(40, 30));
    EXPECT_TRUE(readInto(world, " 300 ,\t250\n" + body300x250));
    EXPECT_EQ(Point(300, 250), world.getSize());
}

// The cell count W x H must fit in 32 bits, as the population and the view's
// count do; the largest such sizes stay addressable.
TEST(WorldFormat, CellCountsBeyondThirtyTwoBitsAreNotAddressable) {
    const struct {
        Point size;
        bool addressable;
    } cases[] = {
        {Point(65536, 65536), false},   {Point(2, 2147483648u), false},
        {Point(4294967293u, 2), false}, {Point(65535, 65537), true}, // 2^32 - 1 cells
        {Point(300, 250), true},
    };
    for (const auto& c : cases) {
        if (c.addressable && sizeof(size_t) < 8 && c.size.x > 1000) {
            continue; // on a 32-bit machine the buffers themselves do not fit
        }
        EXPECT_EQ(c.addressable, World::isAddressable(c.size)) << c.size;
    }
}

TEST(WorldFormat, LargeGenuineFileIsStillRead) {
    std::mt19937 random(5);
    const CellSet cells = soup(random, 10, 1, 1, 1500, 1200);
    World world(Point(300, 250));
    ASSERT_TRUE(readInto(world, worldText(1500, 1200, cells)));
    EXPECT_EQ(Point(1500, 1200), world.getSize());
    EXPECT_EQ(cells.size(), world.getPopulation());
    EXPECT_EQ(cells, liveCells(world));
}

TEST(WorldFormat, SizeHeaderRoundTripsAndChangesOnlyWhenWhole) {
    std::ostringstream out;
    out << Point(300, 250);
    EXPECT_EQ("300,250", out.str());

    Point point(1, 2);
    std::istringstream good(" 7 ,\n 9");
    good >> point;
    EXPECT_EQ(Point(7, 9), point);

    std::istringstream noSecond("7,");
    noSecond >> point;
    EXPECT_TRUE(noSecond.fail());
    EXPECT_FALSE(noSecond.bad());
    EXPECT_EQ(Point(7, 9), point);

    std::istringstream noComma("7 9");
    noComma >> point;
    EXPECT_TRUE(noComma.bad());
    EXPECT_EQ(Point(7, 9), point);

    EXPECT_TRUE(Point(1, 2) != Point(1, 3));
    EXPECT_TRUE(Point(0, 2) != Point(1, 2));
    EXPECT_FALSE(Point(4, 5) != Point(4, 5));
}
