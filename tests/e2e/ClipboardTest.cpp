// The game on a real X server's clipboard (run by clipboard-test.sh under
// Xvfb): a whole Game in its window, and another X client (clipboard-peer)
// that owns the clipboard with a text, as an editor that copied it, or reads
// what the game offers, as an editor that pastes. The game pastes RLE,
// plaintext and Life 1.06, small or by INCR, refuses what is no pattern with
// the reader's line, and offers its copies as RLE text, by INCR when large.
#include "desktop/DesktopFrontend.h"
#include "game/FloatingPattern.h"
#include "game/Game.h"
#include "game/Selecting.h"
#include "patterns/PatternFormat.h"
#include "support/FakeClock.h"
#include "support/PatternChecks.h"
#include "support/SdlSupport.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

extern char** environ;

using namespace lifetest;

namespace {

const char* peerPath() {
    const char* path = std::getenv("LIFE_CLIPBOARD_PEER");
    return path != nullptr ? path : "clipboard-peer";
}

const std::string gliderRle = "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
const Picture glider = {".O.", "..O", "OOO"};

// clipboard-peer running, its standard output read through a pipe.
class Peer {
public:
    explicit Peer(const std::vector<std::string>& arguments) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<char*> argv = {const_cast<char*>(peerPath())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid, peerPath(), &actions, nullptr, argv.data(), environ) != 0) {
            ADD_FAILURE() << "could not start " << peerPath();
            pid = -1;
            ended = true;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        out = pipeEnds[0];
        fcntl(out, F_SETFL, O_NONBLOCK);
    }
    ~Peer() {
        if (pid > 0 && !ended) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        close(out);
    }

    // Takes what the peer printed so far; true once it has ended.
    bool takeOutput() {
        char buffer[65536];
        for (ssize_t got; (got = ::read(out, buffer, sizeof buffer)) > 0;) {
            printed.append(buffer, size_t(got));
        }
        if (!ended && pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            takeOutput(); // what it printed before it ended
        }
        return ended;
    }

    std::string printed;
    int status = 0;
    bool ended = false;

private:
    pid_t pid = -1;
    int out = -1;
};

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setTicks(1000);
        const desktop::Size screen = {1000, 700};
        frontend.reset(new desktop::DesktopFrontend(1, screen));
        game.reset(new Game(frontend.get()));
        ASSERT_TRUE(frontend->getClipboard().isOpen()) << "no X clipboard: is DISPLAY set?";
    }
    void TearDown() override {
        game.reset();
        frontend.reset();
    }

    // Runs the game's frames until `done` holds, for up to a minute of real
    // time: a busy machine may hold the peer or the X server for seconds.
    template <typename Done>
    bool framesUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            game->frame();
            advanceTicks(100);
        }
        return true;
    }

    // A peer that owns the clipboard with `text`, once it says it does.
    std::unique_ptr<Peer> owner(const std::string& text, size_t chunk = 65536) {
        std::ofstream(folder.path() + "/offered", std::ios::binary) << text;
        auto peer = std::make_unique<Peer>(
            std::vector<std::string>{"own", folder.path() + "/offered", std::to_string(chunk)});
        EXPECT_TRUE(framesUntil([&] {
            peer->takeOutput();
            return peer->printed == "owning\n" || peer->ended;
        })) << "the peer never owned the clipboard";
        return peer;
    }

    // What a peer reads from the clipboard as `target`, the game answering
    // meanwhile; `status` gets the peer's exit status.
    std::string readAs(const char* target, int& status) {
        Peer peer({"read", target});
        EXPECT_TRUE(framesUntil([&] { return peer.takeOutput(); })) << "the read never ended";
        status = WIFEXITED(peer.status) ? WEXITSTATUS(peer.status) : -1;
        return peer.printed;
    }

    ScratchFolder folder;
    std::unique_ptr<desktop::DesktopFrontend> frontend;
    std::unique_ptr<Game> game;
};

} // namespace

