// What the mouse does to the game (see Input.h for the events).
//
// The mouse: a press on the world view switches the cell under the pointer and
// puts the cursor there; where that cell lies in the margin the cursor cannot
// enter, the cursor goes to the nearest cell it can stand on and the view does
// not move (the view never moves under the pointer). Dragging with the button
// down then gives every cell the pointer crosses the state the press gave,
// following a straight line between successive positions, so a fast move
// leaves no gap; only cells the view shows are painted. A stroke, from the
// press to the release, is one undo step. While the menu is
// open, a press on its page chooses the line as the buttons would, and on the
// Speed or Size line's bar also sets that step; while the rules cover the
// view, a press hides them. Presses anywhere else, and drags that did not
// start on the view, do nothing.
//
// While a pattern floats, the pointer moved over the view puts the cursor on
// the cell under it (the nearest the cursor may stand on), so the pattern
// follows it, and a press there places the pattern as B does.
//
// The wheel changes the cell size as the menu's Size does.
#ifndef LIFE_DESKTOP_CONTROLS_H
#define LIFE_DESKTOP_CONTROLS_H

#include "desktop/Input.h"
#include "world/Point.h"

class Game;
class Menu;
class WorldView;

namespace desktop {


class Controls {
public:
    Controls();

    // Applies `event`. `input` takes the B a click on a floating pattern
    // stands for.
    void apply(const Event& event, Input& input, Game& game, WorldView& view, Menu& menu);

private:
    void press(const Position& at, Input& input, Game& game, WorldView& view, Menu& menu);
    // While a pattern floats: the cursor on the cell under game pixel `at`.
    void follow(const Position& at, WorldView& view);
    void drag(const Position& at, WorldView& view, const Menu& menu);
    // Sets the cell under game pixel `pixel` to the press's state, if the view
    // shows it there and it is not the cell painted last.
    void paintAt(const Position& pixel, WorldView& view);

    bool painting;      // a press on the view is held
    bool paintAlive;    // the state the press gave
    Position lastPixel; // where the pointer was last seen while painting
    Point lastPainted;  // the visible cell painted last

    Controls(const Controls&);
    Controls& operator=(const Controls&);
};

} // namespace desktop

#endif
