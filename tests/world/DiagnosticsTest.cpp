// Diagnostic lines, and the way out a fatal one takes: the plain exit, or the
// one the program installed.
#include "world/Diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string captured(void (*write)()) {
    ::testing::internal::CaptureStderr();
    write();
    return ::testing::internal::GetCapturedStderr();
}

void fatal() {
    fatalError("Menu", 90, "Could not load '%s'", "./img/Arrow.bmp");
}

// A way out that says it was taken and ends with a status of its own.
void recordingExit(int status) {
    std::fprintf(stderr, "way out taken with status %d\n", status);
    std::exit(42);
}

// A way out that comes back.
void returningExit(int) {}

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

TEST(Diagnostics, FatalErrorLeavesThroughTheInstalledWayOut) {
    const std::string line = "^ERROR \\(Menu, Line 90\\): Could not load './img/Arrow.bmp'\n";
    const struct {
        void (*wayOut)(int);
        int status;
        std::string err;
    } cases[] = {
        {nullptr, EXIT_FAILURE, line + "$"}, // none installed: a plain exit
        {recordingExit, 42, line + "way out taken with status 1\n$"},
        {returningExit, EXIT_FAILURE, line + "$"}, // it came back: a plain exit
    };
    for (const auto& c : cases) {
        EXPECT_EXIT((setExitHandler(c.wayOut), fatal()), ::testing::ExitedWithCode(c.status),
                    c.err);
    }
}
