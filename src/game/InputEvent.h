// One piece of the player's input as the game takes it in, whatever gave it:
// one of the game's buttons going down or up, or the pointer's button going
// down or up or the pointer moving, at a game pixel, the wheel turning, the
// view dragged by another of the pointer's buttons, or a character typed.
// Plain values, no SDL: each build turns SDL's events into these in one
// place, its translator (Joystick.h), which keeps a poll's events in the
// order they came; the game decides what they mean.
#ifndef LIFE_INPUT_EVENT_H
#define LIFE_INPUT_EVENT_H

#include "game/Button.h"
#include "play/Viewport.h"

#include <stdint.h>

struct InputEvent {
    enum Kind {
        BUTTON_DOWN,  // `button` went down
        BUTTON_UP,    // `button` came up
        POINTER_DOWN, // the pointer's button went down at `at`
        POINTER_MOVE, // the pointer moved to `at`, its button down when `held`
        POINTER_UP,   // the pointer's button came up at `at`
        WHEEL,        // the wheel turned `steps` steps, up (away from the player)
                      // positive, with the pointer at `at`
        PAN_DOWN,     // a button that drags the view went down at `at`
        PAN_MOVE,     // the pointer moved to `at` with a button that drags the view down
        TEXT,         // a key typed `typed` (see below), besides any button it gives
        CLOSE         // the window's close button, besides the BUTTON_START press it
                      // gives: the way out even where no button is read (the name line)
    };

    Kind kind;
    Button button; // BUTTON_DOWN, BUTTON_UP
    Pixel at;      // the pointer's kinds: a game pixel, off the screen where the
                   // window shows something else
    bool held;     // POINTER_MOVE
    int32_t steps; // WHEEL
    bool shift;    // POINTER_DOWN: a Shift key was held
    // TEXT: a printable ASCII character (' ' to '~'), or typedBackspace,
    // typedEnter or typedEscape.
    uint32_t typed;
};

enum { typedBackspace = 8, typedEnter = 13, typedEscape = 27 };

inline InputEvent buttonEvent(Button button, bool down) {
    const InputEvent event = {
        down ? InputEvent::BUTTON_DOWN : InputEvent::BUTTON_UP, button, {0, 0}, false, 0, false, 0};
    return event;
}

inline InputEvent closeEvent() {
    const InputEvent event = {InputEvent::CLOSE, LAST, {0, 0}, false, 0, false, 0};
    return event;
}

inline InputEvent pointerEvent(InputEvent::Kind kind, const Pixel& at, bool held,
                               bool shift = false) {
    const InputEvent event = {kind, LAST, at, held, 0, shift, 0};
    return event;
}

inline InputEvent wheelEvent(int32_t steps, const Pixel& at) {
    const InputEvent event = {InputEvent::WHEEL, LAST, at, false, steps, false, 0};
    return event;
}

inline InputEvent textEvent(uint32_t typed) {
    const Pixel nowhere = {0, 0};
    const InputEvent event = {InputEvent::TEXT, LAST, nowhere, false, 0, false, typed};
    return event;
}

#endif
