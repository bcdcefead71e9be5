// Headless SDL for tests: the dummy video driver, events pushed into SDL's
// queue as the player's keys or buttons, and pixels read back from surfaces.
#ifndef LIFE_TESTS_SDL_SUPPORT_H
#define LIFE_TESTS_SDL_SUPPORT_H

#include "ScratchFiles.h"
#include "game/Joystick.h"

#include <string>

#include <SDL.h>

// Expects `statement` to leave the game the way this build does: the desktop
// ends with status 0; the handheld starts its launcher, which this machine
// lacks, so it says so and ends with status 1.
#if defined(LIFE_HANDHELD)
#define EXPECT_LEAVES_GAME(statement)                                                              \
    EXPECT_EXIT(statement, ::testing::ExitedWithCode(1), "Could not start the launcher")
#else
#define EXPECT_LEAVES_GAME(statement) EXPECT_EXIT(statement, ::testing::ExitedWithCode(0), "")
#endif

namespace lifetest {

// SDL started on the dummy driver with the game's 320 x 240, 16-bit display.
SDL_Surface* dummyScreen();

// Drops whatever events are waiting, so a test starts from an empty queue.
void drainEvents();

SDL_Event keyEvent(SDLKey key, bool down);
SDL_Event joystickButtonEvent(Uint8 number, bool down);
void pushKey(SDLKey key, bool down);
void pushJoystickButton(Uint8 number, bool down);
// The event this build's translator turns into a press or release of
// `button`: the first key (desktop) or joystick button (handheld) that its
// table binds to it, with the row's modifier held (Ctrl+C). Returns false
// when the build has none (the keyboard has no diagonals, the joystick no
// full screen).
bool buttonEvent(Button button, bool down, SDL_Event& event);
// Pushes that event; false when there is none.
bool pushButton(Button button, bool down);
// Pushes a press and its release: a tap between two frames.
void tapButton(Button button);

// The raw pixel value at (x, y), in the surface's own format.
Uint32 pixelAt(SDL_Surface* surface, int x, int y);
// Whether the pixel at (x, y) shows the colour (r, g, b) as `surface` stores it.
bool pixelIs(SDL_Surface* surface, int x, int y, Uint8 r, Uint8 g, Uint8 b);
// The colour at (x, y) by name: "white", "grey", "black", "red", "edge" (the
// world's edge beyond the grid), "selection" (its frame), or "another colour
// at (x,y)".
std::string colourName(SDL_Surface* surface, int x, int y);

// A TemporaryFolder for the game to run in, with the runtime folders it
// expects (saves/, and img/ and font/ once the build has staged them); the
// test's working directory until the object goes, which goes back to the one
// before and removes the folder.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::string& path() const { return folder.path(); }

private:
    ScratchFolder(const ScratchFolder&);
    ScratchFolder& operator=(const ScratchFolder&);

    TemporaryFolder folder;
    std::string previous;
};

} // namespace lifetest

#endif
