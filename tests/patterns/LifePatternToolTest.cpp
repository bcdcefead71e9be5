// The life-pattern tool, run as a player runs it: its exit status, what it
// writes on standard output and error, and the files it makes.
#include "support/PatternChecks.h"
#include "support/ScratchFiles.h"
#include "support/WorldChecks.h"
#include "world/WorldFormat.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include <gtest/gtest.h>

using namespace lifetest;
namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Each test in a folder of its own, holding a glider and a few bad files.
class LifePatternTool : public ::testing::Test {
protected:
    void SetUp() override {
        write("glider.rle", "#N Glider\n#O Richard K. Guy\nx = 3, y = 3, rule = B3/S23\n"
                            "bo$2bo$3o!\n");
        write("highlife.rle", "x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!\n");
        write("wide.rle", "x = 40, y = 1\n40o!\n");
        write("plain.rle.gz", "x = 3, y = 3\nbo$2bo$3o!\n");
    }

    void write(const std::string& name, const std::string& text) { writeFile(folder / name, text); }

    // Runs the tool in the test's folder with the arguments (quoted for the
    // shell), after the shell command `first` where one is given.
    Outcome run(const std::vector<std::string>& args, const std::string& first = "") {
        std::string command = "cd '" + folder.string() + "' && " +
                              (first.empty() ? "" : first + " && ") +
                              "'" LIFE_TEST_PATTERN_TOOL "'";
        for (const std::string& arg : args) {
            command += " '" + arg + "'";
        }
        command += " > out.txt 2> err.txt";
        const int result = std::system(command.c_str());
        return Outcome{WIFEXITED(result) ? WEXITSTATUS(result) : -1, fileText(folder / "out.txt"),
                       fileText(folder / "err.txt")};
    }

    TemporaryFolder scratch;
    const fs::path folder = scratch.path();
};

const std::string usage =
    "usage: life-pattern convert IN OUT [--size W,H] [--at X,Y] [--life-1.05] | life-pattern info "
    "FILE\n";

} // namespace

