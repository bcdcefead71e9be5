// Patterns on disk and in the world: reading a file by its extension, writing
// one whole or not at all, saving the world's live area under a new number,
// and placing a pattern into the world with what overhangs dropped.
#include "patterns/PatternFile.h"

#include "patterns/PatternWorld.h"
#include "support/PatternChecks.h"
#include "support/ScratchFiles.h"
#include "support/WorldChecks.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace lifetest;
namespace fs = std::filesystem;

namespace {

// A fresh, empty folder for each test.
class PatternFiles : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (folder / name).string(); }

    void write(const std::string& name, const std::string& text) const {
        writeFile(path(name), text);
    }

    std::string contents(const std::string& name) const { return fileText(path(name)); }

    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(folder)) {
            all.push_back(entry.path().filename().string());
        }
        std::sort(all.begin(), all.end());
        return all;
    }

    TemporaryFolder scratch;
    const fs::path folder = scratch.path();
};

} // namespace

TEST_F(PatternFiles, AFileIsReadInTheFormatItsExtensionNames) {
    write("GLIDER.CELLS", "!Name: Glider\n.O.\n..O\nOOO\n");
    Pattern pattern;
    PatternError error;
    ASSERT_TRUE(readPatternFile(path("GLIDER.CELLS").c_str(), Point(300, 250), pattern, error))
        << error.getMessage();
    EXPECT_STREQ(pattern.getName(), "Glider");
    EXPECT_EQ(picture(pattern), Picture({".O.", "..O", "OOO"}));
    // A world file is read twice over: its size first, then the world.
    write("world.Sav", worldText(40, 30, lifetest::pattern({"xx", ".x"}, 7, 9)));
    ASSERT_TRUE(readPatternFile(path("world.Sav").c_str(), Point(300, 250), pattern, error))
        << error.getMessage();
    EXPECT_EQ(picture(pattern), Picture({"OO", ".O"}));

    const struct {
        std::string name, message;
    } failures[] = {
        {"glider.txt",
         ": not a pattern file (.rle, .cells, .lif, .life, .mc or .sav, each also .gz)"},
        {"missing.rle", ": could not be opened for reading"},
        {"", ": could not be read"}, // a folder named like a pattern
    };
    write("glider.txt", "x = 3, y = 3\nbo$2bo$3o!");
    fs::create_directory(folder / "folder.rle");
    for (const auto& failure : failures) {
        const std::string name = failure.name.empty() ? path("folder.rle") : path(failure.name);
        EXPECT_FALSE(readPatternFile(name.c_str(), Point(300, 250), pattern, error));
        EXPECT_EQ(error.getMessage(), name + failure.message);
        EXPECT_EQ(pattern.getPopulation(), 0u);
    }
}

namespace {

std::string gzipped(const std::string& text) {
    std::string compressed;
    EXPECT_TRUE(gzipText(text, compressed));
    return compressed;
}

} // namespace

// Every format compressed with gzip reads as it does plain, its name (as a
// list of patterns reads it) too; a world file is read twice over even so.
TEST_F(PatternFiles, GzipCompressedFilesOfEveryFormatReadAsPlainOnes) {
    const Picture expected = {".O.", "..O", "OOO"};
    const struct {
        const char* file;
        std::string text;
        const char* name;
    } files[] = {
        {"glider.rle.gz", "#N Glider\nx = 3, y = 3\nbo$2bo$3o!\n", "Glider"},
        {"glider.CELLS.GZ", "!Name: Glider\n.O.\n..O\nOOO\n", "Glider"},
        {"glider.lif.gz", "#Life 1.06\n#N Glider\n1 0\n2 1\n0 2\n1 2\n2 2\n", "Glider"},
        {"glider.life.gz", "#Life 1.05\n#D Glider\n#N\n#P -1 -1\n.*\n..*\n***\n", ""},
        {"glider.mc.gz", "[M2]\n.*$..*$***$\n4 1 0 0 0\n", ""},
        {"glider.sav.gz", worldText(40, 30, lifetest::pattern({".x.", "..x", "xxx"}, 7, 9)), ""},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.file);
        write(file.file, gzipped(file.text));
        Pattern pattern;
        PatternError error;
        ASSERT_TRUE(readPatternFile(path(file.file).c_str(), Point(300, 250), pattern, error))
            << error.getMessage();
        EXPECT_EQ(picture(pattern), expected);
        char name[32];
        EXPECT_EQ(readPatternFileName(path(file.file).c_str(), 4096, name, sizeof name),
                  file.name[0] != '\0');
        EXPECT_STREQ(name, file.name);
    }
    // Members one after another read as one file, as gzip writes them.
    write("two.rle.gz", gzipped("x = 3, y = 3\nbo$2bo") + gzipped("$3o!\n"));
    Pattern pattern;
    PatternError error;
    ASSERT_TRUE(readPatternFile(path("two.rle.gz").c_str(), Point(300, 250), pattern, error))
        << error.getMessage();
    EXPECT_EQ(picture(pattern), expected);
}

