/*
 * Turns button presses and calls from the game into changes to the world's selection, and keeps
 * one copied pattern between them. The view holds the selection and does the changing; the code
 * here asks it for the area, captures cells into a local pattern, and reports through the game's
 * messages. Copy and cut fill the member `copied`, which paste and saveCopy read later, so those
 * two have something of the game's own to work on only after a copy or cut. Both ways of saving
 * meet in saveTrimmed.
 */
#include "game/Selecting.h"

#include "game/FloatingPattern.h"
#include "game/Game.h"
#include "game/Joystick.h"
#include "game/WorldView.h"
#include "patterns/PatternWorld.h"

#include <sstream>

namespace {

const char* const noMemory = "No memory for that";

// "1 cell" or "<n> cells", then `what`.
std::string cellsText(uint32_t count, const char* what) {
    // A count of 1 takes the singular: (1, " copied") gives "1 cell copied", while 0 and 12 give
    // "0 cells" and "12 cells". `what` brings its own leading space.
    std::ostringstream text;
    text << count << (count == 1 ? " cell" : " cells") << what;
    return text.str();
}

// The main buttons the top bar lists after the selection's size, the most
// wanted first, whole: with the largest world's size ("4096 x 4096") they fit
// the bar's 51 characters. The rules picture lists every button.
#if defined(LIFE_HANDHELD)
const char* const mainButtons = "  B copy  A cut  L R turn  Y done";
#else
// The two leading spaces part the list from the size before it. These 35 characters after the 11
// of "4096 x 4096" make 46, so a longer list has 5 characters to spare.
const char* const mainButtons = "  Ctrl+C copy  Ctrl+X cut  Esc done";
#endif

} // namespace

// Only stores the pointers and calls nothing on them. `copied` starts empty, which is what makes
// paste and saveCopy answer "Nothing copied" at first.
Selecting::Selecting(Game* owner, WorldView* worldView, FloatingPattern* floatingPattern)
    : game(owner), view(worldView), floating(floatingPattern), copied() {}

bool Selecting::isActive() const {
    return view->hasSelection();
}

void Selecting::start() {
    view->setPaused(true);
    view->startSelection();
}

void Selecting::selectCells(const Point& anchor, const Point& corner) {
    view->setPaused(true);
    view->selectCells(anchor, corner);
}

void Selecting::selectLiveArea() {
    Point topLeft, size;
    findLiveArea(view->getWorld(), topLeft, size);
    // A width of 0 is how an empty live area is recognised. It must be caught before the corner is
    // worked out, where size - 1 would go below zero.
    if (size.x == 0) {
        game->showMessage("Nothing alive to select", true);
        return;
    }
    // The corner is the last cell inside the area, not one past it: an area of 3 x 2 cells from
    // (10, 4) ends at (12, 5).
    const Point corner(topLeft.x + size.x - 1, topLeft.y + size.y - 1);
    selectCells(topLeft, corner);
    view->showGridCell(corner);
}

void Selecting::drop() {
    view->dropSelection();
}

void Selecting::handlePlayButtons(Joystick& joystick) {
    if (joystick.pressed(BUTTON_SELECT_HERE)) {
        start();
    }
    if (joystick.pressed(BUTTON_SELECT_ALL)) {
        selectLiveArea();
    }
    if (joystick.pressed(BUTTON_PASTE)) {
        game->pasteCopy();
    }
}

void Selecting::handleInput(Joystick& joystick) {
    Point move;
    // The stretch comes before the actions, so a direction and an action pressed together act on
    // the selection as already stretched.
    if (directionMove(joystick, move)) {
        view->stretchSelection(move);
    }
    if (joystick.pressed(BUTTON_COPY)) {
        copy();
    }
    if (joystick.pressed(BUTTON_CUT)) {
        cut();
    }
    if (joystick.pressed(BUTTON_CLEAR_INSIDE)) {
        clearInside();
    }
    if (joystick.pressed(BUTTON_CLEAR_OUTSIDE)) {
        clearOutside();
    }
    if (joystick.pressed(BUTTON_SOUP_INSIDE)) {
        soupInside();
    }
    if (joystick.pressed(BUTTON_TURN_CLOCKWISE)) {
        turn(PlayState::TURN_CLOCKWISE);
    }
    if (joystick.pressed(BUTTON_TURN_ANTICLOCKWISE)) {
        turn(PlayState::TURN_ANTICLOCKWISE);
    }
    if (joystick.pressed(BUTTON_MIRROR)) {
        turn(PlayState::MIRROR);
    }
    if (joystick.pressed(BUTTON_SAVE_SELECTION)) {
        saveSelection();
    }
    // Paste wins over dropping: when both are pressed in one call, the selection stays under the
    // floating copy.
    if (joystick.pressed(BUTTON_PASTE)) {
        game->pasteCopy();
    } else if (joystick.pressed(BUTTON_DROP_SELECTION)) {
        drop();
    }
}

