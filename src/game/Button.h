// The game's buttons: the commands the player gives, whatever gives them. A
// build's table (Bindings.h) says which keys or joystick buttons give which;
// the game decides what each means in play, in the menu and while a pattern
// is placed (Game.h, Menu.h). Plain values: no SDL.
#ifndef LIFE_BUTTON_H
#define LIFE_BUTTON_H

// The values matter: directions index the deadline arrays, run clockwise from
// UP, the hold buttons lie between DIRECTIONS_END and HOLD_END, and every
// button below LAST has a state slot.
enum Button {
    UP = 0,
    UP_RIGHT = 1,
    RIGHT = 2,
    DOWN_RIGHT = 3,
    DOWN = 4,
    DOWN_LEFT = 5,
    LEFT = 6,
    UP_LEFT = 7,
    DIRECTIONS_END = 8,             // pseudo button: end of the directions
    BUTTON_X = 9,                   // hold: the directions scroll the view
    BUTTON_FAST_FORWARD = 10,       // hold: generations as fast as they come
    HOLD_END = 11,                  // pseudo button: end of the hold buttons
    BUTTON_R = 12,                  // the rules on or off
    BUTTON_L = 13,                  // the menu open or closed
    BUTTON_B = 14,                  // switch the cell; select in the menu; place a pattern
    BUTTON_A = 15,                  // run or pause
    BUTTON_Y = 16,                  // one generation; back in the menu; put a pattern away
    BUTTON_START = 17,              // leave the game
    BUTTON_REWIND = 18,             // back to where the world last began to run
    BUTTON_UNDO = 19,               // take back the last change
    BUTTON_RANDOM = 20,             // a random soup
    BUTTON_TURN_CLOCKWISE = 21,     // turns a floating pattern
    BUTTON_TURN_ANTICLOCKWISE = 22, // turns it the other way
    BUTTON_MIRROR = 23,             // mirrors it
    BUTTON_BACK = 24,        // back one step: a page, the menu, a pattern, the rules; else the menu
    BUTTON_SELECT = 25,      // select in the menu, place a pattern; nothing in play
    BUTTON_LARGER = 26,      // larger cells
    BUTTON_SMALLER = 27,     // smaller cells
    BUTTON_FULL_SCREEN = 28, // the frontend's full screen on or off
    BUTTON_FIT = 29,         // the view fitted to the live cells
    BUTTON_GRAPH = 30,       // the graph page open, or the menu closed from it
    BUTTON_SAVE_GRAPH = 31,  // the graph page saved as a picture (the desktop's)
    // While a selection is made (Selecting.h):
    BUTTON_COPY = 32,           // the selection copied
    BUTTON_CUT = 33,            // copied, then cleared
    BUTTON_CLEAR_INSIDE = 34,   // its cells killed
    BUTTON_CLEAR_OUTSIDE = 35,  // every cell outside it killed
    BUTTON_SOUP_INSIDE = 36,    // a random soup inside it
    BUTTON_DROP_SELECTION = 37, // the selection dropped, back to play
    BUTTON_SAVE_SELECTION = 38, // its live cells saved as a pattern (the desktop's)
    // Starting one, pasting and placing (the desktop's; the handheld's menu has lines):
    BUTTON_SELECT_HERE = 39, // a selection started at the cursor, unless one is made
    BUTTON_SELECT_ALL = 40,  // the live area selected
    BUTTON_PASTE = 41,       // the copy floated at the cursor
    BUTTON_STAMP = 42,       // a floating pattern placed over the world or as a stamp
    BUTTON_INFO = 43,        // the Patterns page's selected pattern in words (the desktop's;
                             // the handheld's R does it on that page)
    LAST = 44                // pseudo button: the number of state slots
};

#endif