// Compressed data that is damaged, cut short or expands beyond what the
// world could need is refused with its own line, the bomb as soon as its
// inflated bytes pass the cap: the file's size for the game, the limit's
// for life-pattern.
TEST_F(PatternFiles, BadGzipDataIsRefusedWithItsOwnLine) {
    const std::string glider = gzipped("x = 3, y = 3\nbo$2bo$3o!\n" + std::string(100, '\n'));
    std::string flipped = glider;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    std::string badSum = glider;
    badSum[badSum.size() - 6] = static_cast<char>(badSum[badSum.size() - 6] ^ 1);
    // Gigabytes of blank lines from a megabyte: a 16 MiB member, 64 times.
    const std::string member = gzipped(std::string(16 * 1024 * 1024, '\n'));
    std::string bomb;
    for (int i = 0; i < 64; ++i) {
        bomb += member;
    }
    const struct {
        const char* file;
        std::string bytes;
        size_t maxBytes;
        std::string message;
    } cases[] = {
        {"plain.rle.gz", "x = 3, y = 3\nbo$2bo$3o!\n", 0, "damaged, or not gzip data"},
        {"flipped.rle.gz", flipped, 0, "damaged, or not gzip data"},
        {"sum.rle.gz", badSum, 0, "damaged, or not gzip data"},
        {"empty.rle.gz", "", 0, "the gzip data ends early"},
        {"cut.rle.gz", glider.substr(0, glider.size() - 4), 0, "the gzip data ends early"},
        {"half.rle.gz", glider.substr(0, glider.size() / 2), 0, "the gzip data ends early"},
        {"bomb.rle.gz", bomb, 4 * 1024 * 1024, "expands to more than 4194304 bytes"},
        {"bomb.cells.gz", bomb, 0, "expands to more than 2248576 bytes"},
        {"garbage.rle.gz", glider + "garbage", 0, "damaged, or not gzip data"},
        // The reader's own fault, where the data is sound.
        {"stray.rle.gz", gzipped("x = 3, y = 3\nbo$2bo$3q!\n"), 0, ", line 2: stray character 'q'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, c.bytes);
        Pattern pattern;
        PatternError error;
        EXPECT_FALSE(
            readPatternFile(path(c.file).c_str(), Point(300, 250), pattern, error, c.maxBytes));
        EXPECT_EQ(error.getMessage(), path(c.file) + (c.message[0] == ',' ? "" : ": ") + c.message);
        EXPECT_EQ(pattern.getPopulation(), 0u);
        EXPECT_EQ(pattern.getSize(), Point(0, 0));
    }
}

// A pattern too wide or too tall for the limit that fits it turned a quarter
// is read turned clockwise, in every format; one that fits neither way, or is
// refused for another reason, keeps the first read's line.
TEST_F(PatternFiles, APatternThatFitsOnlyTurnedIsReadTurned) {
    const Point limit(30, 20);
    // 3 wide and 25 tall: a glider at the top, a cell at the bottom.
    std::string tallCells = ".O.\n..O\nOOO\n";
    for (int row = 3; row < 24; ++row) {
        tallCells += "...\n";
    }
    tallCells += "O..\n";
    const Picture turned = {"O" + std::string(21, '.') + "O..", std::string(22, '.') + "O.O",
                            std::string(22, '.') + "OO."};
    const struct {
        const char* file;
        std::string text;
        bool turns;
        std::string message; // after the path
    } cases[] = {
        {"tall.rle", "x = 3, y = 25\nbo$2bo$3o22$o!\n", true, ""},
        {"tall.cells", tallCells, true, ""},
        {"tall.lif", "#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n0 24\n", true, ""},
        {"tall.life", "#Life 1.05\n#P 0 0\n.*\n..*\n***\n#P 0 24\n*\n", true, ""},
        {"tall.mc", "[M2]\n.*$..*$***$\n*$\n4 1 0 0 0\n4 0 0 2 0\n5 3 0 4 0\n", true, ""},
        {"tall.rle.gz", gzipped("x = 3, y = 25\nbo$2bo$3o22$o!\n"), true, ""},
        {"wide.rle", "x = 25, y = 3\nbo$2bo$3o21bo!\n", false, ""},
        {"both.rle", "x = 25, y = 25\no!\n", false,
         ", line 1: pattern of 25 x 25 cells is larger than 30 x 20"},
        {"huge.rle", "x = 3, y = 31\no!\n", false,
         ", line 1: pattern of 3 x 31 cells is larger than 30 x 20"},
        {"other.rle", "x = 3, y = 25, rule = B36/S23H\no!\n", false,
         ", line 1: rule \"B36/S23H\": Hexagonal rules are not supported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, c.text);
        Pattern pattern;
        PatternError error;
        bool turnedToFit = !c.turns;
        const bool read =
            readPatternFileToFit(path(c.file).c_str(), limit, pattern, error, turnedToFit);
        if (!c.message.empty()) {
            EXPECT_FALSE(read);
            EXPECT_EQ(error.getMessage(), path(c.file) + c.message);
            EXPECT_EQ(pattern.getPopulation(), 0u);
            continue;
        }
        ASSERT_TRUE(read) << error.getMessage();
        EXPECT_FALSE(error.isSet());
        EXPECT_EQ(turnedToFit, c.turns);
        if (c.turns) {
            EXPECT_EQ(picture(pattern), turned);
        } else {
            EXPECT_EQ(pattern.getSize(), Point(25, 3));
        }
    }
}

TEST_F(PatternFiles, ReplacingAFileChangesItOnlyWhenTheNewOneIsComplete) {
    PatternError error;
    write("out.rle", "old");
    ASSERT_TRUE(replaceFile(path("out.rle").c_str(), "new contents\n", error));
    EXPECT_EQ(contents("out.rle"), "new contents\n");

    // The new file cannot take the place of a folder: the folder stays, and
    // no half-written file is left beside it.
    fs::create_directory(folder / "taken.rle");
    EXPECT_FALSE(replaceFile(path("taken.rle").c_str(), "x", error));
    EXPECT_EQ(error.getMessage(), path("taken.rle") + ": could not be opened for writing");
    EXPECT_TRUE(fs::is_directory(folder / "taken.rle"));

    EXPECT_FALSE(replaceFile(path("no-folder/out.rle").c_str(), "x", error));
    EXPECT_EQ(error.getMessage(), path("no-folder/out.rle") + ": could not be opened for writing");
    EXPECT_EQ(names(), std::vector<std::string>({"out.rle", "taken.rle"}));
}

TEST_F(PatternFiles, SavingTheLiveAreaWritesANewRleFileUnderTheNextNumber) {
    World world(Point(300, 250));
    setAlive(world, pattern({".x.", "..x", "xxx"}, 1, 1));
    setAlive(world, pattern({"x"}, 300, 250));
    write("pattern1.rle", "the player's own");

    std::string saved;
    PatternError error;
    ASSERT_EQ(saveLiveArea(world, folder.c_str(), saved, error), PATTERN_SAVED)
        << error.getMessage();
    EXPECT_EQ(saved, path("pattern2.rle"));
    EXPECT_EQ(contents("pattern1.rle"), "the player's own");

    Pattern pattern;
    ASSERT_TRUE(readPatternFile(saved.c_str(), Point(300, 250), pattern, error))
        << error.getMessage();
    EXPECT_STREQ(pattern.getName(), "Pattern 2");
    EXPECT_EQ(pattern.getSize(), Point(300, 250));
    EXPECT_EQ(pattern.getPopulation(), 6u);
    EXPECT_TRUE(pattern.isAlive(299, 249));
    EXPECT_TRUE(pattern.isAlive(1, 0));

    // The least number no name has: a link to nowhere and a folder count.
    fs::create_symlink("nowhere", folder / "pattern3.rle");
    fs::create_directory(folder / "pattern4.rle");
    ASSERT_EQ(saveLiveArea(world, folder.c_str(), saved, error), PATTERN_SAVED);
    EXPECT_EQ(saved, path("pattern5.rle"));
    EXPECT_EQ(names(), std::vector<std::string>({"pattern1.rle", "pattern2.rle", "pattern3.rle",
                                                 "pattern4.rle", "pattern5.rle"}));
}

TEST_F(PatternFiles, NothingIsSavedFromAnEmptyWorldOrIntoAMissingFolder) {
    World world(Point(30, 30));
    std::string saved;
    PatternError error;
    EXPECT_EQ(saveLiveArea(world, folder.c_str(), saved, error), PATTERN_EMPTY);
    EXPECT_EQ(error.getMessage(), folder.string() + ": no live cells to save");

    world.toggleCell(3, 4);
    const std::string missing = path("missing");
    EXPECT_EQ(saveLiveArea(world, missing.c_str(), saved, error), PATTERN_NOT_SAVED);
    EXPECT_EQ(error.getMessage(), missing + "/pattern1.rle: could not be opened for writing");
    EXPECT_TRUE(names().empty());
}

TEST(PatternFileNames, ATypedNameKeepsItsSafeCharactersForTheFileName) {
    const struct {
        const char* typed;
        const char* safe;
    } cases[] = {
        {"Gosper glider gun!", "Gosper_glider_gun"},
        {"  p46 (twin bees)\t", "p46_twin_bees"},
        {"R-pentomino_2", "R-pentomino_2"},
        {"../../etc/passwd", "etc_passwd"},
        {"caf\xc3\xa9 au lait", "caf_au_lait"},
        {"a\x01\x7f b", "a_b"},
        {"?*/ .", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(safeFileName(c.typed), c.safe) << c.typed;
    }
}

// A named save is "<safe>.rle", then "<safe>-2.rle" and on where that is
// taken by anything (a file, a link to nowhere), never replacing a file; its
// "#N" line is the name as typed, which the Patterns page shows.
TEST_F(PatternFiles, ANamedSaveTakesTheNameOrTheNextFreeNumberAfterIt) {
    Pattern glider;
    PatternError error;
    ASSERT_TRUE(readText("#C flies\nx = 3, y = 3\nbo$2bo$3o!", PATTERN_RLE, glider, error));
    write("Twin_bees.rle", "the player's own");
    fs::create_symlink("nowhere", folder / "Twin_bees-2.rle");

    std::string saved;
    const struct {
        const char* typed;
        const char* file;
        const char* name;
    } saves[] = {
        {" My glider\t", "My_glider.rle", "My glider"},
        {"My glider", "My_glider-2.rle", "My glider"},
        {"Twin bees", "Twin_bees-3.rle", "Twin bees"},
        {"My glider!", "My_glider-3.rle", "My glider!"},
    };
    for (const auto& s : saves) {
        SCOPED_TRACE(s.typed);
        ASSERT_EQ(savePatternUnderName(glider, s.typed, folder.c_str(), saved, error),
                  PATTERN_SAVED)
            << error.getMessage();
        EXPECT_EQ(saved, path(s.file));
        EXPECT_STREQ(glider.getName(), s.name);
        Pattern read;
        ASSERT_TRUE(readPatternFile(saved.c_str(), Point(300, 250), read, error))
            << error.getMessage();
        EXPECT_EQ(picture(read), picture(glider));
        EXPECT_EQ(comments(read), std::vector<std::string>{"D:flies"});
        char shown[64];
        ASSERT_TRUE(readPatternFileName(saved.c_str(), 4096, shown, sizeof shown));
        EXPECT_STREQ(shown, s.name);
    }
    EXPECT_EQ(contents("Twin_bees.rle"), "the player's own");
}

// A name that cannot name a file, or nothing to save, gets a clear line and
// writes nothing; the pattern keeps its name.
TEST_F(PatternFiles, ANameThatCannotNameAFileWritesNothing) {
    Pattern glider;
    PatternError error;
    ASSERT_TRUE(readText("#N Glider\nx = 3, y = 3\nbo$2bo$3o!", PATTERN_RLE, glider, error));
    Pattern empty;
    const std::string longest(maxNameLength, 'a');
    const struct {
        std::string typed;
        const Pattern& pattern;
        PatternSaving outcome;
        std::string message;
    } cases[] = {
        {"", glider, PATTERN_NAME_EMPTY, ": the pattern's name is empty"},
        {" \t ", glider, PATTERN_NAME_EMPTY, ": the pattern's name is empty"},
        {longest + "b", glider, PATTERN_NAME_TOO_LONG,
         ": the pattern's name is longer than 40 characters"},
        {"?!* ()", glider, PATTERN_NAME_UNSAFE,
         ": the pattern's name has no letter, digit, '-' or '_'"},
        {"Nothing", empty, PATTERN_EMPTY, ": no live cells to save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string saved;
        Pattern& pattern = const_cast<Pattern&>(c.pattern);
        EXPECT_EQ(savePatternUnderName(pattern, c.typed.c_str(), folder.c_str(), saved, error),
                  c.outcome);
        EXPECT_EQ(error.getMessage(), folder.string() + c.message);
    }
    EXPECT_STREQ(glider.getName(), "Glider");
    EXPECT_TRUE(names().empty());
    // The longest name allowed is written, with leading and trailing spaces.
    std::string saved;
    ASSERT_EQ(
        savePatternUnderName(glider, ("  " + longest + " ").c_str(), folder.c_str(), saved, error),
        PATTERN_SAVED)
        << error.getMessage();
    EXPECT_EQ(names(), std::vector<std::string>{longest + ".rle"});
}

TEST(PatternWorld, PlacingDropsExactlyTheCellsOutsideTheGrid) {
    Pattern glider;
    PatternError error;
    ASSERT_TRUE(readText("x = 3, y = 3\nbo$2bo$3o!", PATTERN_RLE, glider, error));
    const struct {
        Point at;
        uint32_t dropped;
        CellSet cells; // 1-based, as the world counts
    } cases[] = {
        {Point(0, 0), 0, pattern({".x.", "..x", "xxx"}, 1, 1)},
        {Point(27, 27), 0, pattern({".x.", "..x", "xxx"}, 28, 28)},
        {Point(28, 0), 2, pattern({".x", "..", "xx"}, 29, 1)}, // the right column hangs over
        {Point(0, 29), 4, pattern({".x."}, 1, 30)},            // the bottom rows hang over
        {Point(30, 0), 5, CellSet()},
        {Point(0xfffffffeu, 0xfffffffeu), 5, CellSet()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
        World world(Point(30, 30));
        EXPECT_EQ(placePattern(world, glider, c.at), c.dropped);
        EXPECT_EQ(liveCells(world), c.cells);
        EXPECT_TRUE(worldInvariantsHold(world));
    }
}

TEST(PatternWorld, ACornerBeforeTheGridDropsTheCellsOverTheLeftAndTopEdges) {
    Pattern glider;
    PatternError error;
    ASSERT_TRUE(readText("x = 3, y = 3\nbo$2bo$3o!", PATTERN_RLE, glider, error));
    const struct {
        int32_t left, top;
        uint32_t dropped;
        CellSet cells;
    } cases[] = {
        {0, 0, 0, pattern({".x.", "..x", "xxx"}, 1, 1)},
        {-1, 0, 1, pattern({"x.", ".x", "xx"}, 1, 1)}, // the left column hangs over
        {0, -2, 2, pattern({"xxx"}, 1, 1)},            // the top rows hang over
        {-2, -2, 4, pattern({"x"}, 1, 1)},
        {-3, 5, 5, CellSet()},
        {28, -1, 3, pattern({"xx"}, 29, 2)}, // over the top and the right edges
        {INT32_MIN, INT32_MIN, 5, CellSet()},
        {INT32_MAX, 0, 5, CellSet()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << "," << c.top);
        World world(Point(30, 30));
        EXPECT_EQ(placePattern(world, glider, c.left, c.top), c.dropped);
        EXPECT_EQ(liveCells(world), c.cells);
        EXPECT_TRUE(worldInvariantsHold(world));
    }
}

TEST(PatternWorld, OnATorusAPatternIsPlacedAroundTheEdgesAndAStampClearsAroundThem) {
    Pattern glider;
    PatternError error;
    ASSERT_TRUE(readText("x = 4, y = 3\nbo$2bo$3o!", PATTERN_RLE, glider, error));
    // 1-based cells of a 30 x 25 torus, worked out by hand.
    const struct {
        int32_t left, top;
        CellSet cells;
    } cases[] = {
        {0, 0, pattern({".x.", "..x", "xxx"}, 1, 1)},
        {28, 0, {{30, 1}, {1, 2}, {29, 3}, {30, 3}, {1, 3}}},            // over the right edge
        {-1, -2, {{1, 24}, {2, 25}, {30, 1}, {1, 1}, {2, 1}}},           // over the top and left
        {28, 23, {{30, 24}, {1, 25}, {29, 1}, {30, 1}, {1, 1}}},         // over the far corner
        {30 * 3 + 2, -25 * 2 + 1, pattern({".x.", "..x", "xxx"}, 3, 2)}, // laps away
        {INT32_MIN, 0, pattern({".x.", "..x", "xxx"}, 23, 1)},           // -2^31 = 22 mod 30
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << "," << c.top);
        World world(Point(30, 25));
        world.setTopology(TOPOLOGY_TORUS);
        EXPECT_EQ(placePattern(world, glider, c.left, c.top), 0u);
        EXPECT_EQ(liveCells(world), c.cells);
        EXPECT_TRUE(worldInvariantsHold(world));

        // A stamp over a full world leaves its 4 x 3 rectangle, around the
        // edges, as the glider's cells alone.
        World full(Point(30, 25));
        full.setTopology(TOPOLOGY_TORUS);
        for (uint32_t y = 1; y <= 25; ++y) {
            for (uint32_t x = 1; x <= 30; ++x) {
                full.setCell(x, y, true);
            }
        }
        placePattern(full, glider, c.left, c.top, PLACE_STAMP);
        EXPECT_EQ(full.getPopulation(), 30u * 25u - 12u + 5u);
        for (const Cell& cell : c.cells) {
            EXPECT_TRUE(full.isAlive(cell.first, cell.second));
        }
    }
}

// A pattern file is read only when it is a regular file of the size allowed:
// a FIFO or a device would hold the game, a huge file its memory and time.
TEST_F(PatternFiles, OnlyARegularFileWithinTheSizeAllowedIsRead) {
    write("glider.rle", "x = 3, y = 3\nbo$2bo$3o!\n");
    ASSERT_EQ(mkfifo(path("fifo.rle").c_str(), 0644), 0);
    fs::create_directory(path("folder.rle"));
    fs::create_symlink("/dev/zero", path("zero.rle"));
    write("big.rle", "x = 3, y = 3\nbo$2bo$3o!\n" + std::string(5000, '\n'));
    const struct {
        const char* name;
        size_t maxBytes;
        const char* message; // "" when it reads
    } cases[] = {
        {"glider.rle", 0, ""},
        {"glider.rle", 24, ""}, // exactly its size
        {"glider.rle", 23, ": is larger than 23 bytes"},
        {"big.rle", 0, ""},
        {"big.rle", 4096, ": is larger than 4096 bytes"},
        {"fifo.rle", 0, ": could not be read"},
        {"folder.rle", 0, ": could not be read"},
        {"zero.rle", 0, ": could not be read"}, // a link to a device
        {"missing.rle", 0, ": could not be opened for reading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        Pattern pattern;
        PatternError error;
        const bool read = readPatternFile(file.c_str(), Point(30, 30), pattern, error, c.maxBytes);
        EXPECT_EQ(read, c.message[0] == '\0') << error.getMessage();
        if (!read) {
            EXPECT_EQ(error.getMessage(), file + c.message);
        } else {
            EXPECT_EQ(pattern.getPopulation(), 5u);
        }
    }
}

TEST(PatternWorld, PlacingKeepsCellsThatLiveAlreadyAndTheLiveAreaFindsThemAll) {
    Pattern block;
    PatternError error;
    ASSERT_TRUE(readText("x = 2, y = 2\n2o$2o!", PATTERN_RLE, block, error));
    World world(Point(30, 25));
    setAlive(world, pattern({"x"}, 30, 1));
    setAlive(world, pattern({"x"}, 5, 5));
    EXPECT_EQ(placePattern(world, block, Point(3, 3)), 0u);
    CellSet expected = pattern({"xx", "xx"}, 4, 4);
    expected.insert(Cell(30, 1));
    EXPECT_EQ(liveCells(world), expected);

    Pattern live;
    ASSERT_TRUE(captureLiveArea(world, live));
    EXPECT_EQ(live.getSize(), Point(27, 5));
    EXPECT_EQ(live.getPopulation(), 5u);
    EXPECT_TRUE(live.isAlive(26, 0));
    EXPECT_TRUE(live.isAlive(0, 3));

    World empty(Point(30, 25));
    ASSERT_TRUE(captureLiveArea(empty, live));
    EXPECT_EQ(live.getSize(), Point(0, 0));
}

// An area is captured at its own size, dead margins and all, the part
// beyond the grid dead; a stamp clears what its rectangle covers inside the
// grid before its live cells go in, wherever it hangs over an edge.
TEST(PatternWorld, AnAreaIsCapturedWholeAndAStampClearsItsRectangle) {
    World world(Point(30, 25));
    const CellSet scattered = pattern({"x.x.xx", "xxx..x", ".x.x.x", "x.xxx."}, 1, 1);
    CellSet before = scattered;
    for (const Cell& cell : pattern({"xx.x", "x.xx", "xx.x"}, 26, 22)) {
        before.insert(cell);
    }
    setAlive(world, before);

    Pattern area;
    ASSERT_TRUE(captureArea(world, Point(1, 1), Point(4, 3), area));
    EXPECT_EQ(Picture({"OO..", "O.O.", ".OOO"}), picture(area));
    ASSERT_TRUE(captureArea(world, Point(27, 23), Point(6, 5), area));
    EXPECT_EQ(Point(6, 5), area.getSize());
    EXPECT_EQ(Picture({".O....", "......", "......", "......", "......"}), picture(area));

    Pattern glider;
    PatternError error;
    ASSERT_TRUE(readText("x = 4, y = 3\nbo$2bo$3o!", PATTERN_RLE, glider, error));
    const struct {
        int32_t left, top;
        uint32_t dropped;
    } cases[] = {{0, 0, 0}, {-2, -1, 3}, {28, 23, 4}, {-4, 0, 5}, {40, 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << "," << c.top);
        World stamped(Point(30, 25));
        setAlive(stamped, before);
        // By hand: the rectangle's cells inside the grid gone, then the
        // glider's live cells where they land.
        CellSet expected;
        for (const Cell& cell : before) {
            const int32_t x = static_cast<int32_t>(cell.first) - 1;
            const int32_t y = static_cast<int32_t>(cell.second) - 1;
            if (x < c.left || x >= c.left + 4 || y < c.top || y >= c.top + 3) {
                expected.insert(cell);
            }
        }
        for (uint32_t i = 0; i < glider.getPopulation(); ++i) {
            const int32_t x = c.left + static_cast<int32_t>(glider.getCell(i).x);
            const int32_t y = c.top + static_cast<int32_t>(glider.getCell(i).y);
            if (x >= 0 && x < 30 && y >= 0 && y < 25) {
                expected.insert(Cell(x + 1, y + 1));
            }
        }
        EXPECT_EQ(c.dropped, placePattern(stamped, glider, c.left, c.top, PLACE_STAMP));
        EXPECT_EQ(expected, liveCells(stamped));
        EXPECT_TRUE(worldInvariantsHold(stamped));
    }
}
