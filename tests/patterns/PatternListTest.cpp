// The list of pattern files the Patterns page shows: which files, by which
// names, in which order, and its bounds whatever the folders hold.
#include "patterns/PatternList.h"

#include "support/ScratchFiles.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

using lifetest::TemporaryFolder;
using lifetest::writeFile;
namespace fs = std::filesystem;

namespace {

class PatternListTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "own");
        fs::create_directories(root / "library");
    }

    std::string folder(const char* name) const { return (root / name).string(); }
    void write(const char* folderName, const std::string& file, const std::string& text) const {
        writeFile(root / folderName / file, text);
    }

    // The names shown, in the list's order.
    static std::vector<std::string> shown(const PatternList& list) {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < list.size(); ++i) {
            names.push_back(list.shownName(i));
        }
        return names;
    }

    TemporaryFolder scratch;
    const fs::path root = scratch.path();
};

} // namespace

TEST_F(PatternListTest, ListsThePatternFilesOfBothFoldersByTheirNamesSortedIgnoringCase) {
    write("own", "b.rle", "#N Zebra\nx = 1, y = 1\no!\n");
    write("own", "a.cells", "!Name: apple\nO\n");
    write("own", "c.lif", "#Life 1.06\n0 0\n"); // no name: its file name
    write("own", "d.life",
          "#Life 1.06\n#N Dandelion\n0 0\n"); // Life 1.06 names after its first line
    write("own", "late.rle", "x = 1, y = 1\n#N Too late\no!\n"); // a name after the header is none
    write("own", "world.sav", "3 3\n...\n.*.\n...\n");
    write("own", "notes.txt", "#N Not a pattern\n");
    write("own", ".hidden.rle", "#N Hidden\nx = 1, y = 1\no!\n");
    write("own", std::string("odd\xff\x01name.rle"), "x = 1, y = 1\no!\n");
    write("own", "utf8.rle", "#N Caf\xc3\xa9 \xe2\x80\x94 ok\nx = 1, y = 1\no!\n");
    write("own", "crlf.rle", "#C first\r\n#N Windows\r\nx = 1, y = 1\r\no!\r\n");
    write("library", "glider.rle", "#N Glider\nx = 3, y = 3\nbo$2bo$3o!\n");
    write("library", "b.rle", "#N Zebra\nx = 1, y = 1\no!\n"); // the same file in both

    PatternList list;
    ASSERT_TRUE(list.read(folder("own"), folder("library")));
    EXPECT_FALSE(list.isCut());
    const std::vector<std::string> expected = {
        "apple",         "c.lif",   "Caf? ? ok", "Dandelion", "Glider", "late.rle",
        "odd??name.rle", "Windows", "world.sav", "Zebra",     "Zebra"};
    EXPECT_EQ(shown(list), expected);
    // Equal names go by file name, then the player's folder first.
    EXPECT_EQ(list.path(9), folder("own") + "/b.rle");
    EXPECT_EQ(list.path(10), folder("library") + "/b.rle");
    EXPECT_EQ(list.path(4), folder("library") + "/glider.rle");
    EXPECT_STREQ(list.fileName(4), "glider.rle");

    // The same folder twice is read once; a missing folder adds nothing.
    ASSERT_TRUE(list.read(folder("library"), folder("library")));
    EXPECT_EQ(list.size(), 2u);
    ASSERT_TRUE(list.read(folder("missing"), ""));
    EXPECT_EQ(list.size(), 0u);
}

TEST_F(PatternListTest, ALongNameIsCutAndOnlyTheOpeningBytesAreReadForIt) {
    write("own", "long.rle", "#N " + std::string(4000, 'L') + "\nx = 1, y = 1\no!\n");
    // The name stands beyond the bytes read for it: the file name shows.
    write("own", "deep.rle",
          std::string(PatternList::NAME_BYTES, '\n') + "#N Deep\nx = 1, y = 1\no!\n");
    // A file with no line end at all, larger than the bytes read.
    write("own", "endless.rle", "#C" + std::string(3 * PatternList::NAME_BYTES, 'c'));
    PatternList list;
    ASSERT_TRUE(list.read(folder("own"), ""));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list.shownName(0), "deep.rle");
    EXPECT_STREQ(list.shownName(1), "endless.rle");
    // A name of 4 KB: the first 256 bytes of its line are read, "#N " and
    // the name's start, which the page shows whole by moving it.
    EXPECT_EQ(list.shownName(2), std::string(256 - 3, 'L'));
    EXPECT_LE(strlen(list.shownName(2)), size_t(PatternList::SHOWN_LENGTH));
}

