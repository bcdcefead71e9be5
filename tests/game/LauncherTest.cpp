// How each build leaves the game, normally and after a fatal error. Built
// three times: as the desktop build (no launcher), as the handheld build with
// the stand-in launcher, and as the handheld build with a launcher that does
// not exist.
#include "game/Launcher.h"

#include "support/ScratchFiles.h"
#include "world/Diagnostics.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

// Runs `body` in a child process; returns its exit status (or -1 when it was
// killed by a signal) and what it wrote to standard error.
struct ChildResult {
    int status;
    std::string err;
};

ChildResult inChild(void (*body)()) {
    char path[] = "/tmp/life-launcher-XXXXXX";
    const int errFile = mkstemp(path);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(errFile, 2);
        body();
        _exit(99); // the way out came back
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    std::ifstream in(path);
    ChildResult result = {
        WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
    close(errFile);
    unlink(path);
    return result;
}

// A child that has SDL running (on the dummy driver) when it leaves, as the
// game does.
void startSdl() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetVideoMode(320, 240, 16, 0);
}

void leaveNormally() {
    startSdl();
    exitToLauncher();
}

// A fatal error after the game has installed the launcher as its way out.
void leaveFatally() {
    startSdl();
    setExitHandler(leaveToLauncher);
    fatalError("Menu", 90, "Could not load '%s'", "./img/Arrow.bmp");
}

} // namespace

#if defined(LIFE_TEST_DESKTOP)

TEST(Launcher, DesktopLeavesWithSuccessAndFatalErrorsWithFailure) {
    const ChildResult normal = inChild(leaveNormally);
    EXPECT_EQ(0, normal.status);
    EXPECT_EQ("", normal.err);

    const ChildResult fatal = inChild(leaveFatally);
    EXPECT_EQ(EXIT_FAILURE, fatal.status);
    EXPECT_EQ("ERROR (Menu, Line 90): Could not load './img/Arrow.bmp'\n", fatal.err);
}

#elif defined(LIFE_TEST_LAUNCHER)

TEST(Launcher, HandsOverToTheLauncherInItsOwnFolder) {
    lifetest::TemporaryFolder scratch;
    const std::string record = scratch.file("launcher-record");
    setenv("LIFE_LAUNCHER_RECORD", record.c_str(), 1);
    const std::string launcher = LIFE_TEST_LAUNCHER;
    const std::string folder = launcher.substr(0, launcher.rfind('/'));

    void (*const ways[])() = {leaveNormally, leaveFatally};
    const char* const lines[] = {"", "ERROR (Menu, Line 90): Could not load './img/Arrow.bmp'\n"};
    for (int i = 0; i < 2; ++i) {
        unlink(record.c_str());
        const ChildResult result = inChild(ways[i]);
        EXPECT_EQ(0, result.status) << "the launcher's own status";
        EXPECT_EQ(lines[i], result.err);
        std::ifstream in(record.c_str());
        std::string argument0, directory;
        std::getline(in, argument0);
        std::getline(in, directory);
        EXPECT_EQ(launcher, argument0);
        EXPECT_EQ(folder, directory);
    }
}

#elif defined(LIFE_TEST_MISSING_LAUNCHER)

TEST(Launcher, MissingLauncherEndsWithFailureAfterOneLine) {
    const std::string expected = std::string("ERROR (Diagnostics, Line 60): Could not start the "
                                             "launcher '") +
                                 LIFE_TEST_MISSING_LAUNCHER + "'.\n";
    const ChildResult normal = inChild(leaveNormally);
    EXPECT_EQ(EXIT_FAILURE, normal.status);
    EXPECT_EQ(expected, normal.err);

    const ChildResult fatal = inChild(leaveFatally);
    EXPECT_EQ(EXIT_FAILURE, fatal.status);
    EXPECT_EQ("ERROR (Menu, Line 90): Could not load './img/Arrow.bmp'\n" + expected, fatal.err);
}

#else
#error "build this test with one of the LIFE_TEST_* variants"
#endif