TEST_F(ClipboardTest, PastesThePatternTextAnotherProgramOwns) {
    std::string blankLines(300 * 1024, '\n');
    const struct {
        const char* what;
        std::string text;
        size_t chunk;
    } cases[] = {
        {"RLE", gliderRle, 65536},
        {"plaintext", "!Name: Glider\n.O.\n..O\nOOO\n", 65536},
        {"Life 1.06 by INCR in many chunks", "#Life 1.06\n#N Glider\n1 0\n2 1\n0 2\n1 2\n2 2\n",
         16},
        {"RLE of 300 KiB by INCR", "#N Glider\nx = 3, y = 3\n" + blankLines + "bo$2bo$3o!\n",
         65536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto peer = owner(c.text, c.chunk);
        Pattern pattern;
        PatternError error;
        Point whole;
        ASSERT_TRUE(game->pastePattern(pattern, error, Point(300, 250), whole))
            << error.getMessage();
        EXPECT_EQ(picture(pattern), glider);
        EXPECT_EQ(whole, Point(3, 3));
        EXPECT_STREQ(pattern.getName(), "Glider");
    }
}

// What is no pattern, or more than the game takes, changes nothing and gets
// one line for the top bar.
TEST_F(ClipboardTest, TextThatIsNoPatternGetsItsLine) {
    const std::string tooLarge = "x = 3, y = 3\n" + std::string(5 * 1024 * 1024, '\n');
    const struct {
        const char* what;
        std::string text; // "" for an image
        std::string message;
    } cases[] = {
        {"prose", "Dear Bill,\nbo$2bo$3o!\n",
         "Clipboard: not a pattern in RLE, plaintext or Life 1.06"},
        {"a rule not Life-like", "x = 3, y = 3, rule = B36/S23H\nbo$2bo$3o!\n",
         "Clipboard, line 1: rule \"B36/S23H\": Hexagonal rules are not supported."},
        {"5 MiB by INCR", tooLarge, "Clipboard: too large"},
        {"an image", "", "Clipboard: not text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Peer> peer;
        if (c.text.empty()) {
            peer = std::make_unique<Peer>(std::vector<std::string>{"own-image"});
            ASSERT_TRUE(framesUntil([&] { return peer->takeOutput() || !peer->printed.empty(); }));
        } else {
            peer = owner(c.text);
        }
        Pattern pattern;
        PatternError error;
        Point whole;
        EXPECT_FALSE(game->pastePattern(pattern, error, Point(300, 250), whole));
        EXPECT_EQ(error.getMessage(), c.message);
        EXPECT_EQ(pattern.getPopulation(), 0u);
    }
    // The last owner gone, its window with it: nothing on the clipboard, and
    // no failure to tell (a paste then floats the game's own copy).
    Pattern pattern;
    PatternError error;
    Point whole;
    EXPECT_FALSE(game->pastePattern(pattern, error, Point(300, 250), whole));
    EXPECT_FALSE(error.isSet()) << error.getMessage();
}

// The game's copy is RLE text for any program that asks, in the forms text
// goes by, and by INCR when it is large; the game pastes its own copy too,
// until another program takes the clipboard.
TEST_F(ClipboardTest, TheGameOffersItsCopyAsRleText) {
    Pattern pattern;
    PatternError error;
    ASSERT_TRUE(readText(gliderRle, PATTERN_RLE, pattern, error));
    ASSERT_TRUE(game->copyPattern(pattern));
    const std::string expected = rleText(pattern);
    int status = -1;
    EXPECT_EQ(readAs("UTF8_STRING", status), expected);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readAs("STRING", status), expected);
    EXPECT_EQ(readAs("TEXT", status), expected);
    const std::string targets = readAs("TARGETS", status);
    for (const char* form : {"TARGETS\n", "UTF8_STRING\n", "STRING\n", "TEXT\n"}) {
        EXPECT_NE(targets.find(form), std::string::npos) << form << " not in\n" << targets;
    }
    readAs("image/png", status);
    EXPECT_EQ(status, 3) << "a form the game has not was not refused";

    Pattern pasted;
    Point whole;
    ASSERT_TRUE(game->pastePattern(pasted, error, Point(300, 250), whole)) << error.getMessage();
    EXPECT_EQ(picture(pasted), glider);

    // A checkerboard of 300 x 250 cells is some 75 KB of RLE: by INCR.
    Pattern board;
    for (uint32_t y = 0; y < 250; ++y) {
        for (uint32_t x = y % 2; x < 300; x += 2) {
            ASSERT_TRUE(board.addCell(x, y));
        }
    }
    board.finishCells();
    ASSERT_TRUE(game->copyPattern(board));
    const std::string large = rleText(board);
    ASSERT_GT(large.size(), size_t(desktop::Clipboard::CHUNK_BYTES));
    EXPECT_EQ(readAs("UTF8_STRING", status), large);

    // Another program's copy replaces the game's.
    const auto peer = owner(gliderRle);
    ASSERT_TRUE(framesUntil([&] { return !frontend->getClipboard().isOffering(); }))
        << "the game never heard it lost the clipboard";
    ASSERT_TRUE(game->pastePattern(pasted, error, Point(300, 250), whole)) << error.getMessage();
    EXPECT_EQ(picture(pasted), glider);
}

// Another program's pattern larger than the world floats clipped to it, its
// top-left part, with a line that says what was left out; placed, it leaves
// the world's cells beyond it as they were.
TEST_F(ClipboardTest, APasteLargerThanTheWorldFloatsClippedWithItsLine) {
    // A glider at the top-left corner, and a block beyond the world's width.
    const auto peer = owner("x = 400, y = 3\nbo$2bo394b2o$3o394b2o!\n");
    SDL_Event event = keyEvent(SDLK_v, true);
    event.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&event);
    game->frame();
    ASSERT_TRUE(game->isPlacing()) << game->message();
    const Pattern& floating = game->getFloatingPattern().getPattern();
    EXPECT_EQ(floating.getSize(), Point(300, 3));
    EXPECT_EQ(floating.getPopulation(), 5u) << "the block lay beyond the world";
    EXPECT_EQ(game->message(), "Clipped to 300 x 3 of 400 x 3");
}

