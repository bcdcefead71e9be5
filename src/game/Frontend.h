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

// What came of a request to the desktop's clipboard. The game tells the
// player only of CLIPBOARD_FAILED: without a clipboard, or with nothing on
// it, the game's own copy is all there is, and that needs no word.
enum ClipboardOutcome {
    CLIPBOARD_DONE,        // the text was offered, or taken
    CLIPBOARD_EMPTY,       // nothing is on the clipboard to take
    CLIPBOARD_UNAVAILABLE, // no clipboard: this frontend or display has none
    CLIPBOARD_FAILED       // it could not be done; `why` says why, in a few words
};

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
    // `text` there; fetchText takes what is there into `text` (left empty
    // unless CLIPBOARD_DONE). `why` is set only for CLIPBOARD_FAILED: a few
    // words for the player ("not text", "too large", ...). A frontend
    // without a clipboard always answers CLIPBOARD_UNAVAILABLE.
    virtual ClipboardOutcome offerText(const std::string& text, std::string& why) {
        (void)text;
        (void)why;
        return CLIPBOARD_UNAVAILABLE;
    }
    virtual ClipboardOutcome fetchText(std::string& text, std::string& why) {
        (void)why;
        text.clear();
        return CLIPBOARD_UNAVAILABLE;
    }
};

#endif
