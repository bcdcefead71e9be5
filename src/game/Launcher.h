// Leaving the game: SDL shut down, and on the handheld the system's launcher
// started in the game's place.
//
// The build decides where the player goes: the handheld build names its
// launcher (LIFE_LAUNCHER_PATH) and the folder it expects to start in
// (LIFE_LAUNCHER_DIR); the desktop build names neither, and simply ends.
#ifndef LIFE_LAUNCHER_H
#define LIFE_LAUNCHER_H

// Shuts SDL down and leaves the program. Never returns.
//
// Handheld build: changes into the launcher's folder and replaces the process
// with the launcher (argument 0 is its own path). If the launcher cannot be
// started, one diagnostic line says so and the process ends with a failure
// status without touching SDL again.
// Desktop build (no launcher): ends the process with status 0.
void exitToLauncher();

// The same way out, except that the desktop build ends with `desktopStatus`.
// The game installs it as the way out of a fatal error (setExitHandler), so
// that ends with a failure status on the desktop and in the launcher on the
// handheld. Never returns.
void leaveToLauncher(int desktopStatus);

#endif
