// The life-pattern tool, run as a player runs it: its exit status, what it
// writes on standard output and error, and the files it makes.
#include "support/PatternChecks.h"
#include "support/RandomSoup.h"
#include "support/ReferenceWorld.h"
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

// What one run left behind. The status is the exit code, or -1 where the shell did not exit
// normally; no test expects -1, so such a run fails its check.
struct Outcome {
    int status;
    std::string out, err;
};

// Each test in a folder of its own, holding a glider and a few bad files.
class LifePatternTool : public ::testing::Test {
protected:
    // The glider's comment and rule lines stand in the very form the tool writes, because other
    // tests compare converted files with this one byte for byte. Change its layout and those
    // comparisons fail though no cell differs.
    void SetUp() override {
        write("glider.rle", "#N Glider\n#O Richard K. Guy\nx = 3, y = 3, rule = B3/S23\n"
                            "bo$2bo$3o!\n");
        write("highlife.rle", "x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!\n");
        write("hexagonal.rle", "x = 3, y = 3, rule = B36/S23H\nbo$2bo$3o!\n");
        write("wide.rle", "x = 40, y = 1\n40o!\n");
        // Plain RLE text under a compressed name, so that reading it must end in the error for
        // damaged gzip data.
        write("plain.rle.gz", "x = 3, y = 3\nbo$2bo$3o!\n");
    }

    void write(const std::string& name, const std::string& text) { writeFile(folder / name, text); }

    // Runs the tool in the test's folder with the arguments (quoted for the
    // shell), after the shell command `first` where one is given.
    Outcome run(const std::vector<std::string>& args, const std::string& first = "") {
        // The parts are joined with &&, so the tool does not start if the folder change or the
        // command in `first` fails; that command's status comes back instead. Both run in the
        // tool's own shell, so a limit set by `first` holds for the tool too.
        std::string command = "cd '" + folder.string() + "' && " +
                              (first.empty() ? "" : first + " && ") +
                              "'" LIFE_TEST_PATTERN_TOOL "'";
        // Single quotes keep an empty argument as an argument of its own, which the case of the
        // empty rule needs, and keep the shell from reading special characters. An argument must
        // not hold a single quote itself, for that would end the quoting.
        for (const std::string& arg : args) {
            command += " '" + arg + "'";
        }
        // The redirections belong to the last command of the chain, the tool. Both files lie in
        // the test's folder and are overwritten by each run, so their text is read before the next
        // one starts.
        command += " > out.txt 2> err.txt";
        // std::system gives a wait status, not an exit code, so it has to be taken apart with the
        // macros from sys/wait.h before it is compared with 1 or 2.
        const int result = std::system(command.c_str());
        return Outcome{WIFEXITED(result) ? WEXITSTATUS(result) : -1, fileText(folder / "out.txt"),
                       fileText(folder / "err.txt")};
    }

    // Must stay declared before `folder`: members are initialised in order of declaration, and
    // `folder` takes its path from this one.
    TemporaryFolder scratch;
    const fs::path folder = scratch.path();
};

// Compared whole with what the tool writes on standard error, so each line break and space must
// match the tool's own text.
const std::string usage =
    "usage: life-pattern convert IN OUT [--size W,H] [--at X,Y] [--life-1.05] | life-pattern info "
    "FILE |\n"
    "       life-pattern run IN [OUT] --generations N [--rule R] [--torus] [--size W,H]\n";

} // namespace

