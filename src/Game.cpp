/*
 * Runs the game's main loop: a frame polls the buttons, applies them to the menu or the world
 * view, draws the world, the menu and the top bar, shows the result and waits. Commands such as
 * undo, saving and loading go to the world view or the save slots; what they report becomes one
 * timed message, held in shared fields, which the top bar shows in place of the generation. A
 * frontend, when given, opens the display, supplies the buttons and shows the frames; otherwise
 * SDL does so directly. run() calls start() once before the first frame().
 */
#include "Game.h"

#include "Clock.h"
#include "Diagnostics.h"
#include "Frontend.h"
#include "Launcher.h"
#include "Layout.h"
#include "Menu.h"
#include "NumberDisplay.h"
#include "WorldView.h"

#include <sstream>
#include <stdio.h>
#include <stdlib.h>

namespace {

// Cell sizes in pixels, by zoom index, and the speeds: the menu's bars show a
// step for each.
const uint32_t zoomCount = layout::sizeSteps;
const Point cellSizes[zoomCount] = {Point(8, 8), Point(5, 5), Point(4, 4), Point(3, 3)};
const uint32_t speedCount = layout::speedSteps;
// A speed s means a generation every slowestPeriod / (s + 1) ms.
const uint32_t slowestPeriod = 400;

// A step of -1 becomes 4294967295; added to a uint32_t coordinate it wraps round to one less, so 5
// becomes 4.
Point delta(int x, int y) {
    return Point(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}

// The play mode's directions in the order they are asked; the first that
// reports gives the frame's move.
struct Direction {
    Button button;
    int dx;
    int dy;
};
// The order settles ties: with UP_LEFT and UP both reported the move is diagonal, with UP and
// UP_RIGHT both reported it is straight up.
const Direction directions[] = {
    {UP_LEFT, -1, -1},  {UP, 0, -1},  {UP_RIGHT, 1, -1},  {RIGHT, 1, 0},
    {DOWN_RIGHT, 1, 1}, {DOWN, 0, 1}, {DOWN_LEFT, -1, 1}, {LEFT, -1, 0},
};

// What the top bar says after a slot operation: the text before and after
// the slot's number (none when `after` is null), and whether it is a failure.
struct SlotMessage {
    SlotOutcome outcome;
    const char* before;
    const char* after;
    bool failure;
};
// An outcome without a row, such as SLOT_NONE, shows no message. An empty `after` still prints the
// number, as in "Saved in slot 3"; only a null one leaves it out.
const SlotMessage slotMessages[] = {
    {SLOT_SAVED, "Saved in slot ", "", false},
    {SLOT_LOADED, "Loaded slot ", "", false},
    {SLOT_EMPTY, "Slot ", " is empty", true},
    {SLOT_DAMAGED, "Slot ", " is damaged", true},
    {SLOT_UNREADABLE, "Slot ", " cannot be read", true},
    {SLOT_NOT_SAVED, "Slot ", " not saved", true},
    {SLOT_FULL, "Not saved: disk full", 0, true},
    {SLOT_READ_ONLY, "Not saved: read-only", 0, true},
};

const char* const nothingToUndo = "Nothing to undo";
const char* const nothingToRewind = "Nothing to rewind";
const char* const undoStepLost = "No memory for undo";

} // namespace

Game::Game(Frontend* gameFrontend, const std::string& savesFolder)
    : worldView(0), menu(0), numberDisplay(0), screen(0), frontend(gameFrontend), ownJoystick(),
      joystick(gameFrontend != 0 ? gameFrontend->buttons() : ownJoystick), saveSlots(savesFolder),
      lastSlotNumber(0), lastOutcome(SLOT_NONE), messageText(), messageFailure(false),
      messageStart(0), scrollMode(false), framePeriod(60), nextFrameTime(0), zoomIndex(1) {
    setExitHandler(leaveToLauncher);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        exit(1);
    }
    // Registered before the display is opened, so that the exit(1) calls below also shut SDL down.
    atexit(SDL_Quit);
    if (frontend != 0) {
        screen = frontend->openDisplay();
        if (screen == 0) {
            exit(1); // the frontend said why
        }
    } else {
        screen =
            SDL_SetVideoMode(layout::screenWidth, layout::screenHeight, layout::screenDepth, 0);
        if (screen == 0) {
            fprintf(stderr, "Couldn't set %dx%dx%d video mode: %s\n", layout::screenWidth,
                    layout::screenHeight, layout::screenDepth, SDL_GetError());
            exit(1);
        }
        SDL_ShowCursor(SDL_DISABLE);
    }