TEST_F(LifePatternTool, InfoTellsNameSizeAndPopulation) {
    const Outcome result = run({"info", "glider.rle"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "name: Glider\nsize: 3 x 3\npopulation: 5\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(LifePatternTool, ConvertsThroughEveryFormatAndBack) {
    ASSERT_EQ(run({"convert", "glider.rle", "glider.cells"}).status, 0);
    ASSERT_EQ(run({"convert", "glider.cells", "glider.life"}).status, 0);
    ASSERT_EQ(run({"convert", "glider.life", "glider.LIF"}).status, 0);
    ASSERT_EQ(run({"convert", "glider.LIF", "again.rle"}).status, 0);
    EXPECT_EQ(fileText(folder / "glider.cells"),
              "!Name: Glider\n!Author: Richard K. Guy\n.O.\n..O\nOOO\n");
    EXPECT_EQ(fileText(folder / "again.rle"), fileText(folder / "glider.rle"));
}

// gzip-compressed files are read and written, Life 1.05 written on asking,
// and macrocell read.
TEST_F(LifePatternTool, ConvertsToAndFromTheOtherFormatsPlayersHave) {
    ASSERT_EQ(run({"convert", "glider.rle", "glider.rle.gz"}).status, 0);
    ASSERT_EQ(run({"convert", "glider.rle.gz", "glider.lif", "--life-1.05"}).status, 0);
    EXPECT_EQ(fileText(folder / "glider.lif"),
              "#Life 1.05\n#D Glider\n#D Richard K. Guy\n#N\n#P -1 -1\n.*\n..*\n***\n");
    ASSERT_EQ(run({"convert", "glider.lif", "glider.life.gz", "--life-1.05"}).status, 0);
    ASSERT_EQ(run({"convert", "glider.life.gz", "back.cells"}).status, 0);
    EXPECT_EQ(fileText(folder / "back.cells"), "!Glider\n!Richard K. Guy\n.O.\n..O\nOOO\n");
    const Outcome info = run({"info", "glider.rle.gz"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out, "name: Glider\nsize: 3 x 3\npopulation: 5\n");
    // The compressed file is gzip's own: its magic bytes, and it inflates
    // to the RLE.
    const std::string compressed = fileText(folder / "glider.rle.gz");
    ASSERT_GE(compressed.size(), 2u);
    EXPECT_EQ(compressed.substr(0, 2), "\x1f\x8b");

    write("glider.mc", "[M2] (hand-written)\n.*$..*$***$\n4 0 0 0 1\n");
    ASSERT_EQ(run({"convert", "glider.mc", "from-mc.rle"}).status, 0);
    EXPECT_EQ(fileText(folder / "from-mc.rle"), "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
}

TEST_F(LifePatternTool, AWorldFileHoldsThePatternCentredOrWhereAsked) {
    const struct {
        std::vector<std::string> options;
        Point size;
        CellSet cells; // 1-based
    } cases[] = {
        {{}, Point(300, 250), pattern({".x.", "..x", "xxx"}, 149, 124)},
        {{"--size", "30,40"}, Point(30, 40), pattern({".x.", "..x", "xxx"}, 14, 19)},
        {{"--at", "0,247", "--size", "25,250"},
         Point(25, 250),
         pattern({".x.", "..x", "xxx"}, 1, 248)},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"convert", "glider.rle", "world.sav"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome result = run(args);
        ASSERT_EQ(result.status, 0) << result.err;
        World world(Point(2, 2));
        std::ifstream in(folder / "world.sav");
        in >> world;
        ASSERT_FALSE(in.bad());
        EXPECT_EQ(world.getSize(), c.size);
        EXPECT_EQ(liveCells(world), c.cells);
    }
    const Outcome back = run({"convert", "world.sav", "back.cells"});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(fileText(folder / "back.cells"), ".O.\n..O\nOOO\n");
}

TEST_F(LifePatternTool, ABadFileGivesStatusOneAndItsLine) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"info", "missing.rle"}, "life-pattern: missing.rle: could not be opened for reading\n"},
        {{"info", "highlife.rle"},
         "life-pattern: highlife.rle, line 1: rule \"B36/S23\" is not Conway's Life (B3/S23)\n"},
        {{"convert", "wide.rle", "out.sav", "--size", "30,30"},
         "life-pattern: wide.rle, line 1: pattern of 40 x 1 cells is larger than 30 x 30\n"},
        {{"convert", "glider.rle", "out.sav", "--size", "25,25", "--at", "23,0"},
         "life-pattern: a pattern of 3 x 3 cells at 23,0 does not fit a 25 x 25 world\n"},
        {{"convert", "glider.rle", "no-folder/out.rle"},
         "life-pattern: no-folder/out.rle: could not be opened for writing\n"},
        // An extension that names no format is the file's fault, not the
        // command line's.
        {{"info", "glider.txt"},
         "life-pattern: glider.txt: not a pattern file (.rle, .cells, .lif, .life, .mc or .sav, "
         "each also .gz)\n"},
        {{"convert", "glider.rle", "out.png"},
         "life-pattern: out.png: not a pattern file to write (.rle, .cells, .lif, .life or .sav, "
         "each also .gz)\n"},
        {{"convert", "glider.rle", "out.mc"},
         "life-pattern: out.mc: macrocell is read, not written\n"},
        {{"info", "plain.rle.gz"}, "life-pattern: plain.rle.gz: damaged, or not gzip data\n"},
        // A name's bytes that would act on the terminal show escaped.
        {{"info", "\x1b]0;Owned\x07\x1b[2J.rle"},
         "life-pattern: \\x1B]0;Owned\\x07\\x1B[2J.rle: could not be opened for reading\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const Outcome result = run(c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
    EXPECT_FALSE(fs::exists(folder / "out.sav"));
    EXPECT_FALSE(fs::exists(folder / "out.png"));
    EXPECT_FALSE(fs::exists(folder / "out.mc"));
}

TEST_F(LifePatternTool, BadUsageGivesStatusTwoAndTheUsage) {
    const struct {
        std::vector<std::string> args;
        std::string why;
    } cases[] = {
        {{}, "no command"},
        {{"draw"}, "unknown command 'draw'"},
        {{"info"}, "info takes one file"},
        {{"info", "glider.rle", "more.rle"}, "info takes one file"},
        {{"convert", "glider.rle"}, "convert takes two files, IN and OUT"},
        {{"convert", "glider.rle", "out.rle", "--life-1.05"},
         "--life-1.05 is for a .lif or .life output only"},
        {{"convert", "glider.rle", "out.rle", "--size", "30,30"},
         "--size and --at are for a .sav output only"},
        {{"convert", "glider.rle", "out.sav", "--size"}, "--size needs a value"},
        {{"convert", "glider.rle", "out.sav", "--at", "3"},
         "--at takes two whole numbers as N,M, not '3'"},
        {{"convert", "glider.rle", "out.sav", "--at", "-1,2"},
         "--at takes two whole numbers as N,M, not '-1,2'"},
        {{"convert", "glider.rle", "out.sav", "--size", "24,30"},
         "--size must lie between 25,25 and 4096,4096"},
        {{"convert", "glider.rle", "out.sav", "--size", "4097,30"},
         "--size must lie between 25,25 and 4096,4096"},
        {{"convert", "glider.rle", "out.sav", "--wrap"}, "unknown option '--wrap'"},
    };
    for (const auto& c : cases) {
        const Outcome result = run(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "life-pattern: " + c.why + "\n" + usage);
        EXPECT_EQ(result.out, "");
    }
    EXPECT_FALSE(fs::exists(folder / "out.sav"));
    EXPECT_FALSE(fs::exists(folder / "out.rle"));
}

// Under a file-size limit (`ulimit -f`) the tool says the file could not be
// written, with status 1, and leaves no file. The limit's signal once ended
// it without a word, a temporary file left behind.
TEST_F(LifePatternTool, AFileSizeLimitFailsTheConvertWithItsLine) {
    std::string big = "x = 200, y = 200\n";
    for (int row = 0; row < 200; ++row) {
        big += "200o$";
    }
    write("big.rle", big + "!\n");
    const Outcome result = run({"convert", "big.rle", "big.cells"}, "ulimit -f 8");
    EXPECT_EQ(result.status, 1) << "not ended by itself";
    EXPECT_EQ(result.err, "life-pattern: big.cells: could not be written: disk full\n");
    EXPECT_EQ(result.out, "");
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find("big.cells"), std::string::npos)
            << entry.path();
    }
}