TEST_F(LifePatternTool, InfoTellsNameSizeAndPopulation) {
    const Outcome result = run({"info", "glider.rle"});
    EXPECT_EQ(result.status, 0);
    // No rule line is expected although the file names B3/S23. The torus test further down expects
    // one for B36/S23.
    EXPECT_EQ(result.out, "name: Glider\nsize: 3 x 3\npopulation: 5\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(LifePatternTool, ConvertsThroughEveryFormatAndBack) {
    // Each convert reads what the one before it wrote, so a cell, name or author lost in any of
    // the formats shows in the last file. The upper-case extension checks that formats are
    // recognised whatever the case.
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
    // Name and author become plain description lines, and dead cells at the end of a row are
    // dropped: the glider's first row is written ".*". The block starts at -1 -1, which puts the
    // middle of the 3 x 3 pattern at the origin.
    EXPECT_EQ(fileText(folder / "glider.lif"),
              "#Life 1.05\n#D Glider\n#D Richard K. Guy\n#N\n#P -1 -1\n.*\n..*\n***\n");
    ASSERT_EQ(run({"convert", "glider.lif", "glider.life.gz", "--life-1.05"}).status, 0);
    ASSERT_EQ(run({"convert", "glider.life.gz", "back.cells"}).status, 0);
    // Compare the "!Name:" and "!Author:" lines of the direct conversion: Life 1.05 carried both
    // as mere descriptions, so here they come back as comments without their labels.
    EXPECT_EQ(fileText(folder / "back.cells"), "!Glider\n!Richard K. Guy\n.O.\n..O\nOOO\n");
    const Outcome info = run({"info", "glider.rle.gz"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out, "name: Glider\nsize: 3 x 3\npopulation: 5\n");
    // The compressed file is gzip's own: its magic bytes, and it inflates
    // to the RLE.
    const std::string compressed = fileText(folder / "glider.rle.gz");
    ASSERT_GE(compressed.size(), 2u);
    EXPECT_EQ(compressed.substr(0, 2), "\x1f\x8b");

    // The first node is an 8 x 8 leaf holding the glider. The second is of level 4, 16 x 16 cells,
    // with three empty quarters (0) and node 1 as its south-east one. The result must still be 3 x
    // 3, so the empty space around the cells has to be trimmed away.
    write("glider.mc", "[M2] (hand-written)\n.*$..*$***$\n4 0 0 0 1\n");
    ASSERT_EQ(run({"convert", "glider.mc", "from-mc.rle"}).status, 0);
    EXPECT_EQ(fileText(folder / "from-mc.rle"), "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
}

TEST_F(LifePatternTool, AWorldFileHoldsThePatternCentredOrWhereAsked) {
    // Expected cells count from 1, while --at counts from 0. Centred in 300 x 250, the glider has
    // (300 - 3) / 2 = 148 free columns and 123 free rows before it, so it starts at 149,124. With
    // --at 0,247 it starts at 1,248 and ends in row 250, the last one.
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
        // The starting size is none of the expected ones, so the size check passes only if reading
        // replaced it.
        World world(Point(2, 2));
        std::ifstream in(folder / "world.sav");
        in >> world;
        ASSERT_FALSE(in.bad());
        EXPECT_EQ(world.getSize(), c.size);
        EXPECT_EQ(liveCells(world), c.cells);
    }
    // world.sav is still the last case's, with the glider in a corner of a 25 x 250 world.
    // Converting back trims it to its 3 x 3 box, and no name or author comes along, as the file
    // starts straight with the cells.
    const Outcome back = run({"convert", "world.sav", "back.cells"});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(fileText(folder / "back.cells"), ".O.\n..O\nOOO\n");
}

TEST_F(LifePatternTool, ABadFileGivesStatusOneAndItsLine) {
    // Status 1 is for a command line that is well formed but whose files or pattern will not do.
    // At 23,0 the glider would need 26 columns of the 25. No glider.txt exists, yet the message is
    // about its extension, so the name has to be judged before the file is opened.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"info", "missing.rle"}, "life-pattern: missing.rle: could not be opened for reading\n"},
        {{"info", "hexagonal.rle"},
         "life-pattern: hexagonal.rle, line 1: rule \"B36/S23H\": Hexagonal rules are not "
         "supported.\n"},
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
        {{"run", "glider.rle", "out.png", "--generations", "5"},
         "life-pattern: out.png: not a pattern file to write (.rle, .cells, .lif, .life or .sav, "
         "each also .gz)\n"},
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
    // A refused convert or run must not leave an output behind, not even an empty one.
    EXPECT_FALSE(fs::exists(folder / "out.sav"));
    EXPECT_FALSE(fs::exists(folder / "out.png"));
    EXPECT_FALSE(fs::exists(folder / "out.mc"));
}

TEST_F(LifePatternTool, BadUsageGivesStatusTwoAndTheUsage) {
    // Status 2 is for the command line itself, and the usage follows the reason. The lower size
    // limit differs by command: 25,25 for a convert, 2,2 for a run. 4294967296 is one more than 32
    // bits can hold, so it has to be refused rather than wrap to 0.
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
        {{"run", "glider.rle"}, "run needs --generations N"},
        {{"run"}, "run takes IN and, if it is to be written, OUT"},
        {{"run", "a.rle", "b.rle", "c.rle", "--generations", "1"},
         "run takes IN and, if it is to be written, OUT"},
        {{"run", "glider.rle", "--generations"}, "--generations needs a value"},
        {{"run", "glider.rle", "--generations", "-1"},
         "--generations takes a whole number up to 4294967295, not '-1'"},
        {{"run", "glider.rle", "--generations", "4294967296"},
         "--generations takes a whole number up to 4294967295, not '4294967296'"},
        {{"run", "glider.rle", "--generations", "5", "--rule", "B3/S2a"},
         "--rule: Non-totalistic rules are not supported."},
        {{"run", "glider.rle", "--generations", "5", "--rule", ""}, "--rule: The rule is empty."},
        {{"run", "glider.rle", "--generations", "5", "--size", "1,30"},
         "--size must lie between 2,2 and 4096,4096"},
        {{"run", "glider.rle", "--generations", "5", "--size", "30,4097"},
         "--size must lie between 2,2 and 4096,4096"},
    };
    for (const auto& c : cases) {
        const Outcome result = run(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "life-pattern: " + c.why + "\n" + usage);
        EXPECT_EQ(result.out, "");
    }
    // The wrong option must be found before anything is written, although glider.rle itself could
    // be read and converted.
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
    // The test writes the input itself, outside the limit. The output needs 200 rows of 201 bytes,
    // 40,200 in all, well past 8 blocks whether the shell counts them as 512 or 1024 bytes.
    write("big.rle", big + "!\n");
    const Outcome result = run({"convert", "big.rle", "big.cells"}, "ulimit -f 8");
    EXPECT_EQ(result.status, 1) << "not ended by itself";
    EXPECT_EQ(result.err, "life-pattern: big.cells: could not be written: disk full\n");
    EXPECT_EQ(result.out, "");
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Searches for the output's name anywhere in each file name, so that a temporary file
        // named after the output is found as well as the output itself.
        EXPECT_EQ(entry.path().filename().string().find("big.cells"), std::string::npos)
            << entry.path();
    }
}