    // The top rows stay for the bar with the population line.
    const ViewRect viewRect = {layout::viewLeft, layout::viewTop, layout::viewWidth,
                               layout::viewHeight};
    worldView = new WorldView(screen, viewRect, Point(layout::gridWidth, layout::gridHeight));
    menu = new Menu(screen, this, &joystick);
    numberDisplay = new NumberDisplay(screen, Point(layout::populationLeft, layout::populationTop));
}

// The frontend was handed in by the caller and is not deleted here; a surface from
// SDL_SetVideoMode belongs to SDL, which frees it in SDL_Quit.
Game::~Game() {
    delete worldView;
    delete menu;
    delete numberDisplay;
}

void Game::run() {
    start();
    for (;;) {
        frame();
    }
}

void Game::start() {
    worldView->setPaused(true);
    saveSlots.removeLeftovers();
    loadGame(1);
    worldView->forgetHistory();
    // The answer is dropped, so that no undo warning from here replaces the message loadGame(1)
    // has just set.
    worldView->takeUndoStepLost();
}

void Game::frame() {
    handleInput();
    // Asked after the input, so a lost undo step replaces a message that a button set in the same
    // frame.
    if (worldView->takeUndoStepLost()) {
        showMessage(undoStepLost, true);
    }
    worldView->draw();
    // Drawn after the world so that the menu lies on top of it.
    menu->draw();
    numberDisplay->draw(worldView->population(), worldView->cellCount());
    if (isMessageShown()) {
        numberDisplay->drawMessage(messageText, messageFailure);
    } else {
        numberDisplay->drawGeneration(worldView->generation());
    }
    if (frontend != 0) {
        frontend->showFrame();
    } else {
        SDL_Flip(screen);
    }
    waitTicks(frameDelay());
}

// Gives the milliseconds left until nextFrameTime; a target already reached is moved to one
// framePeriod from now, without a wait. With a period of 60, a call at 1000 that finds its target
// reached returns 0 and sets 1060; a call at 1010 then returns 50.
uint32_t Game::frameDelay() {
    const uint32_t now = currentTicks();
    if (now < nextFrameTime) {
        return nextFrameTime - now;
    }
    nextFrameTime = now + framePeriod;
    return 0;
}

void Game::handleInput() {
    joystick.poll();
    if (frontend != 0) {
        frontend->handleInput(*this, *worldView, *menu);
    }

    if (menu->isActive()) {
        // The menu asks first and may use up its buttons; the Game keeps the
        // rules, menu, pause, step and exit buttons for itself.
        menu->handleInput();
        // False keeps BUTTON_B from switching a cell while the menu is open, and the return keeps
        // the directions from moving the cursor or the view.
        handleButtons(false);
        return;
    }

    scrollMode = joystick.pressed(BUTTON_X);
    for (unsigned i = 0; i < sizeof directions / sizeof directions[0]; ++i) {
        if (joystick.pressed(directions[i].button)) {
            const Point move = delta(directions[i].dx, directions[i].dy);
            if (scrollMode) {
                worldView->scrollView(move);
            } else {
                worldView->moveCursor(move);
            }
            break;
        }
    }
    handleButtons(true);
}