// Neither a FIFO nor a link to a device holds the list: they are listed by
// file name, and reading them as patterns fails later with a message.
TEST_F(PatternListTest, AFifoOrADeviceAmongThePatternsIsListedByFileNameWithoutWaiting) {
    ASSERT_EQ(mkfifo((root / "own" / "fifo.rle").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", root / "own" / "zero.cells");
    PatternList list;
    ASSERT_TRUE(list.read(folder("own"), ""));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list.shownName(0), "fifo.rle");
    EXPECT_STREQ(list.shownName(1), "zero.cells");
}

TEST_F(PatternListTest, AFolderOfThousandsOfFilesListsTheFirstByFileNameAndSaysItIsCut) {
    // More pattern files than the list keeps, written in an order unlike the
    // names' so that the first read are not the first listed.
    const uint32_t files = PatternList::MAX_ENTRIES + 44;
    for (uint32_t i = files; i > 0; --i) {
        char name[32];
        snprintf(name, sizeof name, "p%04u.rle", i);
        write("own", name, "x = 1, y = 1\no!\n");
    }
    PatternList list;
    ASSERT_TRUE(list.read(folder("own"), ""));
    EXPECT_TRUE(list.isCut());
    ASSERT_EQ(list.size(), uint32_t(PatternList::MAX_ENTRIES));
    EXPECT_STREQ(list.fileName(0), "p0001.rle");
    EXPECT_STREQ(list.fileName(PatternList::MAX_ENTRIES - 1), "p0256.rle");

    list.clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_FALSE(list.isCut());
}

// Whatever order a folder of thousands of entries gives its names in, the
// files listed are the first by name of all of them, a pattern just saved
// among them. Only the first 4096 names a folder gave were once looked at,
// so the first by name could be missing.
TEST_F(PatternListTest, AFolderOfMoreThan4096EntriesListsTheFirstByNameOfAllOfThem) {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < 6000; ++i) {
        char name[32];
        snprintf(name, sizeof name, i % 3 == 0 ? "n%05u.txt" : "q%05u.rle", i);
        names.push_back(name);
    }
    std::mt19937 random(9);
    std::shuffle(names.begin(), names.end(), random);
    for (const std::string& name : names) {
        write("own", name, "x = 1, y = 1\no!\n");
    }
    write("own", "pattern1.rle", "x = 1, y = 1\no!\n"); // saved last, first by name

    PatternList list;
    ASSERT_TRUE(list.read(folder("own"), ""));
    EXPECT_TRUE(list.isCut());
    ASSERT_EQ(list.size(), uint32_t(PatternList::MAX_ENTRIES));
    std::vector<std::string> expected = {"pattern1.rle"};
    for (uint32_t i = 0; expected.size() < PatternList::MAX_ENTRIES; ++i) {
        char name[32];
        snprintf(name, sizeof name, "q%05u.rle", i);
        if (i % 3 != 0) {
            expected.push_back(name);
        }
    }
    std::vector<std::string> listed;
    for (uint32_t i = 0; i < list.size(); ++i) {
        listed.push_back(list.fileName(i));
    }
    EXPECT_EQ(listed, expected);
}

