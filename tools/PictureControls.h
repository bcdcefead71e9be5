// The controls of each build as the rules picture and the top bar show them
// (tools/make-pictures.cpp draws them): rows of keys, what they do, and the
// game's buttons the row tells of, by which the tests hold each row's keys
// to the build's table (src/game/Bindings.h).
//
// Keys are written as the picture draws them: "up", "down", "left" and
// "right" as triangles, "plus", "minus", "period" and "comma" as their signs,
// "+" (held with) and "," (or) between keys as themselves, and any other
// word in a cap of its own.
#ifndef LIFE_TOOLS_PICTURE_CONTROLS_H
#define LIFE_TOOLS_PICTURE_CONTROLS_H

#include "game/Button.h"

#include <string>
#include <vector>

struct Control {
    std::vector<std::string> keys;
    std::string action;
    // The buttons whose keys the row shows, all of them; none for a row of
    // the mouse's, or one that shows a key the table leaves unnamed.
    std::vector<Button> buttons;
};

struct Controls {
    std::string menuKey;       // BUTTON_L's key
    std::string rulesKey;      // BUTTON_R's key
    int menuColumn;            // the x where the rules show the menu's controls
    std::vector<Control> play; // rows without keys continue the row above
    std::vector<Control> menu;
    // Below the menu's rows: more controls under a title of their own, then
    // lines of notes.
    std::string moreTitle;
    std::vector<Control> more;
    std::vector<std::string> notes;
    // The second rules picture (the rules button again): making a selection,
    // and what acts on one, in two columns, then lines of notes.
    std::vector<Control> selecting;
    std::vector<Control> withSelection;
    std::vector<std::string> selectingNotes;
};

const std::vector<Button> directions = {UP,      DOWN,     LEFT,      RIGHT,
                                        UP_LEFT, UP_RIGHT, DOWN_LEFT, DOWN_RIGHT};

const Controls desktopControls = {
    "r",
    "l",
    180,
    {
        {{"up", "down", "left", "right"}, "move the cursor", {UP, DOWN, LEFT, RIGHT}},
        {{"v", "+", "arrows"}, "scroll the view", {BUTTON_X, UP, DOWN, LEFT, RIGHT}},
        {{"space"}, "switch the cell", {BUTTON_B}},
        {{"p"}, "run / pause", {BUTTON_A}},
        {{"s"}, "one step", {BUTTON_Y}},
        {{"f"}, "fast-forward, held", {BUTTON_FAST_FORWARD}},
        {{"Backspace"}, "rewind", {BUTTON_REWIND}},
        {{"z"}, "undo", {BUTTON_UNDO}},
        {{"n"}, "random soup", {BUTTON_RANDOM}},
        {{"r", ",", "Esc"}, "menu", {BUTTON_L, BUTTON_BACK}},
        {{"l", ",", "F1", ",", "h"}, "rules on / off", {BUTTON_R}},
    },
    {
        {{"up", "down"}, "choose", {UP, DOWN}},
        {{"left", "right"}, "speed, size", {LEFT, RIGHT}},
        {{"space", ",", "Enter"}, "select", {BUTTON_B, BUTTON_SELECT}},
        {{"s", ",", "Esc"}, "back, close", {BUTTON_Y, BUTTON_BACK}},
        {{"i"}, "pattern info", {BUTTON_INFO}},
    },
    "The mouse, and more",
    {
        {{"click", ",", "drag"}, "draw cells", {}},
        {{"wheel", ",", "plus", "minus"}, "cell size", {BUTTON_LARGER, BUTTON_SMALLER}},
        {{"0", ",", "F11"}, "fit, screen", {BUTTON_FIT, BUTTON_FULL_SCREEN}},
        {{"q", ",", "g"}, "quit, graph", {BUTTON_START, BUTTON_GRAPH}},
        {{"period", ",", "comma", ",", "m"},
         "turn, mirror",
         {BUTTON_TURN_CLOCKWISE, BUTTON_TURN_ANTICLOCKWISE, BUTTON_MIRROR}},
    },
    {},
    {
        {{"Shift+drag"}, "select cells", {}},
        {{"Shift+arrows"}, "from the cursor", {BUTTON_SELECT_HERE}},
        {{"arrows"}, "stretch it", {UP, DOWN, LEFT, RIGHT}},
        {{"Ctrl+A"}, "the live cells", {BUTTON_SELECT_ALL}},
        {{"Ctrl+C"}, "copy", {BUTTON_COPY}},
        {{"Ctrl+X"}, "cut", {BUTTON_CUT}},
        {{"Ctrl+V"}, "paste", {BUTTON_PASTE}},
        {{"Esc"}, "drop it", {BUTTON_BACK, BUTTON_DROP_SELECTION}},
    },
    {
        {{"Delete"}, "clear inside", {BUTTON_CLEAR_INSIDE}},
        {{"Shift+Delete"}, "clear outside", {BUTTON_CLEAR_OUTSIDE}},
        {{"n"}, "soup inside", {BUTTON_RANDOM, BUTTON_SOUP_INSIDE}},
        {{"period", ",", "comma", ",", "m"},
         "turn, mirror",
         {BUTTON_TURN_CLOCKWISE, BUTTON_TURN_ANTICLOCKWISE, BUTTON_MIRROR}},
        {{"Ctrl+S"}, "save it", {BUTTON_SAVE_SELECTION, BUTTON_SAVE_GRAPH}},
        {{"t"}, "pasted: stamp", {BUTTON_STAMP}},
    },
    {"The copy floats at the cursor as a pattern does; t places",
     "it as a stamp, whose dead cells clear what lies beneath."},
};

