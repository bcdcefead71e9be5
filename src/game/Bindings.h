// Which key or joystick button gives which of the game's buttons: one table
// for each build, the desktop's keyboard and the handheld's joystick. The
// translators (Joystick.h) read them, and the tests hold the --help text,
// the rules picture's controls and the README's tables of keys and buttons
// to them, so a key is bound, and named, here alone.
//
// A code that gives two buttons has a row for each (the handheld's R, L and X
// also turn and mirror a floating pattern, and turn a selection; its A, B,
// Y, SELECT and VOL+ act on a selection). A row's name is the key or
// button as the player's documents write it, or null for a twin of a named
// key that they do not name apart (the keypad's keys, '=' beside '+').
#ifndef LIFE_BINDINGS_H
#define LIFE_BINDINGS_H

#include "game/Button.h"

// The modifier key held with a key: a key's rows with the modifier held
// are taken when it has any (Ctrl before Shift), else its rows without one,
// so that a key without a Ctrl or Shift row keeps its button whatever is
// held. The joystick's rows have none.
enum Modifier { NO_MODIFIER = 0, CTRL = 1, SHIFT = 2 };

struct Binding {
    int code; // an SDLKey on the keyboard, a button number on the joystick
    Button button;
    const char* name;  // may be null
    Modifier modifier; // NO_MODIFIER where the row leaves it out
};

// The desktop's keys: `count` rows from the returned one.
const Binding* keyBindings(unsigned& count);
// The handheld's joystick buttons, numbered 0 to 18 by its driver.
const Binding* joystickBindings(unsigned& count);
// The modifier a key event's modifier state `mod` (SDLMod's bits) counts as:
// Ctrl when a Ctrl key is held, else Shift when a Shift key is, else none.
Modifier modifierOf(int mod);

#endif
