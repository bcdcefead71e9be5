#include "Game.h"

#include "Clock.h"
#include "Diagnostics.h"
#include "Frontend.h"
#include "Launcher.h"
#include "Layout.h"
#include "Menu.h"
#include "NumberDisplay.h"
#include "WorldView.h"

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
const Direction directions[] = {
    {UP_LEFT, -1, -1},  {UP, 0, -1},  {UP_RIGHT, 1, -1},  {RIGHT, 1, 0},
    {DOWN_RIGHT, 1, 1}, {DOWN, 0, 1}, {DOWN_LEFT, -1, 1}, {LEFT, -1, 0},
};

} // namespace

Game::Game(Frontend* gameFrontend, const std::string& savesFolder)
    : worldView(0), menu(0), numberDisplay(0), screen(0), frontend(gameFrontend), ownJoystick(),
      joystick(gameFrontend != 0 ? gameFrontend->buttons() : ownJoystick), saveSlots(savesFolder),
      lastSlotNumber(0), lastOutcome(SLOT_NONE), scrollMode(false), framePeriod(60),
      nextFrameTime(0), zoomIndex(1) {
    setExitHandler(leaveToLauncher);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        exit(1);
    }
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
}

void Game::frame() {
    handleInput();
    worldView->draw();
    menu->draw();
    numberDisplay->draw(worldView->population(), worldView->cellCount());
    if (frontend != 0) {
        frontend->showFrame();
    } else {
        SDL_Flip(screen);
    }
    waitTicks(frameDelay());
}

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
    if (joystick.pressed(BUTTON_START)) {
        exitToLauncher();
    }
}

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
    if (!worldView->setCellSize(cellSizes[newZoom])) {
        return false;
    }
    zoomIndex = newZoom;
    return true;
}

void Game::clearWorld() {
    worldView->clear();
}

bool Game::saveGame(int32_t slot) {
    lastSlotNumber = slot;
    lastOutcome = saveSlots.save(slot, *worldView);
    return lastOutcome == SLOT_SAVED;
}

bool Game::loadGame(int32_t slot) {
    lastSlotNumber = slot;
    lastOutcome = saveSlots.load(slot, *worldView);
    return lastOutcome == SLOT_LOADED;
}
