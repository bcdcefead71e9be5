// The five save slots as the game uses them: what a save writes, what a load
// takes back, the line each failure writes, and that a failed save never
// costs the slot the world it held.
#include "Game.h"
#include "support/GameFixture.h"
#include "support/WorldChecks.h"

#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

class SaveSlotsTest : public GameFixture {};

} // namespace

TEST_F(SaveSlotsTest, SlotsRoundTripAndReportEachFailure) {
    startQuietly();
    tapButton(BUTTON_B);
    frames(1);
    bool ok = false;
    EXPECT_EQ("", captured(&Game::saveGame, 3, &ok));
    EXPECT_TRUE(ok);
    std::ostringstream expected;
    expected << view();
    EXPECT_EQ(expected.str(), fileText("saves/savegame3.sav"));
    EXPECT_EQ(8u + 250u * 301u, expected.str().size());

    game->clearWorld();
    EXPECT_EQ("", captured(&Game::loadGame, 3, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(1u, view().population());

    // Saving again replaces the whole file.
    writeFile("saves/savegame0.sav", std::string(100000, 'z'));
    EXPECT_EQ("", captured(&Game::saveGame, 0, &ok));
    EXPECT_EQ(expected.str(), fileText("saves/savegame0.sav"));

    EXPECT_EQ("ERROR (Game, Line 343): Could not open file 'saves/savegame2.sav' for reading.\n",
              captured(&Game::loadGame, 2, &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(1u, view().population());

    writeFile("saves/savegame4.sav", worldText(20, 30));
    EXPECT_EQ("ERROR (World, Line 210): Please choose a fieldsize bigger than 25x25.\n"
              "ERROR (Game, Line 352): There was an error while reading from file "
              "'saves/savegame4.sav'.\n",
              captured(&Game::loadGame, 4, &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(1u, view().population()); // another size: the world as it was

    ASSERT_EQ(0, system("rm -rf saves"));
    EXPECT_EQ("ERROR (Game, Line 320): Could not open file 'saves/savegame5.sav' for writing.\n",
              captured(&Game::saveGame, 5, &ok));
    EXPECT_FALSE(ok);
}

namespace {

// Root may write anywhere: a child that must meet file permissions becomes
// somebody else first.
void dropRoot() {
    if (geteuid() == 0) {
        chmod(".", 0755);
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(3);
        }
    }
}

} // namespace

// A save that fails part-way must neither report success nor cost the slot
// the world it held: shown with a file-size limit (a full card), a folder the
// game may not write to, and a slot file the player made read-only.
TEST_F(SaveSlotsTest, FailedSaveKeepsTheSlotsEarlierWorld) {
    const std::string earlier = worldText(300, 250, pattern(std::vector<std::string>(1, "xx")));
    const struct {
        const char* name;
        void (*restrict)();
        const char* message;
    } faults[] = {
        {"storage full",
         [] {
             signal(SIGXFSZ, SIG_IGN);
             const rlimit limit = {4096, 4096};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         "ERROR (Game, Line 329): There was an error while writing to file "
         "'saves/savegame2.sav'.\n"},
        {"folder not writable",
         [] {
             chmod("saves", 0555);
             dropRoot();
         },
         "ERROR (Game, Line 320): Could not open file 'saves/savegame2.sav' for writing.\n"},
        {"slot file read-only",
         [] {
             chmod("saves/savegame2.sav", 0444);
             dropRoot();
         },
         "ERROR (Game, Line 320): Could not open file 'saves/savegame2.sav' for writing.\n"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        chmod("saves", 0777);
        writeFile("saves/savegame2.sav", earlier);
        chmod("saves/savegame2.sav", 0644);
        const std::string errFile = folder.path() + "/err";
        const pid_t child = fork();
        if (child == 0) {
            dup2(open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            fault.restrict();
            _exit(game->saveGame(2) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(1, WEXITSTATUS(status)) << "the save must report its failure";
        EXPECT_EQ(fault.message, fileText(errFile));
        EXPECT_EQ(earlier, fileText("saves/savegame2.sav"));
        EXPECT_NE(0, access("saves/savegame2.sav.new", F_OK)); // cleaned up
    }
    chmod("saves", 0777);
}
