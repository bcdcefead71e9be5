// A long run of the real game: frames of random input on SDL's dummy driver
// and the tests' clock, with every button but the way out (fast-forward,
// rewind, undo and the random soup among them), the menu and its pages,
// loads and saves of slots of every kind (good, another size, damaged, cut
// short, special files, read-only, leftovers of killed saves), and patterns
// taken, turned, placed over the edges and saved.
// Nothing may crash or hang, every line on standard error must be one of the
// slots' diagnostics, and the memory in use must be the same at the end as
// early in the run. Built with the sanitizers, they watch every frame.
#include "game/MenuPages.h"
#include "game/Selecting.h"
#include "support/GameFixture.h"
#include "support/WorldChecks.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIFE_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LIFE_SOAK_ASAN 1
#endif

#if defined(LIFE_SOAK_ASAN)
#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>
#else
#include <malloc.h>
#endif

#ifndef LIFE_SOAK_FRAMES
#define LIFE_SOAK_FRAMES 100000
#endif

using namespace lifetest;

namespace {

const int soakFrames = LIFE_SOAK_FRAMES;
// The memory in use is compared between this frame and the end: late
// enough that what the game makes once, on first use, and keeps (a page's
// pictures, a drawing's scratch rows) is made by then. The handheld's
// buttons walk to other pages than the desktop's keys do, and reach the
// last of those later (see CMakeLists.txt).
#ifndef LIFE_SOAK_EARLY_FRAME
#define LIFE_SOAK_EARLY_FRAME (LIFE_SOAK_FRAMES / 10)
#endif
const int earlyFrame = LIFE_SOAK_EARLY_FRAME;

// Bytes the program has taken from the allocator and not given back. Without
// a sanitizer, glibc's count also holds the blocks its per-thread cache keeps
// for reuse, tens of kilobytes that come and go: CTest switches the cache off
// (GLIBC_TUNABLES=glibc.malloc.tcache_count=0) for an exact count.
size_t bytesInUse() {
#if defined(LIFE_SOAK_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

bool isCountExact() {
#if defined(LIFE_SOAK_ASAN)
    return true;
#else
    const char* tunables = getenv("GLIBC_TUNABLES");
    return tunables != nullptr && std::string(tunables).find("tcache_count=0") != std::string::npos;
#endif
}

enum SlotKind {
    GOOD,
    ANOTHER_SIZE,
    ONE_AXIS_FITS,
    DAMAGED,
    CUT_SHORT,
    TOO_SMALL,
    TOO_MANY_CELLS,
    SIGNED_SIZE,
    FIFO,
    FOLDER,
    DEVICE,
    LINK_TO_NOWHERE,
    MISSING,
    READ_ONLY,
    KIND_COUNT
};

// A world with a few live cells at random places, as text.
std::string worldWithCells(std::mt19937& random, uint32_t width, uint32_t height) {
    CellSet cells;
    for (int i = 0; i < 40; ++i) {
        cells.insert(Cell(random() % width + 1, random() % height + 1));
    }
    return worldText(width, height, cells);
}

// Replaces slot `slot`'s file with one of the given kind.
void makeSlot(std::mt19937& random, int slot, SlotKind kind) {
    const std::string name = "saves/savegame" + std::to_string(slot) + ".sav";
    std::filesystem::remove_all(name);
    const std::string good = worldWithCells(random, 300, 250);
    switch (kind) {
    case GOOD:
        writeFile(name, good);
        break;
    case ANOTHER_SIZE:
        writeFile(name, worldWithCells(random, 400 + random() % 200, 300 + random() % 100));
        break;
    case ONE_AXIS_FITS:
        writeFile(name,
                  random() % 2 ? worldWithCells(random, 40, 300) : worldWithCells(random, 300, 30));
        break;
    case DAMAGED:
        writeFile(name, good.substr(0, 3000) + "?" + good.substr(3001));
        break;
    case CUT_SHORT:
        writeFile(name, good.substr(0, random() % good.size()));
        break;
    case TOO_SMALL:
        writeFile(name, worldText(24, 30));
        break;
    case TOO_MANY_CELLS:
        writeFile(name, "65536,65536\n" + good.substr(8));
        break;
    case SIGNED_SIZE:
        writeFile(name, "-4294966996,-4294967046\n" + good.substr(8));
        break;
    case FIFO:
        mkfifo(name.c_str(), 0644);
        break;
    case FOLDER:
        mkdir(name.c_str(), 0755);
        break;
    case DEVICE:
        symlink("/dev/zero", name.c_str());
        break;
    case LINK_TO_NOWHERE:
        symlink("nowhere", name.c_str());
        break;
    case MISSING:
        break;
    case READ_ONLY:
        writeFile(name, good);
        chmod(name.c_str(), 0444);
        break;
    case KIND_COUNT:
        break;
    }
}

// What a save killed part-way leaves: a temporary file of a process that is
// gone, which the next start removes.
void leaveLeftover(int slot) {
    const pid_t gone = fork();
    if (gone == 0) {
        _exit(0);
    }
    waitpid(gone, nullptr, 0);
    writeFile("saves/savegame" + std::to_string(slot) + ".sav.new-" + std::to_string(gone) + "-0",
              "300,250\n...");
}

// Every button a player has but the way out (START, q or the window's close
// button) and full screen, which the game without a window does not have;
// the keyboard has no diagonals and the handheld no random soup's button
// (its menu has), nor back, select or the cells' size, and pushButton skips
// them there.
const Button playerButtons[] = {UP,
                                UP_RIGHT,
                                RIGHT,
                                DOWN_RIGHT,
                                DOWN,
                                DOWN_LEFT,
                                LEFT,
                                UP_LEFT,
                                BUTTON_X,
                                BUTTON_R,
                                BUTTON_L,
                                BUTTON_B,
                                BUTTON_A,
                                BUTTON_Y,
                                BUTTON_FAST_FORWARD,
                                BUTTON_REWIND,
                                BUTTON_UNDO,
                                BUTTON_RANDOM,
                                BUTTON_TURN_CLOCKWISE,
                                BUTTON_TURN_ANTICLOCKWISE,
                                BUTTON_MIRROR,
                                BUTTON_BACK,
                                BUTTON_SELECT,
                                BUTTON_LARGER,
                                BUTTON_SMALLER};

class GameSoakTest : public GameFixture {
protected:
    // Pushes one frame's random input. The menu's Exit line is never selected
    // with B or select: nothing else in the soak may end the game. Fast-forward
    // is held for one frame at a time, a few hundred frames in all: held as
    // long as the other buttons, it would fill half the soak with generations.
    void randomInput(std::mt19937& random) {
        if (fastForward) {
            pushButton(BUTTON_FAST_FORWARD, false);
            fastForward = false;
        }
        const unsigned roll = random() % 100;
        if (roll < 55) {
            return;
        }
        if (roll < 57) {
            // A burst, as a held-down keyboard or a bouncing button gives.
            for (int i = 0; i < 60; ++i) {
                pushKey(SDLK_a, i % 2 == 0);
            }
            return;
        }
        const Button button =
            playerButtons[random() % (sizeof playerButtons / sizeof *playerButtons)];
        if ((button == BUTTON_B || button == BUTTON_SELECT) && mayExit()) {
            return;
        }
        if (button < DIRECTIONS_END) {
            held[button] = !held[button];
            pushButton(button, held[button]);
        } else if (button == BUTTON_X) {
            holdX = !holdX;
            pushButton(button, holdX);
        } else if (button == BUTTON_FAST_FORWARD) {
            fastForward = true;
            ++fastForwardFrames;
            pushButton(button, true);
        } else {
            tapButton(button);
        }
    }

    // Whether B or select in the coming frame could pick the menu's Exit line: the
    // options page is open and its cursor is on Exit or may move there
    // first, one line up or down (round from the last to the first).
    bool mayExit() const {
        if (!menu().isActive() || menu().openPage() != menu::OPTIONS_PAGE) {
            return false;
        }
        bool directionHeld = false;
        for (bool down : held) {
            directionHeld = directionHeld || down;
        }
        const menu::PageTable& options = menu::pages[menu::OPTIONS_PAGE];
        int32_t exit = 1;
        while (options.lines[exit - 1].action != menu::EXIT_GAME) {
            ++exit;
        }
        const int32_t above = exit == 1 ? options.lineCount : exit - 1;
        const int32_t below = exit == options.lineCount ? 1 : exit + 1;
        const int32_t line = menu().selected(menu::OPTIONS_PAGE);
        return line == exit || (directionHeld && (line == above || line == below));
    }

    // Brings the game to the same state before each reading of the memory in
    // use: nothing held, no pattern floating, no selection, the menu and its
    // Patterns page closed (the page keeps its list while the menu is
    // hidden), the world of slot 9 loaded, the copy one live cell (whatever
    // the soak copied before), the undo history full of the steps of one
    // cell switched 70 times over, and a rewind point taken by one
    // generation, all in the 300 x 250 world.
    void settle() {
        for (int d = 0; d < DIRECTIONS_END; ++d) {
            if (held[d]) {
                pushButton(static_cast<Button>(d), false);
                held[d] = false;
            }
        }
        if (holdX) {
            pushButton(BUTTON_X, false);
            holdX = false;
        }
        if (fastForward) {
            pushButton(BUTTON_FAST_FORWARD, false);
            fastForward = false;
        }
        frames(1);
        if (game->isPlacing()) {
            tapButton(BUTTON_Y);
            frames(1);
        }
        if (menu().openPage() == menu::PATTERNS_PAGE) {
            if (!menu().isActive()) {
                tapButton(BUTTON_L);
                frames(1);
            }
            tapButton(BUTTON_Y);
            frames(1);
        }
        if (menu().isActive()) {
            tapButton(BUTTON_L);
            frames(1);
        }
        if (game->isSelecting()) {
            tapButton(BUTTON_DROP_SELECTION);
            frames(1);
        }
        ASSERT_FALSE(game->isPlacing() || game->isSelecting() ||
                     (menu().openPage() == menu::PATTERNS_PAGE));
        ASSERT_TRUE(game->loadGame(9));
        const Viewport& viewport = view().getViewport();
        const Point cursor = viewport.gridPosition(viewport.cursorTarget());
        if (!view().getWorld().isAlive(cursor.x + 1, cursor.y + 1)) {
            tapButton(BUTTON_B);
            frames(1);
        }
        game->startSelection();
        tapButton(BUTTON_COPY);
        tapButton(BUTTON_DROP_SELECTION);
        frames(1);
        ASSERT_EQ(1u, game->getSelecting().getCopy().getPopulation());
        for (int i = 0; i < 70; ++i) {
            tapButton(BUTTON_B);
            frames(1);
        }
        tapButton(BUTTON_Y);
        frames(1);
    }

    bool held[DIRECTIONS_END] = {};
    bool holdX = false;
    bool fastForward = false;
    int fastForwardFrames = 0;
    int fastFrames = 0;
    // 25 generations a second.
    static constexpr uint32_t fastestKeptSpeed = 5;
};

} // namespace

TEST_F(GameSoakTest, RandomPlayOfEverySlotKindStaysSoundAndFlat) {
    ASSERT_TRUE(isCountExact()) << "run it through CTest, or with "
                                   "GLIBC_TUNABLES=glibc.malloc.tcache_count=0";
    std::mt19937 random(20240914);
    for (int slot = 1; slot <= 5; ++slot) {
        makeSlot(random, slot, static_cast<SlotKind>(slot * 2));
    }
    // The world every memory reading starts from, in a slot the soak leaves
    // alone.
    writeFile("saves/savegame9.sav", worldWithCells(random, 300, 250));
    // Patterns to take: small, wider than the view, unreadable, a FIFO.
    mkdir("patterns", 0755);
    writeFile("patterns/glider.rle", "#N Glider\nx = 3, y = 3\nbo$2bo$3o!\n");
    writeFile("patterns/wide.rle", "x = 120, y = 3\n120o$b118ob$120o!\n");
    writeFile("patterns/bad.rle", "x = 3, y = 3, rule = B36/S23H\nbo$2bo$3o!\n");
    mkfifo("patterns/fifo.cells", 0644);

    // Standard error goes to a file, to be checked at the end; the
    // sanitizers' reports still reach the test's own standard error.
    const int testStderr = dup(2);
#if defined(LIFE_SOAK_ASAN)
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(testStderr)));
#endif
    const std::string errorFile = folder.path() + "/stderr";
    const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(errors, 0);
    dup2(errors, 2);
    close(errors);

    // The clock moves on as a real one does while the game works: a
    // millisecond at every reading. Standing still, it let each fast-forward
    // frame (and the flat-out speed) run to its bound, which under the
    // sanitizers made this run twenty times longer; moving, they end by the
    // clock as in play, as on a machine that takes a millisecond a generation.
    setTicksPerRead(1);
    game->start();
    size_t early = 0;
    int slotOperations = 0;
    int placingFrames = 0;
    int outcomes[SLOT_DAMAGED + 1] = {};
    for (int frame = 1; frame <= soakFrames; ++frame) {
        randomInput(random);
        if (frame % 40 == 0) {
            const int slot = 1 + random() % 5;
            ++slotOperations;
            if (random() % 4 == 0) {
                game->saveGame(slot);
            } else {
                game->loadGame(slot);
            }
            ++outcomes[game->lastSlotOutcome()];
        }
        if (frame % 200 == 0) {
            makeSlot(random, 1 + random() % 5, static_cast<SlotKind>(random() % KIND_COUNT));
        }
        if (frame % 5000 == 0) {
            leaveLeftover(1 + random() % 5);
            ++slotOperations;
            game->start();
        }
        placingFrames += game->isPlacing() ? 1 : 0;
        if (frame == earlyFrame || frame == soakFrames) {
            ++slotOperations;
            settle();
            ASSERT_EQ(uint32_t(History::stepLimit), view().getHistory().steps());
            const size_t inUse = bytesInUse();
            if (frame == earlyFrame) {
                early = inUse;
            } else {
                // A leak of four bytes in each of the soak's own slot
                // operations would break this bound.
                EXPECT_LE(inUse, early + 8 * 1024) << "bytes in use at frame " << earlyFrame << ": "
                                                   << early << ", at the end " << inUse;
            }
        }
        frames(1);
        // The speeds above 25 a second, and a Step of 10 generations or
        // more, are kept for one frame each time the random walk sets them,
        // as fast-forward is held for one: kept, the flat-out speed runs 30
        // generations a frame on this clock, and a large Step's catch-up up
        // to seven steps of 1000, which filled the soak with generations
        // (over 40 minutes under the sanitizers).
        if (game->speed() > fastestKeptSpeed || game->step() > 0) {
            ++fastFrames;
            game->setSpeed(std::min(game->speed(), fastestKeptSpeed));
            game->setStep(0);
        }
        if (frame % 100 == 0) {
            ASSERT_TRUE(worldInvariantsHold(view().getWorld())) << "frame " << frame;
        }
    }

    dup2(testStderr, 2);
    close(testStderr);
    std::ifstream lines(errorFile);
    const std::regex slotLine("ERROR \\(Game, Line (320|329|343|352)\\): .*"
                              "'saves/(savegame[1-59]|lastplayed)\\.sav'.*");
    // The patterns that cannot be read, and those larger than the world they
    // were taken into: the wide one, and those saved from larger worlds.
    const std::regex patternLine(
        "ERROR \\(Game, Line 370\\): patterns/(bad\\.rle, line 1: rule "
        "\"B36/S23H\".*|fifo\\.cells: "
        "could not be read|(wide|pattern[0-9]+)\\.rle, line [12]: pattern of [0-9]+ x [0-9]+ cells "
        "is larger than [0-9]+ x [0-9]+)");
    const std::string tooSmall =
        "ERROR (World, Line 210): Please choose a fieldsize bigger than 25x25.";
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_TRUE(line == tooSmall || std::regex_match(line, slotLine) ||
                    std::regex_match(line, patternLine))
            << line;
    }
    // The soak's failing loads and saves wrote lines: the file did catch them.
    EXPECT_GT(count, 0);
    std::cout << soakFrames << " frames, " << slotOperations << " slot operations of the soak's "
              << "own, " << count << " diagnostic lines; outcomes (SlotOutcome order):";
    for (int outcome : outcomes) {
        std::cout << " " << outcome;
    }
    std::cout << "; " << fastForwardFrames << " frames of fast-forward, " << fastFrames
              << " faster than 25 a second or with a Step of 10 or more, " << placingFrames
              << " frames with a pattern floating, "
              << std::distance(std::filesystem::directory_iterator("patterns"),
                               std::filesystem::directory_iterator()) -
                     4
              << " patterns saved\n";
    EXPECT_GT(placingFrames, 0) << "the soak never placed a pattern";
    EXPECT_GT(fastFrames, 0) << "the soak never ran faster than 25 a second, nor a larger Step";
}