bool Selecting::copy() {
    Point topLeft, size;
    if (!view->selectedArea(topLeft, size)) {
        return false;
    }
    Pattern taken;
    // The cells go into `taken` first, so a capture that fails leaves `copied` untouched; the ||
    // skips the second step then.
    if (!captureArea(view->getWorld(), topLeft, size, taken) || !copied.copyCellsFrom(taken)) {
        game->showMessage(noMemory, true);
        return false;
    }
    if (copied.getPopulation() == 0) {
        game->showMessage("Nothing alive to copy", true);
        return false;
    }
    game->showMessage(cellsText(copied.getPopulation(), " copied"), false);
#if !defined(LIFE_HANDHELD)
    game->copyPattern(copied);
#endif
    return true;
}

bool Selecting::cut() {
    Pattern taken;
    if (!view->cut(taken) || !copied.copyCellsFrom(taken)) {
        game->showMessage(noMemory, true);
        return false;
    }
    game->showMessage(cellsText(copied.getPopulation(), " cut"), false);
#if !defined(LIFE_HANDHELD)
    // A cut of dead cells still succeeds and says "0 cells cut", but an empty pattern is not
    // handed to the clipboard.
    if (copied.getPopulation() != 0) {
        game->copyPattern(copied);
    }
#endif
    return true;
}

void Selecting::clearInside() {
    view->clearInside();
}

void Selecting::clearOutside() {
    view->clearOutside();
}

void Selecting::soupInside() {
    view->soupInside(Game::randomDivisor);
}

bool Selecting::turn(PlayState::Turn turn) {
    uint32_t leftOut = 0;
    if (!view->turnSelection(turn, leftOut)) {
        game->showMessage("No memory to turn it", true);
        return false;
    }
    // Silent when all the cells stayed inside, so an ordinary turn puts no message over the bar's
    // text.
    if (leftOut > 0) {
        game->showMessage(cellsText(leftOut, " left out"), false);
    }
    return true;
}

bool Selecting::saveSelection() {
    Point topLeft, size;
    Pattern taken;
    if (!view->selectedArea(topLeft, size)) {
        return false;
    }
    // Captures into a local pattern rather than `copied`, so saving a selection does not change
    // what the next paste floats.
    if (!captureArea(view->getWorld(), topLeft, size, taken)) {
        game->showMessage(noMemory, true);
        return false;
    }
    return saveTrimmed(taken);
}

bool Selecting::paste() {
    const Point worldSize = view->getWorld().getSize();
    // `source` points at either the member or the local `pasted`, so choosing between them copies
    // no cells. `wholeSize` is the source's size before any clipping and has to match whichever is
    // chosen.
    const Pattern* source = &copied;
    Point wholeSize = copied.getSize();
#if !defined(LIFE_HANDHELD)
    // The clipboard first: another program's pattern, or the game's own copy
    // while it still holds the clipboard. An empty clipboard, or none, leaves
    // the game's copy to paste.
    Pattern pasted;
    PatternError error;
    // There are three outcomes: a pattern was read and becomes the source; an error is set, which
    // ends the paste even if the game has a copy; or neither, which falls back to the copy. The
    // fallback sets wholeSize again because the call was given it to fill.
    if (game->pastePattern(pasted, error, worldSize, wholeSize)) {
        source = &pasted;
    } else if (error.isSet()) {
        game->showMessage(error.getMessage(), true);
        return false;
    } else {
        wholeSize = copied.getSize();
    }
#endif
    // Only the game's own copy is tested for being empty here; a pattern from the clipboard goes
    // on to float as it was read.
    if (source == &copied && copied.getPopulation() == 0) {
        game->showMessage("Nothing copied", true);
        return false;
    }
    if (!floating->take(*source, worldSize)) {
        game->showMessage(noMemory, true);
        return false;
    }
    if (!(worldSize >= wholeSize)) {
        // Larger than the world (another program's pattern, or a copy from a
        // larger world loaded before): its top-left part floats, and the
        // player is told what was left out.
        const Point kept = floating->getPattern().getSize();
        std::ostringstream told;
        told << "Clipped to " << kept.x << " x " << kept.y << " of " << wholeSize.x << " x "
             << wholeSize.y;
        // Clipping is told but still counts as success. If 256 x 40 cells of a 300 x 40 pattern
        // were kept, the message reads "Clipped to 256 x 40 of 300 x 40".
        game->showMessage(told.str(), true);
    }
    return true;
}

bool Selecting::saveCopy() {
    if (copied.getPopulation() == 0) {
        game->showMessage("Nothing copied", true);
        return false;
    }
    return saveTrimmed(copied);
}

bool Selecting::saveTrimmed(const Pattern& cells) {
    Pattern trimmed;
    // Trims a copy because saveCopy passes `copied` itself, whose dead margins must survive for
    // later pastes.
    if (!trimmed.copyCellsFrom(cells)) {
        game->showMessage(noMemory, true);
        return false;
    }
    trimmed.trimToCells();
    return game->savePatternNamed(trimmed);
}

// Gives an empty string when nothing is selected; otherwise a selection 12 cells wide and 8 high
// begins "12 x 8", followed by the buttons.
std::string Selecting::barText() const {
    Point topLeft, size;
    if (!view->selectedArea(topLeft, size)) {
        return std::string();
    }
    std::ostringstream text;
    text << size.x << " x " << size.y << mainButtons;
    return text.str();
}
