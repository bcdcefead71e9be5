// The desktop's input translator: the keyboard's buttons (KeyboardJoystick),
// and the mouse as the game's plain events (InputEvent.h), which the game's
// pointer (Pointer.h) reads. Window pixels become game pixels here, once,
// with the window's placement as it stands when the event is taken in.
//
// The keys, with Ctrl or Shift where the table says, are the keyboard's
// (KeyboardJoystick). A key pressed without Ctrl that types a printable ASCII
// character, Backspace, Enter or Escape (SDL's UNICODE translation, which the
// frontend turns on) also gives a TEXT event, before its button's. The left
// mouse button goes down and up, saying whether
// a Shift key is held as it goes down (the keys' events tell this
// translator when one goes down or up), and the pointer moves with it down
// or up; the wheel turns a step up or down where the pointer is; the right
// and middle buttons drag the view (a press, then each move while one is
// down); other mouse buttons give nothing. X events (SDL_SYSWMEVENT) go to
// the clipboard, and give nothing either.
#ifndef LIFE_DESKTOP_INPUT_H
#define LIFE_DESKTOP_INPUT_H

#include "desktop/Clipboard.h"
#include "desktop/Placement.h"
#include "game/Joystick.h"

#include <SDL.h>

namespace desktop {

class Input : public KeyboardJoystick {
public:
    // `placement` (borrowed) is read for every mouse event; `clipboard`
    // (borrowed) takes the X events.
    Input(const Placement* placement, Clipboard* clipboard);
    ~Input();

protected:
    bool claimEvent(const SDL_Event& event);

private:
    // Keeps the TEXT event a key press types, if any.
    void takeTyped(const SDL_keysym& key);
    // The game pixel at window pixel (x, y).
    Pixel gamePixel(Uint16 x, Uint16 y) const;
    // Keeps a pointer event of `kind` at window pixel (x, y).
    void takePointer(InputEvent::Kind kind, Uint16 x, Uint16 y, bool held);

    const Placement* placement; // borrowed
    Clipboard* clipboard;       // borrowed
    bool shiftHeld;             // by the keys' events taken in so far

    Input(const Input&);
    Input& operator=(const Input&);
};

} // namespace desktop

#endif