// The output is replaced through a temporary file of the tool's own, made
// afresh: a link where the tool's fixed temporary file "<OUT>.new" once went
// was followed, the file it led to overwritten and OUT made a link to it.
TEST_F(LifePatternTool, ALinkWhereTheTemporaryFileOnceWentIsNeverFollowed) {
    write("victim", "the player's other file");
    fs::create_symlink("victim", folder / "out.rle.new");
    const Outcome result = run({"convert", "glider.rle", "out.rle"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(fileText(folder / "victim"), "the player's other file");
    EXPECT_FALSE(fs::is_symlink(folder / "out.rle"));
    EXPECT_EQ(fileText(folder / "out.rle"), fileText(folder / "glider.rle"));
    EXPECT_TRUE(fs::is_symlink(folder / "out.rle.new"));
}

// Two converts to one output at the same moment leave it holding one of the
// two worlds, whole. Through one fixed temporary file they once left the
// loser's world or a mixture of both.
TEST_F(LifePatternTool, TwoConvertsToOneOutputLeaveOneWholeFile) {
    write("block.rle", "x = 2, y = 2\n2o$2o!\n");
    ASSERT_EQ(run({"convert", "glider.rle", "glider.sav"}).status, 0);
    ASSERT_EQ(run({"convert", "block.rle", "block.sav"}).status, 0);
    const std::string worlds[2] = {fileText(folder / "glider.sav"), fileText(folder / "block.sav")};
    ASSERT_NE(worlds[0], worlds[1]);
    const std::string tool = "'" LIFE_TEST_PATTERN_TOOL "'";
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const std::string both = "cd '" + folder.string() + "' && { " + tool +
                                 " convert glider.rle out.sav & a=$!; " + tool +
                                 " convert block.rle out.sav & b=$!; wait $a && wait $b; }";
        ASSERT_EQ(std::system(both.c_str()), 0) << "a convert failed";
        const std::string out = fileText(folder / "out.sav");
        EXPECT_TRUE(out == worlds[0] || out == worlds[1])
            << "an output of " << out.size() << " bytes is neither world";
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find("out.sav."), std::string::npos)
            << entry.path();
    }
}
