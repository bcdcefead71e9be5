// Where the desktop game finds its files and keeps the save slots: the places
// it looks, the player's data folder, making it, and the starter world that
// never replaces the player's own slot 1.
#include "desktop/Folders.h"

#include "support/GameFixture.h"
#include "support/SdlSupport.h"

#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// A folder with the game's files in it (empty stand-ins will do).
void makeRuntime(const std::string& folder) {
    // The single quotes keep a path with spaces in one piece, and the && lets the one exit status
    // answer for both commands. ASSERT_EQ returns from the function it stands in, which is why
    // this helper must stay void.
    ASSERT_EQ(0,
              std::system(("mkdir -p '" + folder + "/img' '" + folder + "/font' && touch '" +
                           folder + "/img/MenuBackground.bmp' '" + folder + "/font/VeraMono.ttf'")
                              .c_str()));
}

// The names in a folder, dot files included, "." and ".." left out.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, just as an empty one does. The names
    // come in whatever order readdir has them, so a comparison with more than one name would need
    // sorting first.
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(dir);
    }
    return names;
}

class FoldersTest : public ::testing::Test {
protected:
    ScratchFolder folder; // the working folder
    // Members are initialised in the order they are declared, so this must stay below the folder
    // whose path it takes.
    const std::string here = folder.path();
};

TEST_F(FoldersTest, LooksInTheWorkingFolderThenBesideTheExecutableThenItsDataFolder) {
    // The third argument is relative to the executable's folder: /prefix/bin with ../share/life
    // gives /prefix/share/life. The expected path has no ".." left in it, although none of these
    // folders has been made yet.
    const desktop::RuntimePlaces places =
        desktop::runtimePlaces(here + "/work", here + "/prefix/bin", "../share/life");
    ASSERT_EQ(3u, places.count);
    EXPECT_EQ(here + "/work", places.places[0]);
    EXPECT_EQ(here + "/prefix/bin", places.places[1]);
    EXPECT_EQ(here + "/prefix/share/life", places.places[2]);
    EXPECT_EQ("'" + here + "/work', '" + here + "/prefix/bin' and '" + here + "/prefix/share/life'",
              desktop::listPlaces(places));

    // The places are filled from the last to the first, so each new one has to win over those
    // already filled. Filled the other way round, the answer would stay at /work and prove nothing
    // about the order.
    EXPECT_EQ("", desktop::findRuntimeFolder(places));
    makeRuntime(here + "/prefix/share/life");
    EXPECT_EQ(here + "/prefix/share/life", desktop::findRuntimeFolder(places));
    makeRuntime(here + "/prefix/bin");
    EXPECT_EQ(here + "/prefix/bin", desktop::findRuntimeFolder(places));
    makeRuntime(here + "/work");
    EXPECT_EQ(here + "/work", desktop::findRuntimeFolder(places));
}

TEST_F(FoldersTest, EachPlaceIsNamedOnce) {
    // Started in the build folder: the working folder is the executable's.
    const desktop::RuntimePlaces same = desktop::runtimePlaces("/b", "/b", "../share/life");
    // The two equal folders count once, and /b with ../share/life gives /share/life, which makes
    // two places. A list of two is joined by "and" without a comma.
    ASSERT_EQ(2u, same.count);
    EXPECT_EQ("'/b' and '/share/life'", desktop::listPlaces(same));
    // Without the executable's folder, only the working folder is left.
    const desktop::RuntimePlaces alone = desktop::runtimePlaces("/w", "", "../share/life");
    // The data folder is given relative to the executable's, so it drops out together with it.
    ASSERT_EQ(1u, alone.count);
    EXPECT_EQ("'/w'", desktop::listPlaces(alone));
}

TEST_F(FoldersTest, AFolderWithoutTheFontHoldsNoGame) {
    // The picture is there and only the font is missing, so a check that looked for the picture
    // alone would fail here.
    ASSERT_EQ(0, std::system("mkdir -p half/img && touch half/img/MenuBackground.bmp"));
    EXPECT_FALSE(desktop::holdsGameFiles(here + "/half"));
    makeRuntime(here + "/whole");
    EXPECT_TRUE(desktop::holdsGameFiles(here + "/whole"));
}

TEST_F(FoldersTest, SavesStayInTheRuntimeFoldersOwnSavesElseGoToThePlayersDataFolder) {
    // A saves folder in the working folder outranks both variables, as the end of this test shows,
    // so it must be gone before the cases run.
    ASSERT_EQ(0, std::system("rm -rf saves"));
    // A null pointer stands for an unset variable. An empty or relative xdgDataHome counts as
    // unset and home takes over; when home is unset or relative as well, the result is empty,
    // meaning there is no folder to save in.
    const struct {
        const char* xdgDataHome;
        const char* home;
        std::string saves;
    } cases[] = {
        {"/data", "/home/p", "/data/life/saves"},
        {nullptr, "/home/p", "/home/p/.local/share/life/saves"},
        {"", "/home/p", "/home/p/.local/share/life/saves"},
        {"relative/data", "/home/p", "/home/p/.local/share/life/saves"}, // ignored, as it must be
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.saves, desktop::savesFolder(c.xdgDataHome, c.home))
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
    ASSERT_EQ(0, mkdir("saves", 0700));
    // The answer is the relative name, so it holds only while the working folder stays the same.
    EXPECT_EQ("saves", desktop::savesFolder("/data", "/home/p"));
}