const Controls handheldControls = {
    "L",
    "R",
    190,
    {
        {{"stick"}, "move the cursor", directions},
        {{"X", "+", "stick"},
         "scroll the view",
         {BUTTON_X, UP, DOWN, LEFT, RIGHT, UP_LEFT, UP_RIGHT, DOWN_LEFT, DOWN_RIGHT}},
        {{"B"}, "switch the cell", {BUTTON_B}},
        {{"A"}, "run / pause", {BUTTON_A}},
        {{"Y"}, "one step", {BUTTON_Y}},
        {{"VOL+"}, "fast-forward, held", {BUTTON_FAST_FORWARD}},
        {{"SELECT"}, "rewind", {BUTTON_REWIND}},
        {{"VOL-"}, "undo", {BUTTON_UNDO}},
        {{"L"}, "menu", {BUTTON_L}},
        {{"R"}, "rules on / off", {BUTTON_R}},
        {{"START"}, "quit", {BUTTON_START}},
    },
    {
        {{"up", "down"}, "choose", {UP, DOWN}},
        {{"left", "right"}, "speed, size", {LEFT, RIGHT}},
        {{"B"}, "select", {BUTTON_B}},
        {{"Y"}, "back, close", {BUTTON_Y}},
        {{"R"}, "pattern info", {BUTTON_R}},
    },
    "And more",
    {
        {{"stick"}, "pressed: one step", {}},
        {{"R", ",", "L"}, "turn a pattern", {BUTTON_TURN_CLOCKWISE, BUTTON_TURN_ANTICLOCKWISE}},
        {{"X"}, "mirror it", {BUTTON_MIRROR}},
        {{"B", ",", "Y"}, "place, put away", {BUTTON_B, BUTTON_Y}},
    },
    {},
    {
        {{"stick"}, "stretch it", directions},
        {{"Y"}, "drop it, play", {BUTTON_Y, BUTTON_DROP_SELECTION}},
        {{"VOL-"}, "undo", {BUTTON_UNDO}},
        {{"START"}, "quit", {BUTTON_START}},
    },
    {
        {{"B", ",", "A"}, "copy, cut", {BUTTON_COPY, BUTTON_CUT}},
        {{"SELECT"}, "clear inside", {BUTTON_CLEAR_INSIDE}},
        {{"VOL+"}, "clear outside", {BUTTON_CLEAR_OUTSIDE}},
        {{"stick"}, "pressed: soup", {}},
        {{"R", ",", "L"}, "turn", {BUTTON_TURN_CLOCKWISE, BUTTON_TURN_ANTICLOCKWISE}},
        {{"X"}, "mirror", {BUTTON_MIRROR}},
    },
    {"Select and Paste are on the options page; the",
     "copy floats as a pattern does. Save the copy is", "on the Patterns page."},
};

#endif
