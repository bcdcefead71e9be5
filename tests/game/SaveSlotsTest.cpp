// The five save slots as the game uses them: what a save writes, what a load
// takes back, the line and the outcome of each failure, and that nothing a
// player or the card can do (a failed save, a kill, a second copy of the game
// saving, a special file in a slot's place or a temporary file's) costs a slot
// its world, changes the world on a failed load, or blocks the game.
#include "game/Game.h"
#include "game/Layout.h"
#include "support/ChildProcesses.h"
#include "support/GameFixture.h"
#include "support/RandomSoup.h"
#include "support/WorldChecks.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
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

// Ends the test binary with a message when what it guards blocks, so that a
// test of something that must not block fails instead of hanging.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds) {
        errorStream() = dup(2); // the test may capture fd 2 meanwhile
        signal(SIGALRM, expired);
        alarm(seconds);
    }
    ~Watchdog() {
        alarm(0);
        signal(SIGALRM, SIG_DFL);
        close(errorStream());
    }

private:
    static int& errorStream() {
        static int fd = -1;
        return fd;
    }
    static void expired(int) {
        const char message[] = "\nblocked: the watchdog ended the test\n";
        if (write(errorStream(), message, sizeof message - 1) < 0) {
            _exit(2);
        }
        _exit(1);
    }
};

// A 300 x 250 world file of random cells, a different one for each seed.
std::string soupText(unsigned seed) {
    std::mt19937 random(seed);
    return worldText(300, 250, soup(random, 33, 1, 1, 300, 250));
}