// An installed copy lists its library and keeps the player's patterns beside
// the saves; a runtime folder with its own saves/ keeps both in its patterns/.
TEST_F(FoldersTest, PatternsFollowTheSavesAndAnInstalledLibraryIsListedBesideThem) {
    // The choice hangs on the saves folder, not on a patterns folder, so that is what is removed
    // here and made again below.
    ASSERT_EQ(0, std::system("rm -rf saves"));
    const struct {
        const char* xdgDataHome;
        const char* home;
        std::string own;
    } cases[] = {
        {"/data", "/home/p", "/data/life/patterns"},
        {nullptr, "/home/p", "/home/p/.local/share/life/patterns"},
        {"relative/data", "/home/p", "/home/p/.local/share/life/patterns"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own);
        const desktop::PatternFolders folders = desktop::patternFolders(c.xdgDataHome, c.home);
        EXPECT_EQ(folders.own, c.own);
        // The library stays listed even in the last case, where the player has no folder of their
        // own.
        EXPECT_EQ(folders.library, "patterns");
    }
    ASSERT_EQ(0, mkdir("saves", 0700));
    const desktop::PatternFolders runtime = desktop::patternFolders("/data", "/home/p");
    EXPECT_EQ(runtime.own, "patterns");
    // Here the player's folder is the library itself, so no second folder is named.
    EXPECT_EQ(runtime.library, "");
}

TEST_F(FoldersTest, MakesTheFolderWithItsParentsForThePlayerAlone) {
    std::string error;
    const std::string saves = here + "/data/life/saves";
    // Neither data nor data/life exists yet, so this one call has to make three levels.
    ASSERT_TRUE(desktop::makeFolder(saves, error)) << error;
    struct stat status;
    ASSERT_EQ(0, stat(saves.c_str(), &status));
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask drops the file type bits from st_mode and leaves the permissions. Only the
    // innermost folder's are checked.
    EXPECT_EQ(0700u, status.st_mode & 0777);
    EXPECT_TRUE(desktop::makeFolder(saves, error)) << "an existing folder is fine";

    // A plain file stands in the way in two places: as a parent, where the system's error ends the
    // message, and as the folder itself, where the message is the game's own.
    writeFile("data/file", "x");
    EXPECT_FALSE(desktop::makeFolder(here + "/data/file/saves", error));
    EXPECT_EQ("could not make the folder '" + here + "/data/file/saves': Not a directory", error);
    EXPECT_FALSE(desktop::makeFolder(here + "/data/file", error));
    EXPECT_EQ("'" + here + "/data/file' is not a folder", error);
}

TEST_F(FoldersTest, StarterWorldGoesIntoAnEmptySlotOneOnly) {
    writeFile("starter.sav", "the starter world");
    std::string error;
    ASSERT_TRUE(desktop::putStarterWorld("starter.sav", here + "/saves", error)) << error;
    EXPECT_EQ("the starter world", fileText("saves/savegame1.sav"));

    // The text differs from the starter's, so a second copy over it would show. A slot already
    // taken still returns true: it is no error.
    writeFile("saves/savegame1.sav", "the player's world");
    EXPECT_TRUE(desktop::putStarterWorld("starter.sav", here + "/saves", error)) << error;
    EXPECT_EQ("the player's world", fileText("saves/savegame1.sav"));
    // The single name also shows that the copying left no helper file beside the slot.
    EXPECT_EQ(std::vector<std::string>{"savegame1.sav"}, namesIn("saves"));
}

TEST_F(FoldersTest, FailedStarterCopyLeavesNothingBehind) {
    std::string error;
    EXPECT_FALSE(desktop::putStarterWorld("missing.sav", here + "/saves", error));
    EXPECT_EQ("could not read the starter world 'missing.sav': No such file or directory", error);

    writeFile("starter.sav", "the starter world");
    writeFile("file", "");
    // Now the source can be read and the target is at fault: a plain file stands where the saves
    // folder should be, and the message names that folder, not the starter.
    EXPECT_FALSE(desktop::putStarterWorld("starter.sav", here + "/file", error));
    EXPECT_EQ("could not write into '" + here + "/file': Not a directory", error);

    // A folder opens, but is no file to read: the half-made copy goes again.
    EXPECT_FALSE(desktop::putStarterWorld(here, here + "/saves", error));
    EXPECT_EQ("could not copy the starter world into '" + here +
                  "/saves/savegame1.sav': Is a directory",
              error);
    // Checked after the last failure, this covers the first one as well, since both were aimed at
    // this folder.
    EXPECT_EQ(std::vector<std::string>(), namesIn("saves"));
}

} // namespace
