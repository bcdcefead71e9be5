// The player's selection and the copy taken from it: starting a selection
// (at the cursor, from the mouse's drag, or the whole live area), the
// selecting mode's buttons, the changes to the selected cells, and the copied
// cells, which the game keeps until the next copy and floats again on every
// paste (FloatingPattern.h), whatever floats placing the same way.
//
// While a selection is made the game is in its selecting mode: the
// directions stretch it (Viewport::stretchSelection), and each action has a
// button (Button.h): copy, cut, clear inside, clear outside, a soup inside,
// turn either way, mirror, save as a pattern (the desktop's), paste; the
// selection stays, turned where turned, until BUTTON_DROP_SELECTION drops it.
// A paste floats the copy over it: the game places it as any pattern, then
// goes on selecting. Undo, the cells' size, full screen and START
// do what they do in play (Game.h). Starting a selection pauses the world,
// so that what is selected stays what is seen.
//
// What came of an action the top bar tells (Game::showMessage); between
// messages it shows the selection's size and its main buttons (barText).
//
// Owns the copy; borrows the game and its parts, which outlive it.
#ifndef LIFE_SELECTING_H
#define LIFE_SELECTING_H

#include "patterns/Pattern.h"
#include "play/PlayState.h"

#include <string>

class FloatingPattern;
class Game;
class Joystick;
class WorldView;

class Selecting {
public:
    Selecting(Game* game, WorldView* view, FloatingPattern* floating);

    // Whether a selection is made: the game's selecting mode.
    bool isActive() const;
    // Starts a selection of the cell the cursor acts on.
    void start();
    // Selects grid positions `anchor` to `corner` (Viewport::selectCells);
    // the cursor and the view stay.
    void selectCells(const Point& anchor, const Point& corner);
    // Selects the live area, the cursor on its bottom-right cell; with
    // nothing alive, says so and selects nothing.
    void selectLiveArea();
    void drop();

    // In play: the buttons that start a selection (at the cursor, or the
    // live area) or float the copy.
    void handlePlayButtons(Joystick& joystick);
    // While selecting: the directions and the actions' buttons, in the order
    // the top of this file lists them.
    void handleInput(Joystick& joystick);

    // The actions on the selection, each as its button gives it. A copy of
    // no live cell is refused (the copy kept); false then, or when memory
    // ran out.
    bool copy();
    bool cut();
    void clearInside();
    void clearOutside();
    void soupInside();
    // The top bar tells how many cells a turn left out beyond the edge.
    bool turn(PlayState::Turn turn);
    // Saves the selection's live cells, trimmed, as a new pattern file in
    // the player's folder (Game::savePatternNamed: on the desktop under the
    // name the player types, elsewhere under the next number); the top bar
    // names it.
    bool saveSelection();

    // Floats the copy at the cursor, as a pattern from the page floats; with
    // nothing copied, says so: false. On the desktop the clipboard comes
    // first (Game::pastePattern): another program's pattern text floats, or
    // its reader's message is told; an empty clipboard leaves the copy.
    bool paste();
    // Saves the copied cells, trimmed, as saveSelection saves; with nothing
    // copied, says so: false.
    bool saveCopy();
    // The copied cells: the selection's rectangle, dead margins and all;
    // size 0 x 0 before the first copy.
    const Pattern& getCopy() const { return copied; }

    // What the top bar shows while selecting: "<width> x <height>" and the
    // main buttons, as much as the bar holds.
    std::string barText() const;

private:
    // Saves `cells` trimmed (a copy of them) and tells what came of it.
    bool saveTrimmed(const Pattern& cells);

    Game* game;                // borrowed
    WorldView* view;           // borrowed
    FloatingPattern* floating; // borrowed
    Pattern copied;

    Selecting(const Selecting&);
    Selecting& operator=(const Selecting&);
};

#endif