// The names in saves/.
std::set<std::string> savesFolder() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("saves")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string worldOf(const WorldView& view) {
    std::ostringstream text;
    text << view;
    return text.str();
}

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
// the world it held, and tells the player why in the top bar: shown with a
// file-size limit (a full card), a folder the game may not write to, and a
// slot file the player made read-only.
TEST_F(SaveSlotsTest, FailedSaveKeepsTheSlotsEarlierWorld) {
    const std::string earlier = worldText(300, 250, pattern(std::vector<std::string>(1, "xx")));
    const std::string cannotOpen =
        "ERROR (Game, Line 320): Could not open file 'saves/savegame2.sav' for writing.\n";
    const struct {
        const char* name;
        void (*restrict)();
        const char* lines;
        SlotOutcome outcome;
        const char* message;
    } faults[] = {
        {"storage full",
         [] {
             const rlimit limit = {4096, 4096};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         "ERROR (Game, Line 329): There was an error while writing to file "
         "'saves/savegame2.sav'.\n",
         SLOT_FULL, "Not saved: disk full"},
        {"folder not writable",
         [] {
             chmod("saves", 0555);
             dropRoot();
         },
         cannotOpen.c_str(), SLOT_READ_ONLY, "Not saved: read-only"},
        {"slot file read-only",
         [] {
             chmod("saves/savegame2.sav", 0444);
             dropRoot();
         },
         cannotOpen.c_str(), SLOT_READ_ONLY, "Not saved: read-only"},
        // Root may write any file, yet a slot the player made read-only stays.
        {"slot file read-only, whoever runs the game", [] { chmod("saves/savegame2.sav", 0444); },
         cannotOpen.c_str(), SLOT_READ_ONLY, "Not saved: read-only"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        chmod("saves", 0777);
        writeFile("saves/savegame2.sav", earlier);
        chmod("saves/savegame2.sav", 0644);
        const std::string errFile = folder.path() + "/err";
        const ChildReport report = inChild(
            [&] {
                fault.restrict();
                const bool saved = game->saveGame(2);
                return std::string(saved ? "saved" : "") + std::to_string(game->lastSlotOutcome()) +
                       " " + game->message();
            },
            errFile);
        ASSERT_TRUE(report.exited);
        EXPECT_EQ(std::to_string(fault.outcome) + " " + fault.message, report.told)
            << "the save must report its failure";
        EXPECT_EQ(fault.lines, fileText(errFile));
        EXPECT_TRUE(earlier == fileText("saves/savegame2.sav")) << "the slot lost its world";
        EXPECT_EQ(std::set<std::string>{"savegame2.sav"}, savesFolder()); // cleaned up
    }
    chmod("saves", 0777);
}

// A file-size limit (as `prlimit --fsize=8192` sets) fails a slot's save and
// a pattern's with "Not saved: disk full", and the game plays on with its
// world. The limit's signal once ended the game in the middle of either
// save, the world lost and a pattern file left cut short, then listed.
TEST_F(SaveSlotsTest, FileSizeLimitFailsTheSaveInsteadOfEndingTheGame) {
    startQuietly();
    ASSERT_EQ(0, mkdir("patterns", 0755));
    const std::string earlier = soupText(7);
    writeFile("saves/savegame2.sav", earlier);
    game->randomSoup();
    const std::string world = worldOf(view());
    const ChildReport report = inChild(
        [&] {
            const rlimit limit = {8192, 8192};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::string told = game->saveGame(2) ? "saved\n" : game->message() + "\n";
            told += game->savePattern() ? "saved\n" : game->message() + "\n";
            game->frame();
            return told + (worldOf(view()) == world ? "plays on" : "the world changed");
        },
        "/dev/null");
    ASSERT_TRUE(report.exited) << "ended by signal " << report.signal;
    EXPECT_EQ("Not saved: disk full\nNot saved: disk full\nplays on", report.told);
    EXPECT_TRUE(earlier == fileText("saves/savegame2.sav")) << "the slot lost its world";
    EXPECT_EQ(std::set<std::string>{"savegame2.sav"}, savesFolder());
    EXPECT_TRUE(std::filesystem::is_empty("patterns")) << "a pattern file was left behind";
}

// Two copies of the game saving one slot at once: every save succeeds, and the
// slot always holds one whole world of the two (the last rename wins). Both
// copies once wrote into one temporary file and left it a mixture.
TEST_F(SaveSlotsTest, TwoCopiesSavingOneSlotLeaveOneWholeWorld) {
    startQuietly();
    const std::string worlds[2] = {soupText(1), soupText(2)};
    writeFile("saves/savegame4.sav", worlds[0]);
    writeFile("saves/savegame5.sav", worlds[1]);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        runTogether(
            2, [&](int i) { return game->loadGame(4 + i); },
            [&](int) {
                bool ok = true;
                for (int save = 0; save < 5; ++save) {
                    ok = game->saveGame(3) && ok;
                }
                return ok;
            });
        const std::string slot = fileText("saves/savegame3.sav");
        EXPECT_TRUE(slot == worlds[0] || slot == worlds[1])
            << "a slot of " << slot.size() << " bytes is neither world";
        const std::set<std::string> expected = {"savegame3.sav", "savegame4.sav", "savegame5.sav"};
        EXPECT_EQ(expected, savesFolder());
    }
}

// A save killed at any moment leaves the slot with the world it held or the
// new one, and the next start loads that world.
TEST_F(SaveSlotsTest, KilledSaveLeavesTheOldWorldOrTheNew) {
    const std::string worlds[2] = {soupText(3), soupText(4)};
    writeFile("saves/savegame1.sav", worlds[0]);
    writeFile("saves/savegame4.sav", worlds[0]);
    writeFile("saves/savegame5.sav", worlds[1]);
    std::mt19937 random(14);
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE(kill);
        int saved[2];
        ASSERT_EQ(0, pipe(saved));
        const pid_t child = fork();
        if (child == 0) {
            close(saved[0]);
            for (int save = 0;; ++save) {
                game->loadGame(5 - save % 2);
                game->saveGame(1);
                if (write(saved[1], "s", 1) != 1) {
                    _exit(1);
                }
            }
        }
        close(saved[1]);
        // A few whole saves, then the kill at a random moment of the next.
        char ignored;
        for (unsigned done = random() % 3; done > 0; --done) {
            ASSERT_EQ(1, read(saved[0], &ignored, 1));
        }
        usleep(random() % 4000);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        close(saved[0]);

        const std::string slot = fileText("saves/savegame1.sav");
        ASSERT_TRUE(slot == worlds[0] || slot == worlds[1])
            << "a slot of " << slot.size() << " bytes is neither world";
        game->clearWorld();
        ::testing::internal::CaptureStderr();
        game->start();
        EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
        EXPECT_TRUE(slot == worldOf(view())) << "the start did not load the slot";
        const std::set<std::string> expected = {"savegame1.sav", "savegame4.sav", "savegame5.sav"};
        EXPECT_EQ(expected, savesFolder()) << "the start tidies what the killed save left";
    }
}

