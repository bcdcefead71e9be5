// What a build may put around the game: its own display for the game's
// surface, its own input translator, and input beyond the logical buttons.
// The handheld build puts nothing there: the Game then opens the plain
// 320 x 240 display itself and reads its own buttons. The desktop build's
// window, keyboard and mouse (src/desktop/) are the one frontend.
#ifndef LIFE_FRONTEND_H
#define LIFE_FRONTEND_H

#include <SDL.h>

class Game;
class Joystick;
class Menu;
class WorldView;

class Frontend {
public:
    virtual ~Frontend() {}

    // The translator the Game polls once per frame and asks for its buttons;
    // it belongs to the frontend and lives as long as it.
    virtual Joystick& buttons() = 0;
    // Called once, after SDL's video subsystem started: opens the display and
    // returns the surface the game draws into (320 x 240, 16 bits), which
    // stays the same for the frontend's life and belongs to it. On failure it
    // writes one line to standard error and returns null.
    virtual SDL_Surface* openDisplay() = 0;
    // Shows the frame just drawn into that surface.
    virtual void showFrame() = 0;
    // The game's BUTTON_FULL_SCREEN: the display fills the screen, or no
    // longer does.
    virtual void toggleFullScreen() = 0;
    // Called in every frame right after the buttons were polled and before the
    // game applies them: applies the frame's input beyond the buttons to the
    // game, its view and its menu (all borrowed for the call).
    virtual void handleInput(Game& game, WorldView& view, Menu& menu) = 0;
};

#endif
