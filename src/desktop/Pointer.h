// What the pointer and the wheel do in the game: the desktop build's mouse.
// The Game hands it each of a frame's pointer and wheel events (InputEvent.h)
// in the order they came, before it asks for the frame's buttons; it asks
// the view's viewport which cell stands at a pixel and the menu which line.
// Only the desktop build compiles it: the handheld has no pointer.
//
// A press on the world view switches the cell under the pointer and puts the
// cursor there; where that cell lies in the margin the cursor cannot enter,
// the cursor goes to the nearest cell it can stand on and the view does not
// move (the view never moves under the pointer). Moving with the button down
// then gives every cell the pointer crosses the state the press gave,
// following a straight line between successive positions, so a fast move
// leaves no gap; only cells the view shows are painted. A stroke, from the
// press to the release, is one undo step. While the menu is open, a press on
// its page chooses the line there as the buttons would, and on a line's bar
// also sets that step (on the Patterns page's preview, it shows the
// pattern's information page); while the rules cover the view, a press hides them.
// Presses anywhere else, and moves with the button down that did not start on
// the view or the scroll bar, do nothing.
//
// A press on the view with Shift held starts a selection of the cell there
// instead (Selecting.h), and moving with the button down stretches it to the
// cell under the pointer, from the cell where the button went down; the
// cursor follows to the nearest cell it may stand on, and the view does not
// move.
//
// The top bar's keys of the menu and the rules are buttons: a press on one
// opens or closes the menu, or shows the next rules, as its key does (not
// while a pattern floats or a selection is made), and lights it until the
// button comes up. While the menu is open, a press beside its page closes
// it; on the page's scroll bar, the list scrolls to put the thumb there and
// follows the pointer while the button stays down; the wheel over the page
// scrolls its list a line a step (and a page that does not scroll ignores
// it), never the cells behind.
//
// While a pattern floats, the pointer moved over the view puts the cursor on
// the cell under it (the nearest the cursor may stand on), so the pattern
// follows it, and a press there places the pattern.
//
// The wheel gives larger cells (up) or smaller ones (down), as the menu's
// Size does, keeping the cell under the pointer where it is when the
// pointer is over the view (else the cursor's cell). Dragging with the right
// or middle button moves the view with the pointer, a whole cell (zoomed
// out, a whole pixel) at a time, as far as the world's edge allows; the
// cursor stays on its cell while that cell stays in the cursor's area.
#ifndef LIFE_DESKTOP_POINTER_H
#define LIFE_DESKTOP_POINTER_H

#include "game/InputEvent.h"
#include "world/Point.h"

class Game;
class Menu;
class WorldView;

namespace desktop {

class Pointer {
public:
    Pointer();

    // Applies `event` to the game and its parts, borrowed for the call; a
    // button's event is not the pointer's and changes nothing.
    void apply(const InputEvent& event, Game& game, WorldView& view, Menu& menu);

private:
    void press(const InputEvent& event, Game& game, WorldView& view, Menu& menu);
    // While a selection is dragged: stretched to the cell under game pixel `at`.
    void stretch(const Pixel& at, Game& game, WorldView& view);
    void wheel(const InputEvent& event, Game& game, const WorldView& view, const Menu& menu);
    // The view dragged from panFrom to game pixel `at`; nothing while the
    // menu is open.
    void pan(const Pixel& at, WorldView& view, const Menu& menu);
    // While a pattern floats: the cursor on the cell under game pixel `at`.
    void follow(const Pixel& at, WorldView& view);
    void drag(const Pixel& at, WorldView& view, const Menu& menu);
    // Sets the cell under game pixel `pixel` to the press's state, if the view
    // shows it there and it is not the cell painted last.
    void paintAt(const Pixel& pixel, WorldView& view);

    bool painting;     // a press on the view is held
    bool selecting;    // a press with Shift on the view is held
    bool draggingBar;  // a press on the menu's scroll bar is held
    Point selectFrom;  // the grid position where that press went down
    bool paintAlive;   // the state the press gave
    Pixel lastPixel;   // where the pointer was last seen while painting
    Point lastPainted; // the visible cell painted last
    Pixel panFrom;     // where the view's drag stands, less the part of a cell not yet moved

    Pointer(const Pointer&);
    Pointer& operator=(const Pointer&);
};

} // namespace desktop

#endif