// As a player does it: Ctrl+C on a selection puts its cells on the clipboard,
// where another program reads them as RLE, and Ctrl+V floats the pattern text
// another program owns.
TEST_F(ClipboardTest, CtrlCAndCtrlVGoThroughTheClipboard) {
    const auto press = [&](SDLKey key, SDLMod mod) {
        for (const bool down : {true, false}) {
            SDL_Event event = keyEvent(key, down);
            event.key.keysym.mod = mod;
            SDL_PushEvent(&event);
            game->frame();
            advanceTicks(100);
        }
    };
    const auto peer = owner(gliderRle);
    press(SDLK_v, KMOD_LCTRL);
    ASSERT_TRUE(game->isPlacing()) << game->message();
    EXPECT_EQ(picture(game->getFloatingPattern().getPattern()), glider);
    game->placePattern();
    ASSERT_FALSE(game->isPlacing());

    // The placed glider selected whole, turned (so that it is not what the
    // other program offers) and copied: a program reads it back as RLE.
    game->getSelecting().selectLiveArea();
    press(SDLK_PERIOD, KMOD_NONE);
    press(SDLK_c, KMOD_LCTRL);
    EXPECT_EQ("5 cells copied", game->message());
    int status = -1;
    Pattern read;
    PatternError error;
    ASSERT_TRUE(readText(readAs("UTF8_STRING", status), PATTERN_RLE, read, error))
        << error.getMessage();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(picture(read), Picture({"O..", "O.O", "OO."}));
}
