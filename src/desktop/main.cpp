// Life on the desktop: reads the command line, finds the game's files and the
// player's save slots, and plays in a window. See CommandLine.h, Folders.h
// and DesktopFrontend.h.
#include "desktop/CommandLine.h"
#include "desktop/DesktopFrontend.h"
#include "desktop/Folders.h"
#include "game/Game.h"
#include "world/Diagnostics.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

// The build names the game's version and where an installed copy keeps its
// data, seen from its executable (cmake/Desktop.cmake); these stand in when a
// file is compiled on its own, as the C++98 checks do.
#ifndef LIFE_VERSION
#define LIFE_VERSION "unknown"
#endif
#ifndef LIFE_INSTALLED_DATA
#define LIFE_INSTALLED_DATA "../share/life"
#endif

int main(int argc, char** argv) {
    const desktop::CommandLine commandLine = desktop::readCommandLine(argc, argv);
    switch (commandLine.action) {
    case desktop::CommandLine::HELP:
        fputs(desktop::usage(), stdout);
        return EXIT_SUCCESS;
    case desktop::CommandLine::VERSION:
        printf("life %s\n", LIFE_VERSION);
        return EXIT_SUCCESS;
    case desktop::CommandLine::REFUSED:
        printShownLine("", commandLine.message.c_str());
        return 2;
    case desktop::CommandLine::PLAY:
        break;
    }

    // The game reads its pictures and font relative to the working folder.
    const desktop::RuntimePlaces places = desktop::runtimePlaces(
        desktop::workingFolder(), desktop::executableFolder(), LIFE_INSTALLED_DATA);
    const std::string runtime = desktop::findRuntimeFolder(places);
    if (runtime.empty() || chdir(runtime.c_str()) != 0) {
        const std::string looked = "cannot find the game's files (img/ and font/); looked in " +
                                   desktop::listPlaces(places);
        printShownLine("life: ", looked.c_str());
        return EXIT_FAILURE;
    }
    const std::string saves = desktop::savesFolder(getenv("XDG_DATA_HOME"), getenv("HOME"));
    if (saves.empty()) {
        fprintf(stderr, "life: no folder for the save slots: set HOME or XDG_DATA_HOME\n");
        return EXIT_FAILURE;
    }
    if (saves != "saves") {
        std::string error;
        if (!desktop::makeFolder(saves, error)) {
            printShownLine("life: ", error.c_str());
            return EXIT_FAILURE;
        }
        if (!desktop::putStarterWorld("starter/savegame1.sav", saves, error)) {
            printShownLine("life: ", error.c_str());
        }
    }

    const desktop::PatternFolders patterns =
        desktop::patternFolders(getenv("XDG_DATA_HOME"), getenv("HOME"));
    if (!patterns.library.empty()) {
        // Without it the library is still listed; saving a pattern says why not.
        std::string error;
        if (!desktop::makeFolder(patterns.own, error)) {
            printShownLine("life: ", error.c_str());
        }
    }

    const desktop::Size unknown = {0, 0};
    desktop::DesktopFrontend frontend(commandLine.scale, unknown);
    Game game(&frontend, saves, patterns.own, patterns.library);
    game.run(); // never returns: the game ends by leaving the process
    return EXIT_SUCCESS;
}
