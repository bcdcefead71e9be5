/*
 * Holds the keyboard's and the joystick's rows as two constant tables and hands each out as a
 * pointer to its first row with the number of rows. A reader matches a row by its code and
 * modifier together, and modifierOf() brings a key event's modifier state down to the one value
 * the rows are compared with. Nothing here changes while the program runs.
 */
#include "game/Bindings.h"

#include <SDL.h>

namespace {

// One code and modifier may stand in several rows, not always side by side: 'n' without a modifier
// gives BUTTON_RANDOM and, far below, BUTTON_SOUP_INSIDE, so a search must not stop at the first
// match. The arrows' SHIFT rows name the direction again because a key's rows for a held modifier
// replace its plain ones: without them Shift+up would give BUTTON_SELECT_HERE but no UP.
const Binding keys[] = {
    {SDLK_UP, UP, "up", NO_MODIFIER},
    {SDLK_DOWN, DOWN, "down", NO_MODIFIER},
    {SDLK_LEFT, LEFT, "left", NO_MODIFIER},
    {SDLK_RIGHT, RIGHT, "right", NO_MODIFIER},
    {SDLK_v, BUTTON_X, "v", NO_MODIFIER},
    {SDLK_SPACE, BUTTON_B, "space", NO_MODIFIER},
    {SDLK_RETURN, BUTTON_SELECT, "Enter", NO_MODIFIER},
    {SDLK_KP_ENTER, BUTTON_SELECT, 0, NO_MODIFIER},
    {SDLK_p, BUTTON_A, "p", NO_MODIFIER},
    {SDLK_s, BUTTON_Y, "s", NO_MODIFIER},
    {SDLK_f, BUTTON_FAST_FORWARD, "f", NO_MODIFIER},
    {SDLK_BACKSPACE, BUTTON_REWIND, "Backspace", NO_MODIFIER},
    {SDLK_z, BUTTON_UNDO, "z", NO_MODIFIER},
    {SDLK_n, BUTTON_RANDOM, "n", NO_MODIFIER},
    {SDLK_r, BUTTON_L, "r", NO_MODIFIER},
    {SDLK_ESCAPE, BUTTON_BACK, "Esc", NO_MODIFIER},
    {SDLK_l, BUTTON_R, "l", NO_MODIFIER},
    {SDLK_F1, BUTTON_R, "F1", NO_MODIFIER},
    {SDLK_h, BUTTON_R, "h", NO_MODIFIER},
    {SDLK_PLUS, BUTTON_LARGER, "+", NO_MODIFIER},
    {SDLK_EQUALS, BUTTON_LARGER, 0, NO_MODIFIER}, // '+' without shift on many layouts
    {SDLK_KP_PLUS, BUTTON_LARGER, 0, NO_MODIFIER},
    {SDLK_MINUS, BUTTON_SMALLER, "-", NO_MODIFIER},
    {SDLK_KP_MINUS, BUTTON_SMALLER, 0, NO_MODIFIER},
    {SDLK_0, BUTTON_FIT, "0", NO_MODIFIER},
    {SDLK_KP0, BUTTON_FIT, 0, NO_MODIFIER},
    {SDLK_F11, BUTTON_FULL_SCREEN, "F11", NO_MODIFIER},
    {SDLK_q, BUTTON_START, "q", NO_MODIFIER},
    {SDLK_PERIOD, BUTTON_TURN_CLOCKWISE, ".", NO_MODIFIER},
    {SDLK_COMMA, BUTTON_TURN_ANTICLOCKWISE, ",", NO_MODIFIER},
    {SDLK_m, BUTTON_MIRROR, "m", NO_MODIFIER},
    {SDLK_g, BUTTON_GRAPH, "g", NO_MODIFIER},
    {SDLK_i, BUTTON_INFO, "i", NO_MODIFIER},
    {SDLK_UP, UP, "Shift+up", SHIFT},
    {SDLK_UP, BUTTON_SELECT_HERE, "Shift+up", SHIFT},
    {SDLK_DOWN, DOWN, "Shift+down", SHIFT},
    {SDLK_DOWN, BUTTON_SELECT_HERE, "Shift+down", SHIFT},
    {SDLK_LEFT, LEFT, "Shift+left", SHIFT},
    {SDLK_LEFT, BUTTON_SELECT_HERE, "Shift+left", SHIFT},
    {SDLK_RIGHT, RIGHT, "Shift+right", SHIFT},
    {SDLK_RIGHT, BUTTON_SELECT_HERE, "Shift+right", SHIFT},
    {SDLK_a, BUTTON_SELECT_ALL, "Ctrl+A", CTRL},
    {SDLK_c, BUTTON_COPY, "Ctrl+C", CTRL},
    {SDLK_x, BUTTON_CUT, "Ctrl+X", CTRL},
    {SDLK_v, BUTTON_PASTE, "Ctrl+V", CTRL},
    {SDLK_s, BUTTON_SAVE_GRAPH, "Ctrl+S", CTRL},
    {SDLK_s, BUTTON_SAVE_SELECTION, "Ctrl+S", CTRL},
    {SDLK_DELETE, BUTTON_CLEAR_INSIDE, "Delete", NO_MODIFIER},
    {SDLK_DELETE, BUTTON_CLEAR_OUTSIDE, "Shift+Delete", SHIFT},
    {SDLK_n, BUTTON_SOUP_INSIDE, "n", NO_MODIFIER},
    {SDLK_ESCAPE, BUTTON_DROP_SELECTION, "Esc", NO_MODIFIER},
    {SDLK_t, BUTTON_STAMP, "t", NO_MODIFIER},
};

// The driver numbers the stick's directions counter-clockwise from up.
const Binding joystick[] = {
    {0, UP, "up", NO_MODIFIER},
    {1, UP_LEFT, "up-left", NO_MODIFIER},
    {2, LEFT, "left", NO_MODIFIER},
    {3, DOWN_LEFT, "down-left", NO_MODIFIER},
    {4, DOWN, "down", NO_MODIFIER},
    {5, DOWN_RIGHT, "down-right", NO_MODIFIER},
    {6, RIGHT, "right", NO_MODIFIER},
    {7, UP_RIGHT, "up-right", NO_MODIFIER},
    {8, BUTTON_START, "START", NO_MODIFIER},
    {9, BUTTON_REWIND, "SELECT", NO_MODIFIER},
    {10, BUTTON_L, "L", NO_MODIFIER},
    {10, BUTTON_TURN_ANTICLOCKWISE, "L", NO_MODIFIER},
    {11, BUTTON_R, "R", NO_MODIFIER},
    {11, BUTTON_TURN_CLOCKWISE, "R", NO_MODIFIER},
    {12, BUTTON_A, "A", NO_MODIFIER},
    {13, BUTTON_B, "B", NO_MODIFIER},
    {14, BUTTON_X, "X", NO_MODIFIER},
    {14, BUTTON_MIRROR, "X", NO_MODIFIER},
    {15, BUTTON_Y, "Y", NO_MODIFIER},
    {16, BUTTON_FAST_FORWARD, "VOL+", NO_MODIFIER},
    {17, BUTTON_UNDO, "VOL-", NO_MODIFIER},
    {18, BUTTON_Y, 0, NO_MODIFIER}, // the stick pressed
    {13, BUTTON_COPY, "B", NO_MODIFIER},
    {12, BUTTON_CUT, "A", NO_MODIFIER},
    {9, BUTTON_CLEAR_INSIDE, "SELECT", NO_MODIFIER},
    {16, BUTTON_CLEAR_OUTSIDE, "VOL+", NO_MODIFIER},
    {18, BUTTON_SOUP_INSIDE, 0, NO_MODIFIER},
    {15, BUTTON_DROP_SELECTION, "Y", NO_MODIFIER},
};

} // namespace

// The rows are static, so the pointer stays good for the whole run and is never freed.
const Binding* keyBindings(unsigned& count) {
    // The size is taken here, where `keys` is still an array; the returned pointer no longer
    // carries it. A new row is counted by itself.
    count = sizeof keys / sizeof keys[0];
    return keys;
}

// `count` is the number of rows, not of joystick buttons, and a row's index is not its code: rows
// 10 and 11 both hold code 10, so code 11 starts at row 12.
const Binding* joystickBindings(unsigned& count) {
    count = sizeof joystick / sizeof joystick[0];
    return joystick;
}

// Each mask covers the left and the right key. With Ctrl and Shift both held the first test wins
// and gives CTRL; Alt or Caps Lock alone passes both tests by and gives NO_MODIFIER.
Modifier modifierOf(int mod) {
    return (mod & KMOD_CTRL) != 0 ? CTRL : (mod & KMOD_SHIFT) != 0 ? SHIFT : NO_MODIFIER;
}
