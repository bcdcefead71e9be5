// One piece of the player's input as the game takes it in, whatever gave it:
// one of the game's buttons going down or up, or the pointer's button going
// down or up or the pointer moving, at a game pixel, or the wheel turning.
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
        WHEEL         // the wheel turned `steps` steps, up (away from the player) positive
    };

    Kind kind;
    Button button; // BUTTON_DOWN, BUTTON_UP
    Pixel at;      // the pointer's kinds: a game pixel, off the screen where the
                   // window shows something else
    bool held;     // POINTER_MOVE
    int32_t steps; // WHEEL
};

inline InputEvent buttonEvent(Button button, bool down) {
    const InputEvent event = {
        down ? InputEvent::BUTTON_DOWN : InputEvent::BUTTON_UP, button, {0, 0}, false, 0};
    return event;
}

inline InputEvent pointerEvent(InputEvent::Kind kind, const Pixel& at, bool held) {
    const InputEvent event = {kind, LAST, at, held, 0};
    return event;
}

inline InputEvent wheelEvent(int32_t steps) {
    const InputEvent event = {InputEvent::WHEEL, LAST, {0, 0}, false, steps};
    return event;
}

#endif