void Game::handleButtons(bool cellSwitch) {
    // Each button is asked once, in this order, whatever the others did.
    if (joystick.pressed(BUTTON_R)) {
        menu->setRulesShown(!menu->isRulesShown());
    }
    if (joystick.pressed(BUTTON_L)) {
        // handleInput() has already chosen its branch, so the new state changes how buttons are
        // read only from the next frame on.
        menu->setActive(!menu->isActive());
    }
    if (cellSwitch && joystick.pressed(BUTTON_B)) {
        worldView->toggleCellAtCursor();
    }
    if (joystick.pressed(BUTTON_A)) {
        worldView->setPaused(!worldView->isPaused());
    }
    if (joystick.pressed(BUTTON_Y)) {
        worldView->stepNow();
    }
    if (joystick.pressed(BUTTON_REWIND)) {
        rewind();
    }
    if (joystick.pressed(BUTTON_UNDO)) {
        undo();
    }
    if (joystick.pressed(BUTTON_RANDOM)) {
        randomSoup();
    }
    if (joystick.pressed(BUTTON_FAST_FORWARD)) {
        worldView->fastForward(fastForwardMs, fastForwardMost);
    }
    if (joystick.pressed(BUTTON_START)) {
        exitToLauncher();
    }
}

// A new message replaces the current one and starts its time afresh.
void Game::showMessage(const std::string& text, bool failure) {
    messageText = text;
    messageFailure = failure;
    messageStart = currentTicks();
}

// An empty text counts as no message. For one set at 4294967290 and asked about at 4, the
// difference is 10 ms.
bool Game::isMessageShown() const {
    // Compared as a difference, which stays right when the clock wraps.
    return !messageText.empty() && currentTicks() - messageStart < messageMs;
}

std::string Game::message() const {
    return isMessageShown() ? messageText : std::string();
}

// Inverts setSpeed() despite the truncating divisions: speed 2 gives a period of 400 / 3 = 133,
// and 400 / 133 - 1 is 2 again. The period must lie between 1 and 400, as 0 would divide by zero
// and a longer one would wrap below zero.
uint32_t Game::speed() const {
    return slowestPeriod / worldView->getPeriod() - 1;
}

bool Game::setSpeed(uint32_t newSpeed) {
    if (newSpeed >= speedCount) {
        return false;
    }
    worldView->setPeriod(slowestPeriod / (newSpeed + 1));
    return true;
}

bool Game::setZoom(uint32_t newZoom) {
    if (newZoom >= zoomCount) {
        return false;
    }
    // The view may refuse the size; zoomIndex changes only after success, so it keeps naming the
    // zoom in use.
    if (!worldView->setCellSize(cellSizes[newZoom])) {
        return false;
    }
    zoomIndex = newZoom;
    return true;
}

void Game::clearWorld() {
    worldView->clear();
}

void Game::randomSoup() {
    worldView->fillRandom(randomDivisor);
}

bool Game::undo() {
    if (!worldView->undo()) {
        showMessage(nothingToUndo, true);
        return false;
    }
    return true;
}

bool Game::rewind() {
    if (!worldView->rewind()) {
        showMessage(nothingToRewind, true);
        return false;
    }
    return true;
}

// The slot and the outcome are stored first because showSlotMessage() reads them from the fields.
bool Game::saveGame(int32_t slot) {
    lastSlotNumber = slot;
    lastOutcome = saveSlots.save(slot, *worldView);
    showSlotMessage();
    return lastOutcome == SLOT_SAVED;
}

bool Game::loadGame(int32_t slot) {
    lastSlotNumber = slot;
    lastOutcome = saveSlots.load(slot, *worldView);
    showSlotMessage();
    return lastOutcome == SLOT_LOADED;
}

// Builds the text from the row that matches lastOutcome: SLOT_EMPTY for slot 4 gives "Slot 4 is
// empty". Each outcome has one row, so going on after a match shows nothing twice.
void Game::showSlotMessage() {
    for (unsigned i = 0; i < sizeof slotMessages / sizeof slotMessages[0]; ++i) {
        const SlotMessage& entry = slotMessages[i];
        if (entry.outcome == lastOutcome) {
            std::ostringstream text;
            text << entry.before;
            if (entry.after != 0) {
                text << lastSlotNumber << entry.after;
            }
            showMessage(text.str(), entry.failure);
        }
    }
}
