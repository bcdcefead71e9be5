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
         "ERROR (Joystick, Line 7): ends in its own newline\\x0A\n"},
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

// A message shows as one line that does nothing to the terminal, whatever
// bytes a file name puts in it: control bytes, DEL, the C1 controls and bytes
// of no UTF-8 character show as \xHH, printable ASCII and UTF-8 characters as
// they are. A name with ESC and BEL once retitled and cleared the terminal.
TEST(Diagnostics, BytesThatWouldActOnTheTerminalShowEscaped) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"plain 'text' ~", "plain 'text' ~"},
        {"\x1b]0;title\x07", "\\x1B]0;title\\x07"},
        {"line\nend\r\ttab\x7f", "line\\x0Aend\\x0D\\x09tab\\x7F"},
        {"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80"},
        {"\xc2\x9b" "2J \x9b" "2J", "\\xC2\\x9B2J \\x9B2J"},           // C1's CSI, as UTF-8 and alone
        {"\xc2\xa0\xdf\xbf", "\xc2\xa0\xdf\xbf"},                // the first and last of two bytes
        {"\xc0\xaf \xe0\x80\xaf", "\\xC0\\xAF \\xE0\\x80\\xAF"}, // overlong
        {"\xed\xa0\x80 \xf4\x90\x80\x80",
         "\\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80"}, // surrogate, too large
        {"cut \xe2\x86", "cut \\xE2\\x86"},
        {"\xff\xfe", "\\xFF\\xFE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ::testing::internal::CaptureStderr();
        printError("Game", 370, "%s", c.text);
        EXPECT_EQ(std::string("ERROR (Game, Line 370): ") + c.shown + "\n",
                  ::testing::internal::GetCapturedStderr());
    }
}
