// The desktop game's command line:
//   life [--scale N]      play, the window N times enlarged (1 to 8)
//   life --help           usage, the options, the keys and the mouse
//   life --version        the game's version
// Anything else is refused with a one-line message (the caller leaves with
// status 2). Options may be shortened as long as they stay unambiguous.
#ifndef LIFE_DESKTOP_COMMAND_LINE_H
#define LIFE_DESKTOP_COMMAND_LINE_H

#include <stdint.h>
#include <string>

namespace desktop {

struct CommandLine {
    enum Action { PLAY, HELP, VERSION, REFUSED };

    Action action;
    int32_t scale;       // PLAY: smallestScale..largestScale, or 0 for the default
    std::string message; // REFUSED: the line to print, without its newline
};

// Reads argv[1..argc-1]. The first --help or --version wins over the rest
// unless an option before it was refused.
CommandLine readCommandLine(int argc, char** argv);

// The text --help prints, ending in a newline.
const char* usage();

} // namespace desktop

#endif