// A slot file that is not a regular file fails to load at once with the read
// error line, at start-up and from the menu, and the world stays as it was; a
// link that leads nowhere is a missing file. A FIFO once froze the game in its
// first load, before the first frame.
TEST_F(SaveSlotsTest, SpecialFileAsSlotFailsAtOnceWithItsLine) {
    const std::string readError =
        "ERROR (Game, Line 352): There was an error while reading from file "
        "'saves/savegame1.sav'.\n";
    const std::string missing =
        "ERROR (Game, Line 343): Could not open file 'saves/savegame1.sav' for reading.\n";
    const struct {
        const char* kind;
        const char* make;
        const std::string& line;
    } slots[] = {
        {"FIFO", "mkfifo saves/savegame1.sav", readError},
        {"directory", "mkdir saves/savegame1.sav", readError},
        {"link to /dev/zero", "ln -s /dev/zero saves/savegame1.sav", readError},
        {"link to a FIFO", "mkfifo saves/pipe && ln -s pipe saves/savegame1.sav", readError},
        {"link to nowhere", "ln -s nowhere saves/savegame1.sav", missing},
    };
    writeFile("saves/savegame2.sav", soupText(5));
    for (const auto& slot : slots) {
        SCOPED_TRACE(slot.kind);
        ASSERT_EQ(0, system("rm -rf saves/savegame1.sav saves/pipe"));
        ASSERT_EQ(0, system(slot.make));
        Watchdog watchdog(20);
        const std::string before = worldOf(view());
        ::testing::internal::CaptureStderr();
        game->start();
        EXPECT_EQ(slot.line, ::testing::internal::GetCapturedStderr());
        EXPECT_TRUE(before == worldOf(view())) << "the world changed";

        bool loaded = false;
        EXPECT_EQ("", captured(&Game::loadGame, 2, &loaded));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(slot.line, captured(&Game::loadGame, 1, &loaded));
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(soupText(5) == worldOf(view())) << "the world changed";
    }
}

// Whatever lies where a save's temporary file once went ("<slot>.sav.new")
// neither blocks nor misleads a save: a link there was followed and the file
// it led to overwritten, a FIFO blocked the save for ever, and a folder made
// every save of the slot fail.
TEST_F(SaveSlotsTest, LeftoverTemporaryFilesNeverMatter) {
    startQuietly();
    writeFile("victim", "the player's other file");
    const struct {
        const char* kind;
        const char* make;
    } leftovers[] = {
        {"link", "ln -s ../victim saves/savegame3.sav.new"},
        {"FIFO", "mkfifo saves/savegame3.sav.new"},
        {"directory", "mkdir saves/savegame3.sav.new"},
    };
    for (const auto& leftover : leftovers) {
        SCOPED_TRACE(leftover.kind);
        ASSERT_EQ(0, system("rm -rf saves/savegame3.sav saves/savegame3.sav.new"));
        ASSERT_EQ(0, system(leftover.make));
        Watchdog watchdog(20);
        bool saved = false;
        EXPECT_EQ("", captured(&Game::saveGame, 3, &saved));
        EXPECT_TRUE(saved);
        EXPECT_TRUE(worldOf(view()) == fileText("saves/savegame3.sav")) << "not the world saved";
        EXPECT_EQ("the player's other file", fileText("victim"));
        struct stat status;
        EXPECT_EQ(0, lstat("saves/savegame3.sav", &status));
        EXPECT_TRUE(S_ISREG(status.st_mode));
    }
}

namespace {

// The screen's pixels, byte for byte.
// The bytes of the world view's rows of the screen (below the top bar, which
// tells of each failure).
std::string viewBytes(SDL_Surface* screen) {
    SDL_LockSurface(screen);
    const size_t pitch = static_cast<size_t>(screen->pitch);
    const std::string bytes(static_cast<const char*>(screen->pixels) + layout::viewTop * pitch,
                            pitch * static_cast<size_t>(screen->h - layout::viewTop));
    SDL_UnlockSurface(screen);
    return bytes;
}

} // namespace

