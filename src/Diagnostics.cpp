#include "Diagnostics.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <SDL.h>

// The build decides where the player goes when the game ends. The handheld
// build names its launcher (LIFE_LAUNCHER_PATH) and the folder it expects to
// start in (LIFE_LAUNCHER_DIR); the desktop build names neither.
#if defined(LIFE_LAUNCHER_PATH) != defined(LIFE_LAUNCHER_DIR)
#error "LIFE_LAUNCHER_PATH and LIFE_LAUNCHER_DIR go together"
#endif

namespace {

#if defined(LIFE_LAUNCHER_PATH)
// Reports come from fixed places, so the line number of each is a constant.
const unsigned launcherFailedLine = 60;
#endif

void writeLine(const char* file, unsigned line, const char* format, va_list args) {
    fprintf(stderr, "ERROR (%s, Line %u): ", file, line);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
}

// Ends the process. `desktopStatus` is the exit status where there is no
// launcher to hand over to.
void leave(int desktopStatus) {
    SDL_Quit();
#if defined(LIFE_LAUNCHER_PATH)
    (void)desktopStatus;
    // Saves go to the handheld's SD card; have them on the card before the
    // launcher takes over (and before the player may switch off).
    sync();
    if (chdir(LIFE_LAUNCHER_DIR) != 0) {
        // The launcher's path is absolute, so it can still start.
    }
    execl(LIFE_LAUNCHER_PATH, LIFE_LAUNCHER_PATH, static_cast<char*>(0));
    // Only a failed execl comes back. SDL is already shut down and the
    // callers would go on drawing, so end here; _exit skips the atexit
    // handlers, which would call into SDL again.
    printError("Diagnostics", launcherFailedLine, "Could not start the launcher '%s'.",
               LIFE_LAUNCHER_PATH);
    _exit(EXIT_FAILURE);
#else
    exit(desktopStatus);
#endif
}

} // namespace

void printError(const char* file, unsigned line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(file, line, format, args);
    va_end(args);
}

void fatalError(const char* file, unsigned line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(file, line, format, args);
    va_end(args);
    leave(EXIT_FAILURE);
}

void exitToLauncher() {
    leave(EXIT_SUCCESS);
}
