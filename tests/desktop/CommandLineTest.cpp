// The desktop game's command line: what each set of arguments asks for, and
// the one line a refusal prints.
#include "desktop/CommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using desktop::CommandLine;

namespace {

// Calls the parser the way main would: {"--scale", "3"} becomes argc 3 and argv life, --scale, 3,
// nullptr. The list is taken by value, so the name can go in front and the writable pointers lead
// into this copy, not into the caller's table.
CommandLine read(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "life");
    std::vector<char*> argv;
    // By reference, because argv must point at the vector's own strings. The program name goes in
    // before this loop: an insert afterwards could move the strings and leave the pointers
    // dangling.
    for (std::string& argument : arguments) {
        argv.push_back(&argument[0]);
    }
    // The argv of main ends in a null pointer that argc does not count, so the count passed on is
    // that of the arguments, not argv's size.
    argv.push_back(nullptr);
    return desktop::readCommandLine(int(arguments.size()), argv.data());
}

TEST(CommandLineTest, ReadsEachAction) {
    // The first argument that settles the outcome wins: --version hides the --bogus after it,
    // while --bogus before --help is refused. A scale of 0 in a PLAY row means that none was
    // given.
    const struct {
        std::vector<std::string> arguments;
        CommandLine::Action action;
        int32_t scale;
        std::string message;
    } cases[] = {
        {{}, CommandLine::PLAY, 0, ""},
        {{"--scale", "3"}, CommandLine::PLAY, 3, ""},
        {{"--scale=8"}, CommandLine::PLAY, 8, ""},
        {{"--scale", "1", "--scale", "2"}, CommandLine::PLAY, 2, ""}, // the last one counts
        {{"--sc", "2"}, CommandLine::PLAY, 2, ""},                    // shortened
        {{"--help"}, CommandLine::HELP, 0, ""},
        {{"--scale", "2", "--version", "--bogus"}, CommandLine::VERSION, 2, ""},
        {{"--scale", "0"},
         CommandLine::REFUSED,
         0,
         "life: --scale takes a whole number from 1 to 8, not '0' (see life --help)"},
        {{"--scale", "9"},
         CommandLine::REFUSED,
         0,
         "life: --scale takes a whole number from 1 to 8, not '9' (see life --help)"},
        {{"--scale", "2x"},
         CommandLine::REFUSED,
         0,
         "life: --scale takes a whole number from 1 to 8, not '2x' (see life --help)"},
        {{"--scale"},
         CommandLine::REFUSED,
         0,
         "life: the option '--scale' needs a value (see life --help)"},
        {{"--fullscreen"},
         CommandLine::REFUSED,
         0,
         "life: unknown option '--fullscreen' (see life --help)"},
        {{"-x"}, CommandLine::REFUSED, 0, "life: unknown option '-x' (see life --help)"},
        {{"--help=me"},
         CommandLine::REFUSED,
         0,
         "life: the option '--help' takes no value (see life --help)"},
        {{"--bogus", "--help"},
         CommandLine::REFUSED,
         0,
         "life: unknown option '--bogus' (see life --help)"},
        {{"world.sav"},
         CommandLine::REFUSED,
         0,
         "life: unexpected argument 'world.sav' (see life --help)"},
    };
    for (const auto& c : cases) {
        std::string written;
        for (const std::string& argument : c.arguments) {
            written += " " + argument;
        }
        SCOPED_TRACE("life" + written);
        const CommandLine result = read(c.arguments);
        EXPECT_EQ(c.action, result.action);
        // The 0 in the REFUSED rows only fills the column; the scale left behind by a refusal is
        // not checked.
        if (c.action != CommandLine::REFUSED) {
            EXPECT_EQ(c.scale, result.scale);
        }
        EXPECT_EQ(c.message, result.message);
    }
}

TEST(CommandLineTest, UsageNamesEveryOptionAndTheDesktopsKeys) {
    const std::string usage = desktop::usage();
    // Plain substring searches, so runs of spaces count too: the entries with a key and its
    // meaning also pin the width of the key column.
    for (const char* word :
         {"--scale N", "--help", "--version", "Esc", "Enter", "F11", "F1", "+, -", "click", "drag",
          "wheel", "Backspace   rewind", "z           undo", "n           a random soup",
          "f (held)    fast-forward"}) {
        EXPECT_NE(std::string::npos, usage.find(word)) << word;
    }
    EXPECT_EQ('\n', usage.back());
}

} // namespace
