// What a build may put around the game: its own display for the game's
// surface and its own input translator, whose plain events (InputEvent.h)
// the game reads and acts on itself. The handheld build puts nothing there:
// the Game then opens the plain 320 x 240 display itself and reads its own
// buttons. The desktop build's window, keyboard and mouse (src/desktop/) are
// the one frontend.
#ifndef LIFE_FRONTEND_H
#define LIFE_FRONTEND_H

#include <string>

#include <SDL.h>

class Joystick;

class Frontend {
public:
    virtual ~Frontend() {}

    // The translator the Game polls once per frame, reads the plain events
    // of and asks for its buttons; it belongs to the frontend and lives as
    // long as it.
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
    // The desktop's clipboard, shared with other programs. offerText puts
    // `text` there; fetchText takes what is there into `text`. Each is false,
    // with `why` a few words for the player ("empty", "not text", ...), when
    // it cannot be done; a frontend without a clipboard always says so.
    virtual bool offerText(const std::string& text, std::string& why) {
        (void)text;
        why = "not available";
        return false;
    }
    virtual bool fetchText(std::string& text, std::string& why) {
        text.clear();
        why = "not available";
        return false;
    }
};

#endif
