#include "game/Bindings.h"

#include <SDL.h>

namespace {

const Binding keys[] = {
    {SDLK_UP, UP, "up"},
    {SDLK_DOWN, DOWN, "down"},
    {SDLK_LEFT, LEFT, "left"},
    {SDLK_RIGHT, RIGHT, "right"},
    {SDLK_v, BUTTON_X, "v"},
    {SDLK_SPACE, BUTTON_B, "space"},
    {SDLK_RETURN, BUTTON_SELECT, "Enter"},
    {SDLK_KP_ENTER, BUTTON_SELECT, 0},
    {SDLK_p, BUTTON_A, "p"},
    {SDLK_s, BUTTON_Y, "s"},
    {SDLK_f, BUTTON_FAST_FORWARD, "f"},
    {SDLK_BACKSPACE, BUTTON_REWIND, "Backspace"},
    {SDLK_z, BUTTON_UNDO, "z"},
    {SDLK_n, BUTTON_RANDOM, "n"},
    {SDLK_r, BUTTON_L, "r"},
    {SDLK_ESCAPE, BUTTON_BACK, "Esc"},
    {SDLK_l, BUTTON_R, "l"},
    {SDLK_F1, BUTTON_R, "F1"},
    {SDLK_h, BUTTON_R, "h"},
    {SDLK_PLUS, BUTTON_LARGER, "+"},
    {SDLK_EQUALS, BUTTON_LARGER, 0}, // '+' without shift on many layouts
    {SDLK_KP_PLUS, BUTTON_LARGER, 0},
    {SDLK_MINUS, BUTTON_SMALLER, "-"},
    {SDLK_KP_MINUS, BUTTON_SMALLER, 0},
    {SDLK_0, BUTTON_FIT, "0"},
    {SDLK_KP0, BUTTON_FIT, 0},
    {SDLK_F11, BUTTON_FULL_SCREEN, "F11"},
    {SDLK_q, BUTTON_START, "q"},
    {SDLK_PERIOD, BUTTON_TURN_CLOCKWISE, "."},
    {SDLK_COMMA, BUTTON_TURN_ANTICLOCKWISE, ","},
    {SDLK_m, BUTTON_MIRROR, "m"},
    {SDLK_g, BUTTON_GRAPH, "g"},
};

// The driver numbers the stick's directions counter-clockwise from up.
const Binding joystick[] = {
    {0, UP, "up"},
    {1, UP_LEFT, "up-left"},
    {2, LEFT, "left"},
    {3, DOWN_LEFT, "down-left"},
    {4, DOWN, "down"},
    {5, DOWN_RIGHT, "down-right"},
    {6, RIGHT, "right"},
    {7, UP_RIGHT, "up-right"},
    {8, BUTTON_START, "START"},
    {9, BUTTON_REWIND, "SELECT"},
    {10, BUTTON_L, "L"},
    {10, BUTTON_TURN_ANTICLOCKWISE, "L"},
    {11, BUTTON_R, "R"},
    {11, BUTTON_TURN_CLOCKWISE, "R"},
    {12, BUTTON_A, "A"},
    {13, BUTTON_B, "B"},
    {14, BUTTON_X, "X"},
    {14, BUTTON_MIRROR, "X"},
    {15, BUTTON_Y, "Y"},
    {16, BUTTON_FAST_FORWARD, "VOL+"},
    {17, BUTTON_UNDO, "VOL-"},
    {18, BUTTON_Y, 0}, // the stick pressed
};

} // namespace

const Binding* keyBindings(unsigned& count) {
    count = sizeof keys / sizeof keys[0];
    return keys;
}

const Binding* joystickBindings(unsigned& count) {
    count = sizeof joystick / sizeof joystick[0];
    return joystick;
}
