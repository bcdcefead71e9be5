#include "game/Launcher.h"

#include "world/Diagnostics.h"

#include <stdlib.h>
#include <unistd.h>

#include <SDL.h>

#if defined(LIFE_LAUNCHER_PATH) != defined(LIFE_LAUNCHER_DIR)
#error "LIFE_LAUNCHER_PATH and LIFE_LAUNCHER_DIR go together"
#endif

#if defined(LIFE_LAUNCHER_PATH)
namespace {

// The report keeps the source name and line number it had when leaving lived
// with the diagnostics ("Diagnostics", 60): players and tests match the line
// byte for byte.
const unsigned launcherFailedLine = 60;

} // namespace
#endif

void leaveToLauncher(int desktopStatus) {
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

void exitToLauncher() {
    leaveToLauncher(EXIT_SUCCESS);
}