// Each slot operation tells the game and the player what came of it, and a
// load that fails for any reason keeps the world on screen: the world, its
// size, its generation count, the undo steps, the view and the frame are
// exactly as they were. A damaged file of the world's own size once left the
// world empty.
TEST_F(SaveSlotsTest, FailedLoadKeepsTheWorldOnScreenAndEachOutcomeIsTold) {
    startQuietly();
    EXPECT_EQ(1, game->lastSlot());
    EXPECT_EQ(SLOT_EMPTY, game->lastSlotOutcome());
    const std::string soup = soupText(6);
    writeFile("saves/savegame5.sav", soup);
    ASSERT_TRUE(game->loadGame(5));
    ASSERT_TRUE(game->setZoom(0));
    const Point zoomed = view().getViewOffset();
    pushButton(BUTTON_X, true);
    pushButton(DOWN, true);
    frames(1);
    pushButton(DOWN, false);
    pushButton(BUTTON_X, false);
    frames(2);
    const Point offset = view().getViewOffset();
    ASSERT_EQ(Point(zoomed.x, zoomed.y + 1), offset);
    tapButton(BUTTON_Y); // generation 1
    frames(1);
    ASSERT_EQ(1u, view().generation());
    const uint32_t undoSteps = view().getHistory().steps();
    const std::string world = worldOf(view());
    const std::string screen = viewBytes(game->getScreen());

    const std::string name = "saves/savegame1.sav";
    const std::string cannotOpen =
        "ERROR (Game, Line 343): Could not open file 'saves/savegame1.sav' for reading.\n";
    const std::string cannotRead = "ERROR (Game, Line 352): There was an error while reading "
                                   "from file 'saves/savegame1.sav'.\n";
    const std::string tooSmall =
        "ERROR (World, Line 210): Please choose a fieldsize bigger than 25x25.\n";
    const std::string cannotWrite =
        "ERROR (Game, Line 320): Could not open file 'saves/savegame1.sav' for writing.\n";
    const struct {
        const char* name;
        std::function<void()> prepare;
        bool save; // saveGame, else loadGame
        SlotOutcome outcome;
        std::string lines;
        const char* message;
    } cases[] = {
        {"missing", [] {}, false, SLOT_EMPTY, cannotOpen, "Slot 1 is empty"},
        {"link in a loop", [] { symlink("savegame1.sav", "saves/savegame1.sav"); }, false,
         SLOT_UNREADABLE, cannotOpen, "Slot 1 cannot be read"},
        {"FIFO", [] { mkfifo("saves/savegame1.sav", 0644); }, false, SLOT_UNREADABLE, cannotRead,
         "Slot 1 cannot be read"},
        {"damaged, the world's size",
         [&] { writeFile(name, soup.substr(0, 5000) + "o" + soup.substr(5001)); }, false,
         SLOT_DAMAGED, cannotRead, "Slot 1 is damaged"},
        {"cut short, the world's size", [&] { writeFile(name, soup.substr(0, soup.size() / 2)); },
         false, SLOT_DAMAGED, cannotRead, "Slot 1 is damaged"},
        {"damaged, another size", [] { writeFile("saves/savegame1.sav", "40,30\nX"); }, false,
         SLOT_DAMAGED, cannotRead, "Slot 1 is damaged"},
        {"too small", [] { writeFile("saves/savegame1.sav", worldText(20, 30)); }, false,
         SLOT_DAMAGED, tooSmall + cannotRead, "Slot 1 is damaged"},
        {"too many cells to count",
         [] { writeFile("saves/savegame1.sav", "65536,65536\n" + std::string(1000, '.')); }, false,
         SLOT_DAMAGED, cannotRead, "Slot 1 is damaged"},
        {"read-only slot",
         [&] {
             writeFile(name, worldText(30, 30));
             chmod(name.c_str(), 0444);
         },
         true, SLOT_READ_ONLY, cannotWrite, "Not saved: read-only"},
        {"folder in the slot's place", [] { mkdir("saves/savegame1.sav", 0755); }, true,
         SLOT_NOT_SAVED, cannotWrite, "Slot 1 not saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0, system("rm -rf saves/savegame1.sav"));
        c.prepare();
        bool succeeded = true;
        EXPECT_EQ(c.lines, captured(c.save ? &Game::saveGame : &Game::loadGame, 1, &succeeded));
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(1, game->lastSlot());
        EXPECT_EQ(c.outcome, game->lastSlotOutcome());
        EXPECT_EQ(c.message, game->message());
        EXPECT_TRUE(game->messageIsFailure());
        EXPECT_TRUE(world == worldOf(view())) << "the world changed";
        EXPECT_EQ(1u, view().generation());
        EXPECT_EQ(undoSteps, view().getHistory().steps());
        EXPECT_EQ(offset, view().getViewOffset());
        EXPECT_EQ(Point(8, 8), view().getCellSize());
        frames(1);
        EXPECT_TRUE(screen == viewBytes(game->getScreen())) << "the frame changed";
    }

    ASSERT_EQ(0, system("rm -rf saves/savegame1.sav"));
    bool succeeded = false;
    EXPECT_EQ("", captured(&Game::saveGame, 2, &succeeded));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(2, game->lastSlot());
    EXPECT_EQ(SLOT_SAVED, game->lastSlotOutcome());
    EXPECT_EQ("Saved in slot 2", game->message());
    EXPECT_FALSE(game->messageIsFailure());
    EXPECT_EQ("", captured(&Game::loadGame, 5, &succeeded));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(5, game->lastSlot());
    EXPECT_EQ(SLOT_LOADED, game->lastSlotOutcome());
    EXPECT_EQ("Loaded slot 5", game->message());
    EXPECT_EQ(0u, view().generation());
}
