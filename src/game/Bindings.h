// Which key or joystick button gives which of the game's buttons: one table
// for each build, the desktop's keyboard and the handheld's joystick. The
// translators (Joystick.h) read them, and the tests hold the --help text,
// the rules picture's controls and the README's tables of keys and buttons
// to them, so a key is bound, and named, here alone.
//
// A code that gives two buttons has a row for each (the handheld's R, L and X
// also turn and mirror a floating pattern). A row's name is the key or
// button as the player's documents write it, or null for a twin of a named
// key that they do not name apart (the keypad's keys, '=' beside '+').
#ifndef LIFE_BINDINGS_H
#define LIFE_BINDINGS_H

#include "game/Button.h"

struct Binding {
    int code; // an SDLKey on the keyboard, a button number on the joystick
    Button button;
    const char* name; // may be null
};

// The desktop's keys: `count` rows from the returned one.
const Binding* keyBindings(unsigned& count);
// The handheld's joystick buttons, numbered 0 to 18 by its driver.
const Binding* joystickBindings(unsigned& count);

#endif
