/*
 * Turns argv into one CommandLine value: play at some scale, show the help, show the version, or
 * refuse with a line to print. A loop takes one option at a time from getopt_long and leaves at
 * the first help, version or refusal; leftover words are checked only when the options run out.
 * Nothing is printed here and the process goes on: the caller acts on the result. The reading goes
 * through getopt's global variables, so two calls must not overlap.
 */
#include "desktop/CommandLine.h"

#include "desktop/Placement.h"

#include <getopt.h>
#include <stdlib.h>

namespace desktop {

namespace {

// The letters are only return values for the long options: no short options are listed in
// readCommandLine, so -h is refused as unknown. They must not be 0, since a nonzero optopt marks a
// known long option.
enum Option { HELP_OPTION = 'h', VERSION_OPTION = 'v', SCALE_OPTION = 's' };

// Wraps the bare reason: "unknown option '-x'" becomes "life: unknown option '-x' (see life
// --help)".
CommandLine refused(const std::string& message) {
    CommandLine result = {CommandLine::REFUSED, 0, "life: " + message + " (see life --help)"};
    return result;
}

// The scale in `text`, or 0 when it is not a whole number in range.
int32_t scaleIn(const char* text) {
    char* end = 0;
    const long value = strtol(text, &end, 10);
    // strtol leaves end at the first character it could not use: "4x" stops at the x, and "" or
    // "big" leaves end at the start, so all three are refused. A number too large for a long comes
    // back as LONG_MAX or LONG_MIN and fails the range test. Leading spaces and a plus sign pass.
    if (end == text || *end != '\0' || value < smallestScale || value > largestScale) {
        return 0;
    }
    return static_cast<int32_t>(value);
}

// The option getopt has just refused, as it was written: a long one up to any
// '=', a short one on its own.
std::string refusedOption(char** argv) {
    const std::string written = argv[optind - 1];
    if (written.compare(0, 2, "--") == 0) {
        // Without an '=' find gives npos and the whole word is kept; "--help=yes" becomes
        // "--help".
        return written.substr(0, written.find('='));
    }
    return std::string("-") + static_cast<char>(optopt);
}

} // namespace

CommandLine readCommandLine(int argc, char** argv) {
    // A 0 in the third field makes getopt_long return the fourth. The row of zeros ends the table
    // and must stay last.
    static const struct option options[] = {
        {"help", no_argument, 0, HELP_OPTION},
        {"version", no_argument, 0, VERSION_OPTION},
        {"scale", required_argument, 0, SCALE_OPTION},
        {0, 0, 0, 0},
    };
    CommandLine result = {CommandLine::PLAY, 0, ""};
    // getopt keeps its place between calls; 0 starts it afresh. Its own
    // messages are left out: every refusal is one line of ours.
    optind = 0;
    opterr = 0;
    for (;;) {
        // The leading colon makes a missing value come back as ':' instead of '?', so that the two
        // can be worded differently. GNU getopt moves plain words behind the options, unless
        // POSIXLY_CORRECT is set, so "life x --help" still reaches the help.
        const int option = getopt_long(argc, argv, ":", options, 0);
        if (option == -1) {
            break;
        }
        switch (option) {
        case HELP_OPTION:
            result.action = CommandLine::HELP;
            return result;
        case VERSION_OPTION:
            result.action = CommandLine::VERSION;
            return result;
        case SCALE_OPTION:
            result.scale = scaleIn(optarg);
            // 0 is scaleIn's failure but also means the default scale, so it must be refused here;
            // otherwise "--scale 0" would quietly play at the default size. When --scale is given
            // twice, the last value stands.
            if (result.scale == 0) {
                return refused(std::string("--scale takes a whole number from 1 to 8, not '") +
                               optarg + "'");
            }
            break;
        case ':':
            return refused("the option '" + refusedOption(argv) + "' needs a value");
        default:
            // getopt names a known long option that was given a value.
            if (optopt != 0 && argv[optind - 1][1] == '-') {
                // For "--help=yes" optopt is 'h' and the word begins with two dashes. An unknown
                // long option leaves optopt at 0, and "-x" has no second dash, so both go on to
                // the line below.
                return refused("the option '" + refusedOption(argv) + "' takes no value");
            }
            return refused("unknown option '" + refusedOption(argv) + "'");
        }
    }
    // optind now stands at the first word that is no option; only that one is named.
    if (optind < argc) {
        return refused(std::string("unexpected argument '") + argv[optind] + "'");
    }
    return result;
}

// The lines join into one string literal, which the caller must not free or change. The scale
// range is written out here and in the refusal of --scale, so a change to smallestScale or
// largestScale needs both texts changed too.
const char* usage() {
    return "Usage: life [--scale N]\n"
           "       life --help | --version\n"
           "\n"
           "Conway's Game of Life: edit a 300 x 250 world, run it or step it, and keep\n"
           "worlds in five save slots.\n"
           "\n"
           "Options:\n"
           "  --scale N   show the game N times enlarged, N from 1 to 8; by default the\n"
           "              largest scale up to 4 that leaves room on the screen\n"
           "  --help      print this help and leave\n"
           "  --version   print the game's version and leave\n"
           "\n"
           "Keys in play:\n"
           "  arrows      move the cursor (the view scrolls at the margins)\n"
           "  v + arrows  scroll the view\n"
           "  space       switch the cell under the cursor\n"
           "  p           run or pause\n"
           "  s           one generation\n"
           "  f (held)    fast-forward: as many generations as a frame has time for\n"
           "  Backspace   rewind: back to the world as it was when it last began to run\n"
           "  z           undo the last change (a cell, a drawing, Clear, a load,\n"
           "              a random soup, a rewind)\n"
           "  n           a random soup over the whole world\n"
           "  r, Esc      open the menu (Esc closes the rules first)\n"
           "  l, F1, h    show the rules, then selecting's, then hide them\n"
           "  +, -        larger or smaller cells\n"
           "  0           fit: the largest cells that show every live cell\n"
           "  F11         full screen on or off\n"
           "  g           the population's graph of the last 300 generations (g again\n"
           "              closes it; Ctrl+S on it saves it as graph<n>.png beside\n"
           "              your patterns)\n"
           "  q           quit (or close the window)\n"
           "\n"
           "Keys in the menu:\n"
           "  up, down            choose an entry\n"
           "  left, right         change the speed or the cell size; on the Patterns\n"
           "                      page, a page of patterns up or down\n"
           "  space, Enter        select\n"
           "  s, Esc              back, or close the menu\n"
           "  i                   on the Patterns page, the selected pattern's whole\n"
           "                      name, authors and comments (or click its preview);\n"
           "                      i again goes back\n"
           "  r                   close the menu\n"
           "  f, Backspace, z, n  as in play\n"
           "\n"
           "Placing a pattern chosen on the menu's Patterns page:\n"
           "  arrows              move it (the view scrolls at the margins)\n"
           "  . and ,             turn it clockwise or anticlockwise\n"
           "  m                   mirror it\n"
           "  space, Enter        place it\n"
           "  s, Esc              put it away\n"
           "  t                   place it over the world, or as a stamp whose dead\n"
           "                      cells clear what lies beneath\n"
           "\n"
           "Selecting part of the world (Shift and drag with the mouse also selects):\n"
           "  Shift+arrows        start a selection at the cursor, and stretch it\n"
           "  arrows              stretch it (the view scrolls at the margins)\n"
           "  Ctrl+A              select the live cells\n"
           "  Ctrl+C, Ctrl+X      copy it, cut it (copy, then clear inside)\n"
           "  Ctrl+V              paste: the copy floats at the cursor to be placed\n"
           "  Delete              clear inside\n"
           "  Shift+Delete        clear outside\n"
           "  n                   a random soup inside\n"
           "  . and ,             turn it clockwise or anticlockwise\n"
           "  m                   mirror it\n"
           "  Ctrl+S              save its live cells as a new pattern\n"
           "  Esc                 drop the selection\n"
           "\n"
           "The mouse:\n"
           "  click       switch the cell under the pointer and put the cursor there;\n"
           "              in the menu, choose the entry (or the step of a bar);\n"
           "              beside the menu, close it; on the top bar's keys, their work\n"
           "  drag        draw: every cell crossed takes the state of the first one;\n"
           "              undo takes the whole stroke back; on a list's scroll bar,\n"
           "              scroll the list\n"
           "  wheel       larger or smaller cells; over the menu, scroll its list\n"
           "  A pattern being placed follows the pointer; a click places it.\n";
}

} // namespace desktop
