// The desktop's input translator: the keyboard's buttons (KeyboardJoystick),
// and the mouse as a short list of plain events for the controls
// (Controls.h). Window pixels become game pixels here, once, with the
// window's placement as it stands when the event is taken in.
//
// The left mouse button presses, drags and releases, and the pointer moves
// without it; the wheel gives larger (up) or smaller (down) cells; other
// mouse buttons do nothing.
#ifndef LIFE_DESKTOP_INPUT_H
#define LIFE_DESKTOP_INPUT_H

#include "desktop/Placement.h"
#include "game/Joystick.h"

#include <SDL.h>

namespace desktop {

// One piece of the mouse's input.
struct Event {
    enum Kind {
        POINTER_PRESS,   // the left button went down at `at`
        POINTER_DRAG,    // the pointer moved to `at` with the left button down
        POINTER_MOVE,    // the pointer moved to `at` with the left button up
        POINTER_RELEASE, // the left button came up at `at`
        LARGER_CELLS,    // the wheel turned up
        SMALLER_CELLS    // the wheel turned down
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

    // Presses a one-shot button as its key would have in this poll (a click
    // places a floating pattern as B does).
    void pressButton(Button button) { press(button); }

protected:
    bool claimEvent(const SDL_Event& event);

private:
    void add(Event::Kind kind, Uint16 x, Uint16 y);

    const Placement* placement; // borrowed
    Event events[capacity];
    unsigned count;

    Input(const Input&);
    Input& operator=(const Input&);
};

} // namespace desktop

#endif
