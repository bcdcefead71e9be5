// Diagnostic lines, and how each build leaves the program. Built three times:
// as the desktop build (no launcher), as the handheld build with the stand-in
// launcher, and as the handheld build with a launcher that does not exist.
#include "Diagnostics.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

std::string captured(void (*write)()) {
    ::testing::internal::CaptureStderr();
    write();
    return ::testing::internal::GetCapturedStderr();
}

// Runs `body` in a child process; returns its exit status (or -1 when it was
// killed by a signal) and what it wrote to standard error.
struct ChildResult {
    int status;
    std::string err;
};

ChildResult inChild(void (*body)()) {
    char path[] = "/tmp/life-diagnostics-XXXXXX";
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

void leaveFatally() {
    startSdl();
    fatalError("Menu", 90, "Could not load '%s'", "./img/Arrow.bmp");
}

} // namespace

TEST(Diagnostics, PrintErrorWritesOnePrefixedLine) {
    struct Case {
        void (*write)();
        const char* expected;
    } const cases[] = {
        {[] {
             printError("Game", 343, "Could not open file '%s' for reading.",
                        "saves/savegame1.sav");
         },
         "ERROR (Game, Line 343): Could not open file 'saves/savegame1.sav' for reading.\n"},
        {[] { printError("World", 210, "Please choose a fieldsize bigger than 25x25."); },
         "ERROR (World, Line 210): Please choose a fieldsize bigger than 25x25.\n"},
        {[] { printError("Joystick", 7, "ends in its own newline\n"); },
         "ERROR (Joystick, Line 7): ends in its own newline\n\n"},
        {[] { printError("NumberDisplay", 4294967295u, "%d of %s", -3, "many"); },
         "ERROR (NumberDisplay, Line 4294967295): -3 of many\n"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        EXPECT_EQ(cases[i].expected, captured(cases[i].write));
    }
}

#if defined(LIFE_TEST_DESKTOP)

TEST(Diagnostics, DesktopLeavesWithSuccessAndFatalErrorsWithFailure) {
    const ChildResult normal = inChild(leaveNormally);
    EXPECT_EQ(0, normal.status);
    EXPECT_EQ("", normal.err);

    const ChildResult fatal = inChild(leaveFatally);
    EXPECT_EQ(EXIT_FAILURE, fatal.status);
    EXPECT_EQ("ERROR (Menu, Line 90): Could not load './img/Arrow.bmp'\n", fatal.err);
}

#elif defined(LIFE_TEST_LAUNCHER)

TEST(Diagnostics, HandsOverToTheLauncherInItsOwnFolder) {
    const std::string record = ::testing::TempDir() + "launcher-record";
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

TEST(Diagnostics, MissingLauncherEndsWithFailureAfterOneLine) {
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