// The output is replaced through a temporary file of the tool's own, made
// afresh: a link where the tool's fixed temporary file "<OUT>.new" once went
// was followed, the file it led to overwritten and OUT made a link to it.
TEST_F(LifePatternTool, ALinkWhereTheTemporaryFileOnceWentIsNeverFollowed) {
    write("victim", "the player's other file");
    // The link's target is relative, so it leads to the victim file beside it in the test's
    // folder.
    fs::create_symlink("victim", folder / "out.rle.new");
    const Outcome result = run({"convert", "glider.rle", "out.rle"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(fileText(folder / "victim"), "the player's other file");
    EXPECT_FALSE(fs::is_symlink(folder / "out.rle"));
    EXPECT_EQ(fileText(folder / "out.rle"), fileText(folder / "glider.rle"));
    // The old link must be left as it was: neither followed, replaced nor removed.
    EXPECT_TRUE(fs::is_symlink(folder / "out.rle.new"));
}

// Two converts to one output at the same moment leave it holding one of the
// two worlds, whole. Through one fixed temporary file they once left the
// loser's world or a mixture of both.
TEST_F(LifePatternTool, TwoConvertsToOneOutputLeaveOneWholeFile) {
    write("block.rle", "x = 2, y = 2\n2o$2o!\n");
    // Each world is first made on its own, to have both whole files to compare with.
    ASSERT_EQ(run({"convert", "glider.rle", "glider.sav"}).status, 0);
    ASSERT_EQ(run({"convert", "block.rle", "block.sav"}).status, 0);
    const std::string worlds[2] = {fileText(folder / "glider.sav"), fileText(folder / "block.sav")};
    // Were the two files equal, the check below could not tell one from the other.
    ASSERT_NE(worlds[0], worlds[1]);
    const std::string tool = "'" LIFE_TEST_PATTERN_TOOL "'";
    // How far the two runs overlap differs from round to round, so one round alone would prove
    // little.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Both tools start in the background and their process numbers are kept. Waiting for each
        // by number brings back its own exit status, so the chain fails if either convert did, and
        // out.sav is read after both have ended.
        const std::string both = "cd '" + folder.string() + "' && { " + tool +
                                 " convert glider.rle out.sav & a=$!; " + tool +
                                 " convert block.rle out.sav & b=$!; wait $a && wait $b; }";
        ASSERT_EQ(std::system(both.c_str()), 0) << "a convert failed";
        const std::string out = fileText(folder / "out.sav");
        EXPECT_TRUE(out == worlds[0] || out == worlds[1])
            << "an output of " << out.size() << " bytes is neither world";
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The dot at the end of the searched name lets out.sav itself pass and catches names that
        // go on after it.
        EXPECT_EQ(entry.path().filename().string().find("out.sav."), std::string::npos)
            << entry.path();
    }
}

TEST_F(LifePatternTool, AConvertKeepsTheRuleAndTheGrid) {
    write("torus.rle", "x = 3, y = 3, rule = B36/S23:T40,30\nbo$2bo$3o!\n");
    ASSERT_EQ(run({"convert", "torus.rle", "again.rle"}).status, 0);
    // The rule and the grid both sit in the header's "B36/S23:T40,30", so equal files show that
    // neither was lost.
    EXPECT_EQ(fileText(folder / "again.rle"), fileText(folder / "torus.rle"));
    const Outcome info = run({"info", "torus.rle"});
    // The size is the pattern's own box of 3 x 3; the torus of 40 x 30 is told apart from it in
    // the grid line.
    EXPECT_EQ(info.out, "name: (none)\nsize: 3 x 3\npopulation: 5\nrule: B36/S23 (HighLife)\n"
                        "grid: torus 40 x 30\n");
    // The size asked for equals the pattern's torus. Rule and topology are not given as options
    // here, so they must come from the pattern file.
    ASSERT_EQ(run({"convert", "torus.rle", "world.sav", "--size", "40,30"}).status, 0);
    World world(Point(2, 2));
    std::ifstream in(folder / "world.sav");
    in >> world;
    ASSERT_FALSE(in.bad());
    EXPECT_EQ(world.getRule(), Rule::namedAt(1));
    EXPECT_EQ(world.getTopology(), TOPOLOGY_TORUS);
}

// run against the cell-by-cell reference: a soup stepped in a world sized
// by each way the tool takes a size, on both topologies and several rules.
TEST_F(LifePatternTool, RunStepsAsTheReferenceDoes) {
    // A fixed seed gives the same soup on each run, so a failure can be repeated.
    std::mt19937 random(23);
    const CellSet cells = soup(random, 45, 1, 1, 20, 16);
    std::string rows;
    // Rows are written at their full width of 20, dead cells at the end included.
    for (uint32_t y = 1; y <= 16; ++y) {
        for (uint32_t x = 1; x <= 20; ++x) {
            rows += cells.count(Cell(x, y)) != 0 ? 'O' : '.';
        }
        rows += '\n';
    }
    write("soup.cells", "!Name: Soup\n" + rows);
    ASSERT_EQ(run({"convert", "soup.cells", "soup.rle"}).status, 0);
    // The soup with the file's grid: its rule line replaced.
    std::string withGrid = fileText(folder / "soup.rle");
    const size_t rule = withGrid.find("rule = B3/S23");
    ASSERT_NE(rule, std::string::npos);
    // 13 is the length of "rule = B3/S23"; the rest of the header and the cells stay as the tool
    // wrote them.
    withGrid.replace(rule, 13, "rule = B36/S23:T30,26");
    write("torus.rle", withGrid);
    // Without a size or a grid in the file, the world is the pattern with 32 free cells on each
    // side: 20 + 64 = 84 by 16 + 64 = 80. A grid in the file gives 30 x 26 instead, and --size
    // overrides that while the torus stays.
    const struct {
        std::vector<std::string> args;
        Point world;
        const char* rule;
        Topology topology;
    } cases[] = {
        {{"run", "soup.rle", "--generations", "60"}, Point(84, 80), "B3/S23", TOPOLOGY_BOUNDED},
        {{"run", "soup.rle", "--generations", "60", "--size", "28,25", "--torus"},
         Point(28, 25),
         "B3/S23",
         TOPOLOGY_TORUS},
        {{"run", "torus.rle", "--generations", "45"}, Point(30, 26), "B36/S23", TOPOLOGY_TORUS},
        {{"run", "torus.rle", "--generations", "45", "--rule", "B2/S", "--size", "40,40"},
         Point(40, 40),
         "B2/S",
         TOPOLOGY_TORUS},
        {{"run", "soup.rle", "--generations", "12", "--rule", "B0123478/S01234678"},
         Point(84, 80),
         "B0123478/S01234678",
         TOPOLOGY_BOUNDED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        std::vector<std::string> args = c.args;
        // OUT goes after "run" and IN, before the first option. The insertion is made in a copy,
        // so the positions in c.args stay as listed.
        args.insert(args.begin() + 2, "out.sav");
        const Outcome result = run(args);
        ASSERT_EQ(result.status, 0) << result.err;

        World start(c.world);
        Rule rule;
        ASSERT_EQ(Rule::parse(c.rule, rule), Rule::RULE_OK);
        start.setRule(rule);
        start.setTopology(c.topology);
        for (const Cell& cell : cells) {
            // Puts the soup where the tool is to centre it. In 84 x 80 the shift is 32 both ways,
            // so cell 1,1 lands on 33,33; in 28 x 25 it is 4 and 4, the odd row left over below.
            // This holds as long as the pattern in the file is still 20 x 16.
            start.setCell(cell.first + (c.world.x - 20) / 2, cell.second + (c.world.y - 16) / 2,
                          true);
        }
        ReferenceWorld reference(start);
        // Index 3 is the number after --generations, so each case must give that option first,
        // straight after IN.
        const int generations = std::stoi(c.args[3]);
        for (int g = 0; g < generations; ++g) {
            reference.step();
        }
        CellSet expected;
        // The bounds start inside out, the least at the world's size and the greatest at 0, so the
        // first live cell sets the least ones. They count from 0, as the tool prints them, while
        // cells count from 1.
        uint32_t minX = c.world.x, minY = c.world.y, maxX = 0, maxY = 0;
        for (uint32_t y = 1; y <= c.world.y; ++y) {
            for (uint32_t x = 1; x <= c.world.x; ++x) {
                if (reference.row(y)[x] != 0) {
                    expected.insert(Cell(x, y));
                    minX = std::min(minX, x - 1);
                    maxX = std::max(maxX, x - 1);
                    minY = std::min(minY, y - 1);
                    maxY = std::max(maxY, y - 1);
                }
            }
        }
        // With no live cell the bounds would stay inside out, and the unsigned widths computed
        // below would wrap. A case therefore has to keep some cells alive to its last generation.
        ASSERT_FALSE(expected.empty());
        World written(Point(2, 2));
        std::ifstream in(folder / "out.sav");
        in >> written;
        ASSERT_FALSE(in.bad());
        EXPECT_EQ(liveCells(written), expected);
        EXPECT_EQ(written.getRule(), rule);
        EXPECT_EQ(written.getTopology(), c.topology);
        std::ostringstream summary;
        summary << "population: " << expected.size() << "\nlive area: " << maxX - minX + 1 << " x "
                << maxY - minY + 1 << " from " << minX << "," << minY << " to " << maxX << ","
                << maxY << "\n";
        EXPECT_NE(result.out.find(summary.str()), std::string::npos) << result.out << "expected\n"
                                                                     << summary.str();
        // Position 0 demands that the world line opens the output, whereas the summary above may
        // stand anywhere in it.
        EXPECT_EQ(result.out.find("world: " + std::to_string(c.world.x) + " x " +
                                  std::to_string(c.world.y) + ", " +
                                  (c.topology == TOPOLOGY_TORUS ? "torus" : "bounded")),
                  0u)
            << result.out;
    }
    // Without OUT it prints the same and writes nothing; a pattern larger
    // than the world asked for is refused.
    const Outcome printed = run({"run", "soup.rle", "--generations", "0"});
    EXPECT_EQ(printed.status, 0);
    EXPECT_NE(printed.out.find("population: " + std::to_string(cells.size())), std::string::npos);
    // 10,10 lies within the limits for a run, so this is the pattern's failure, with status 1, not
    // a usage error. The line is 2 because the name line comes before the header in soup.rle.
    const Outcome tooSmall = run({"run", "soup.rle", "--generations", "3", "--size", "10,10"});
    EXPECT_EQ(tooSmall.status, 1);
    EXPECT_EQ(tooSmall.err,
              "life-pattern: soup.rle, line 2: pattern of 20 x 16 cells is larger than 10 x 10\n");
}
