// The desktop's window: the game draws into a 320 x 240, 16-bit surface of
// its own, and each frame is enlarged into the window by a whole number with
// nearest-neighbour sampling (pixman), so that every game pixel shows as a
// square block. In a window the frame fills it; in full screen it is centred
// at the largest whole scale that fits, with black bars around it.
//
// A frame is first converted to the window's pixel format at its own size,
// then enlarged within that format: pixman has fast ways for the second step,
// and none for enlarging and converting at once.
//
// The window has the caption "Life", the game's icon and the mouse pointer.
#ifndef LIFE_DESKTOP_WINDOW_H
#define LIFE_DESKTOP_WINDOW_H

#include "desktop/Placement.h"

#include <SDL.h>

union pixman_image;

namespace desktop {

class Window {
public:
    // A window at `scale` (smallestScale..largestScale), or at the default
    // scale for the screen when `scale` is 0. `screen` is the screen's size;
    // 0 x 0 asks SDL when the window opens. Makes no SDL call.
    Window(int32_t scale, const Size& screen);
    // Frees the game's surface and the images; the window itself is SDL's.
    ~Window();

    // Opens the window (SDL's video must run) and returns the surface the
    // game draws into, which stays the same until the Window goes. On failure
    // writes one line to standard error and returns null. A missing icon
    // (img/Icon.bmp) is reported and the window goes without.
    SDL_Surface* open();
    // Shows the game's surface in the window.
    void present();
    // Switches between the window and full screen. When the memory the new
    // mode needs is not there, one line says so ("Out of memory") and nothing
    // changes: SDL is not asked, so the window stays as it was, its picture
    // too, and the game runs on. If SDL refuses the new mode for another
    // reason, one line says so and the old mode comes back; if that fails
    // too, the game ends with status 1.
    void toggleFullScreen();

    bool isFullScreen() const { return fullScreen; }
    // Where the frame stands in the window now.
    const Placement& placement() const { return current; }
    // The window's surface (SDL's); null before open.
    SDL_Surface* windowSurface() const { return window; }

private:
    // Sets the video mode for the window or full screen and places the frame;
    // false (SDL's error set) when SDL refuses the mode.
    bool setMode(bool toFullScreen);
    // Whether the memory for the window's or the full screen's pixels is
    // there: twice the mode's 32-bit pixels (SDL's image of the window, and
    // the copy it converts from where the display differs), taken and given
    // back at once.
    bool hasMemoryFor(bool toFullScreen) const;

    int32_t scale; // 0 until the window opens without a scale given
    Size screen;   // 0 x 0 until known
    bool fullScreen;
    Placement current;
    SDL_Surface* game;    // owned
    SDL_Surface* window;  // belongs to SDL
    pixman_image* source; // owned: the game's surface for pixman
    pixman_image* frame;  // owned: the frame in the window's format; remade with each mode
    pixman_image* target; // owned: the window's surface; remade with each mode

    Window(const Window&);
    Window& operator=(const Window&);
};

} // namespace desktop

#endif