// Sub-folders are groups: listed before the patterns, one group of the same
// name in both folders, opened a level at a time with a line back first.
TEST_F(PatternListTest, SubFoldersAreGroupsOpenedAndLeftALevelAtATime) {
    fs::create_directories(root / "own" / "oscillators" / "period-2");
    fs::create_directories(root / "library" / "oscillators");
    fs::create_directories(root / "library" / "still_lifes");
    fs::create_directories(root / "library" / ".hidden");
    write("own", "oscillators/period-2/blinker.rle", "#N Blinker\nx = 3, y = 1\n3o!\n");
    write("own", "oscillators/mine.rle", "#N Mine\nx = 1, y = 1\no!\n");
    write("library", "oscillators/toad.rle", "#N Toad\nx = 4, y = 2\nb3o$3o!\n");
    write("library", "still_lifes/block.rle", "#N Block\nx = 2, y = 2\n2o$2o!\n");
    write("library", "glider.rle", "#N Glider\nx = 3, y = 3\nbo$2bo$3o!\n");

    PatternList list;
    ASSERT_TRUE(list.read(folder("own"), folder("library")));
    EXPECT_EQ(list.depth(), 0u);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"Oscillators", "Still lifes", "Glider"}));
    EXPECT_EQ(list.kind(0), PatternList::GROUP);
    EXPECT_EQ(list.kind(2), PatternList::PATTERN_FILE);

    ASSERT_EQ(list.enter(0), PatternList::OPENED);
    EXPECT_EQ(list.depth(), 1u);
    EXPECT_EQ(list.groupPath(), "oscillators");
    EXPECT_EQ(shown(list), (std::vector<std::string>{"Back", "Period 2", "Mine", "Toad"}));
    EXPECT_EQ(list.kind(0), PatternList::BACK);
    EXPECT_EQ(list.path(2), folder("own") + "/oscillators/mine.rle");
    EXPECT_EQ(list.path(3), folder("library") + "/oscillators/toad.rle");

    ASSERT_EQ(list.enter(1), PatternList::OPENED);
    EXPECT_EQ(list.groupPath(), "oscillators/period-2");
    EXPECT_EQ(shown(list), (std::vector<std::string>{"Back", "Blinker"}));
    EXPECT_EQ(list.path(1), folder("own") + "/oscillators/period-2/blinker.rle");

    ASSERT_TRUE(list.leave());
    ASSERT_TRUE(list.leave());
    EXPECT_EQ(list.depth(), 0u);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"Oscillators", "Still lifes", "Glider"}));
    ASSERT_TRUE(list.leave()) << "at the top, nothing";
    EXPECT_EQ(list.size(), 3u);
}

// A tree deeper than the groups go and folders that lead back into
// themselves: each group is listed, and the one that cannot be opened says
// why with the list left as it was, after a bounded number of folders read.
TEST_F(PatternListTest, ATooDeepTreeOrAFolderLinkedIntoItselfIsRefusedWithTheListKept) {
    fs::path deep = root / "own";
    for (int i = 0; i < 50; ++i) {
        deep /= "d";
    }
    fs::create_directories(deep);
    fs::create_directory_symlink(".", root / "own" / "self");
    fs::create_directory_symlink("..", root / "own" / "d" / "up");

    PatternList list;
    ASSERT_TRUE(list.read(folder("own"), ""));
    ASSERT_EQ(shown(list), (std::vector<std::string>{"D", "Self"}));
    EXPECT_EQ(list.enter(1), PatternList::LOOPS);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"D", "Self"}));

    ASSERT_EQ(list.enter(0), PatternList::OPENED);
    ASSERT_EQ(shown(list), (std::vector<std::string>{"Back", "D", "Up"}));
    EXPECT_EQ(list.enter(2), PatternList::LOOPS) << "a link to the folder above";
    for (uint32_t depth = 2; depth <= PatternList::MAX_DEPTH; ++depth) {
        ASSERT_EQ(list.enter(1), PatternList::OPENED);
        EXPECT_EQ(list.depth(), depth);
    }
    EXPECT_EQ(list.enter(1), PatternList::TOO_DEEP);
    EXPECT_EQ(list.depth(), uint32_t(PatternList::MAX_DEPTH));
    EXPECT_EQ(shown(list), (std::vector<std::string>{"Back", "D"}));

    // A group gone since it was listed.
    ASSERT_TRUE(list.leave());
    fs::remove_all(root / "own" / "d" / "d" / "d" / "d");
    EXPECT_EQ(list.enter(1), PatternList::NOT_READ);
    EXPECT_EQ(list.depth(), 3u);
}
