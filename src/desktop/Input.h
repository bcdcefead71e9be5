// The desktop's input translator: the keyboard's buttons (KeyboardJoystick),
// and the desktop's own keys and the mouse as a short list of plain events
// for the controls (Controls.h). Window pixels become game pixels here, once,
// with the window's placement as it stands when the event is taken in.
//
// Keys as well as the game's own: Esc (back), Enter and the keypad's Enter
// (select), + = and the keypad's + (larger cells), - and the keypad's -
// (smaller cells), F11 (full screen); F1 and h press the rules button as l
// does. The left mouse button presses, drags and releases, and the pointer
// moves without it; the wheel gives larger (up) or smaller (down) cells;
// other mouse buttons do nothing.
#ifndef LIFE_DESKTOP_INPUT_H
#define LIFE_DESKTOP_INPUT_H

#include "desktop/Placement.h"
#include "game/Joystick.h"

#include <SDL.h>

namespace desktop {

// One piece of the desktop's own input.
struct Event {
    enum Kind {
        POINTER_PRESS,   // the left button went down at `at`
        POINTER_DRAG,    // the pointer moved to `at` with the left button down
        POINTER_MOVE,    // the pointer moved to `at` with the left button up
        POINTER_RELEASE, // the left button came up at `at`
        BACK,            // Esc
        SELECT,          // Enter
        LARGER_CELLS,    // +, or the wheel turned up
        SMALLER_CELLS,   // -, or the wheel turned down
        FULL_SCREEN      // F11
    };
    Kind kind;
    Position at; // the game pixel, for the pointer's kinds
};

class Input : public KeyboardJoystick {
public:
    // The most events one poll keeps: beyond it, a drag or a move replaces
    // one of its kind just before it, and other events are dropped.
    enum { capacity = 64 };

    // `placement` (borrowed) is read for every mouse event.
    explicit Input(const Placement* placement);
    ~Input();

    // Forgets the last poll's events, then takes in every pending SDL event.
    void poll();

    // The events of the last poll, in the order they came.
    unsigned eventCount() const { return count; }
    const Event& event(unsigned index) const { return events[index]; }

    // Presses a one-shot button as its key would have in this poll (the
    // controls turn Esc and Enter into the game's buttons).
    void pressButton(Button button) { press(button); }

protected:
    bool claimEvent(const SDL_Event& event);

private:
    void add(Event::Kind kind, Uint16 x, Uint16 y);
    bool claimKey(const SDL_KeyboardEvent& key);

    const Placement* placement; // borrowed
    Event events[capacity];
    unsigned count;

    Input(const Input&);
    Input& operator=(const Input&);
};

} // namespace desktop

#endif
