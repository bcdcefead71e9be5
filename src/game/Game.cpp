#include "game/Game.h"

#include "game/Clock.h"
#include "game/FloatingPattern.h"
#include "game/Frontend.h"
#include "game/GraphPlot.h"
#include "game/Launcher.h"
#include "game/Layout.h"
#include "game/Menu.h"
#include "game/NumberDisplay.h"
#include "game/Selecting.h"
#include "game/SlotPreview.h"
#include "game/WorldView.h"
#include "patterns/PatternFile.h"
#include "patterns/PatternWorld.h"
#include "world/BitGrid.h"
#include "world/Diagnostics.h"

#if !defined(LIFE_HANDHELD)
#include "desktop/GraphPng.h"
#include "desktop/NameLine.h"
#include "desktop/Pointer.h"
#include "files/NewFile.h"
#endif

#include <signal.h>
#include <sstream>
#include <stdio.h>
#include <stdlib.h>

namespace {

// The characters a message box from the status box's left edge holds: from
// its text's start to one pixel before its right edge, 6 pixels a character.
const uint32_t statusRoom =
    (layout::messageRight - (layout::statusLeft + layout::messageTextLeft - layout::messageLeft) -
     1) /
    6;

// The view's scales by zoom index: cells of so many pixels, then zoomed out
// to one pixel for 2^shift x 2^shift cells; the menu's Size bar shows a step
// for each, and the desktop goes on halving past them (zoomSteps).
struct ZoomStep {
    uint32_t pixels;
    uint32_t shift;
};
const ZoomStep zoomTable[layout::sizeSteps] = {{8, 0}, {5, 0}, {4, 0}, {3, 0},
                                               {2, 0}, {1, 0}, {1, 1}, {1, 2}};
#if !defined(LIFE_HANDHELD)
// The desktop's deepest halving: a pixel for 4096 x 4096 cells.
const uint32_t deepestShift = 12;
#endif
// The zoom index showing 1-pixel cells, from which the shift counts on.
const uint32_t onePixelZoom = 5;
// Milliseconds between generations by speed; the flat-out speed's period is
// the fastest timed one's, which the timer keeps while fast-forward runs.
const uint32_t speedPeriods[layout::speedSteps] = {400, 200, 133, 100, 80, 40, 20, 10, 10};
// Generations a step makes, by step index.
const uint32_t stepSizes[layout::stepSteps] = {1, 10, 100, 1000};

// What the top bar says after a slot operation: the text before and after
// the slot's number (none when `after` is null), and whether it is a failure.
struct SlotMessage {
    SlotOutcome outcome;
    const char* before;
    const char* after;
    bool failure;
};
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

// The same for the last played world, which has no number.
struct LastPlayedMessage {
    SlotOutcome outcome;
    const char* text;
};
const LastPlayedMessage lastPlayedMessages[] = {
    {SLOT_LOADED, "Loaded last played"},
    {SLOT_EMPTY, "Last played is empty"},
    {SLOT_DAMAGED, "Last played is damaged"},
    {SLOT_UNREADABLE, "Last played cannot be read"},
};

const char* const nothingToUndo = "Nothing to undo";
const char* const nothingToRewind = "Nothing to rewind";
const char* const undoStepLost = "No memory for undo";

// What saving the live area tells the player, by outcome; the saved file's
// name follows the first.
struct SavingMessage {
    PatternSaving outcome;
    const char* text;
};
const SavingMessage savingMessages[] = {
    {PATTERN_SAVED, "Saved "},
    {PATTERN_EMPTY, "Nothing alive to save"},
    {PATTERN_NAMES_TAKEN, "Every pattern name taken"},
    {PATTERN_FULL, "Not saved: disk full"},
    {PATTERN_READ_ONLY, "Not saved: read-only"},
    {PATTERN_NOT_SAVED, "Pattern not saved"},
    {PATTERN_NAME_EMPTY, "Not saved: no name"},
    {PATTERN_NAME_TOO_LONG, "Not saved: name too long"},
    {PATTERN_NAME_UNSAFE, "Name needs a letter/digit"},
};

#if !defined(LIFE_HANDHELD)
// What saving the graph tells the player, by outcome; the saved file's name
// follows the first.
struct GraphMessage {
    desktop::GraphSaving outcome;
    const char* text;
};
const GraphMessage graphMessages[] = {
    {desktop::GRAPH_SAVED, "Saved "},
    {desktop::GRAPH_NAMES_TAKEN, "Every graph name taken"},
    {desktop::GRAPH_FULL, "Not saved: disk full"},
    {desktop::GRAPH_READ_ONLY, "Not saved: read-only"},
    {desktop::GRAPH_NOT_SAVED, "Graph not saved"},
};
#endif

// What the top bar says of a world's fate: "Empty at gen 52", "Still from
// gen 1103", "Period 2 from gen 1103".
std::string fateText(const FateWatch::Fate& fate) {
    std::ostringstream text;
    switch (fate.kind) {
    case FateWatch::FATE_EMPTY:
        text << "Empty at gen ";
        break;
    case FateWatch::FATE_STILL:
        text << "Still from gen ";
        break;
    case FateWatch::FATE_PERIODIC:
        text << "Period " << fate.period << " from gen ";
        break;
    }
    text << fate.from;
    return text.str();
}

// `path` without its folders.
std::string fileNameOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

Game::Game(Frontend* gameFrontend, const std::string& savesFolder,
           const std::string& patternsFolder, const std::string& libraryFolder)
    : worldView(0), menu(0), numberDisplay(0), floatingPattern(0), selecting(0), slotPreview(0),
      screen(0), frontend(gameFrontend), ownJoystick(),
      joystick(gameFrontend != 0 ? gameFrontend->buttons() : ownJoystick), saveSlots(savesFolder),
      lastSlotNumber(0), lastOutcome(SLOT_NONE), ownPatterns(patternsFolder),
      libraryPatterns(libraryFolder), messageText(), messageFailure(false), messageStart(0),
      scrollMode(false), framePeriod(60), nextFrameTime(0), zoomIndex(1), speedIndex(3),
      stepIndex(0), fastForwardHeld(false), running(false), graphSaveAsked(false), rateMeter() {
    setExitHandler(leaveToLauncher);
    // A file-size limit must fail a save ("disk full"), not end the game and
    // lose the world: ignored, the signal leaves the write to fail with EFBIG.
    signal(SIGXFSZ, SIG_IGN);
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
    floatingPattern = new FloatingPattern(screen);
    selecting = new Selecting(this, worldView, floatingPattern);
    slotPreview = new SlotPreview(screen);
#if !defined(LIFE_HANDHELD)
    pointer = new desktop::Pointer();
    nameLine = new desktop::NameLine();
#endif
}

Game::~Game() {
    delete worldView;
    delete menu;
    delete numberDisplay;
    delete floatingPattern;
    delete selecting;
    delete slotPreview;
#if !defined(LIFE_HANDHELD)
    delete pointer;
    delete nameLine;
#endif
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
    removePatternSaveLeftovers(ownPatterns.c_str());
#if !defined(LIFE_HANDHELD)
    NewFile::removeLeftovers(ownPatterns + "/" + desktop::graphStem);
#endif
    loadGame(1);
    worldView->forgetHistory();
    worldView->takeUndoStepLost();
}

void Game::frame() {
    handleInput();
    if (worldView->takeUndoStepLost()) {
        showMessage(undoStepLost, true);
    }
    // A fate found in the last frame is told before this frame's generations,
    // so that the frame whose work finishes finding it is not also the one
    // that first draws its note.
    FateWatch::Fate fate;
    if (worldView->takeFate(fate)) {
        showMessage(fateText(fate), false);
    }
    // At the flat-out speed fast-forward makes the generations, not the timer.
    worldView->draw(speedIndex != flatOutSpeed);
    if (floatingPattern->isFloating()) {
        floatingPattern->draw(worldView->getViewport());
        worldView->drawCursorOnTop();
    }
    worldView->drawSelection();
    menu->draw();
    // What the selected slot holds, read when the selection lands on it.
    const int32_t previewed = menu->previewSlot();
    if (previewed < 0) {
        slotPreview->forget();
    } else {
        slotPreview->show(previewed, saveSlots, *numberDisplay);
        slotPreview->draw(screen->w - layout::pageWidth, layout::pageTop);
    }
    if (isGraphShown()) {
        drawGraph();
#if !defined(LIFE_HANDHELD)
        if (graphSaveAsked) {
            saveGraph();
        }
#endif
    }
    graphSaveAsked = false;
    running = fastForwardHeld || !worldView->isPaused();
    if (running) {
        rateMeter.note(currentTicks(), worldView->generationsMade());
    } else {
        rateMeter.reset();
    }
    numberDisplay->draw(worldView->population(), worldView->cellCount());
    if (isNaming()) {
#if !defined(LIFE_HANDHELD)
        numberDisplay->drawMessage(nameLine->shown(), false);
#endif
    } else if (menu->replacing() != 0) {
        std::ostringstream question;
        question << "Replace slot " << menu->replacing() << "?";
        numberDisplay->drawMessage(question.str(), false);
    } else if (isMessageShown()) {
        numberDisplay->drawMessage(messageText, messageFailure);
    } else if (selecting->isActive()) {
        numberDisplay->drawMessage(selecting->barText(), false, layout::barNoteLeft);
    } else {
        numberDisplay->drawGeneration(worldView->generation());
        // A rule other than Life is named in the box beside the generation,
        // unless the rate shows there.
        const World& world = worldView->getWorld();
        if (!world.getRule().isConway() && !(running && showsRate() && rate() != 0)) {
            char named[statusRoom + 1];
            describeWorld(world.getRule(), world.getTopology(), statusRoom, named);
            numberDisplay->drawMessage(named, false, layout::statusLeft);
        }
        if (running) {
            // The rate shows once it has been measured over two frames.
            numberDisplay->drawRunning(showsRate() && rate() != 0, rate());
        }
    }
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
#if !defined(LIFE_HANDHELD)
    if (nameLine->isOpen()) {
        // The window's close button leaves even now (the name not given, the
        // world kept as every way out keeps it); a typed q is only a letter.
        for (unsigned i = 0; i < joystick.eventCount(); ++i) {
            if (joystick.event(i).kind == InputEvent::CLOSE) {
                leave();
            }
        }
        typeName(); // and no button, nor the pointer
        fastForwardHeld = false;
        return;
    }
    for (unsigned i = 0; i < joystick.eventCount(); ++i) {
        pointer->apply(joystick.event(i), *this, *worldView, *menu);
    }
#endif

    if (menu->isActive()) {
        // The menu asks first and may use up its buttons; the Game keeps the
        // rules, menu, pause, step and exit buttons for itself.
        menu->handleInput();
        handleButtons(IN_MENU);
        return;
    }
    if (floatingPattern->isFloating()) {
        handlePlacing();
        handleButtons(PLACING);
        return;
    }
    if (!selecting->isActive()) {
        selecting->handlePlayButtons(joystick);
    }
    if (selecting->isActive()) {
        selecting->handleInput(joystick);
        handleButtons(SELECTING);
        return;
    }
    if (floatingPattern->isFloating()) {
        return; // pasted in this frame
    }

    scrollMode = joystick.pressed(BUTTON_X);
    // B while X is held fits the view to the live cells instead of switching one.
    const bool fit = scrollMode && joystick.pressed(BUTTON_B);
    if (fit || joystick.pressed(BUTTON_FIT)) {
        fitView();
    }
    Point move;
    if (directionMove(joystick, move)) {
        if (scrollMode) {
            worldView->scrollView(move);
        } else {
            worldView->moveCursor(move);
        }
    }
    handleButtons(PLAYING);
}

void Game::handlePlacing() {
    Point move;
    if (directionMove(joystick, move)) {
        worldView->moveCursor(move);
    }
    bool turned = true;
    if (joystick.pressed(BUTTON_TURN_CLOCKWISE)) {
        turned = floatingPattern->turnClockwise();
    }
    if (joystick.pressed(BUTTON_TURN_ANTICLOCKWISE)) {
        turned = floatingPattern->turnAnticlockwise() && turned;
    }
    if (!turned) {
        showMessage("No memory to turn it", true);
    }
    if (joystick.pressed(BUTTON_MIRROR)) {
        floatingPattern->mirror();
    }
    if (joystick.pressed(BUTTON_STAMP)) {
        const bool stamp = floatingPattern->getMode() == PLACE_OVER;
        floatingPattern->setMode(stamp ? PLACE_STAMP : PLACE_OVER);
        showMessage(stamp ? "Stamp" : "Over", false);
    }
    // Asked whatever else was pressed: a B and a Y in one frame place it.
    if (joystick.pressed(BUTTON_B) || joystick.pressed(BUTTON_SELECT)) {
        placePattern();
    } else if (joystick.pressed(BUTTON_Y) || joystick.pressed(BUTTON_BACK)) {
        floatingPattern->putAway();
    }
}

void Game::placePattern() {
    if (!floatingPattern->isFloating()) {
        return;
    }
    const uint32_t dropped = floatingPattern->place(*worldView);
    if (dropped > 0) {
        std::ostringstream text;
        text << dropped << (dropped == 1 ? " cell" : " cells") << " off the edge";
        showMessage(text.str(), false);
    }
}

void Game::handleButtons(Mode mode) {
    // Each button is asked once, in this order, whatever the others did.
    // Back in play: the rules go when shown, else the menu opens.
    // Placing and selecting give some of these buttons' keys other work.
    const bool playOrMenu = mode == PLAYING || mode == IN_MENU;
    const bool notSelecting = mode != SELECTING;
    bool openMenu = false;
    if (mode == PLAYING && joystick.pressed(BUTTON_BACK)) {
        openMenu = !menu->isRulesShown();
        menu->setRulesShown(false);
    }
    if (playOrMenu && joystick.pressed(BUTTON_R)) {
        menu->nextRules();
    }
    const bool menuButton = playOrMenu && joystick.pressed(BUTTON_L);
    if (menuButton || openMenu) {
        menu->setActive(!menu->isActive());
    }
    if (mode == PLAYING && !scrollMode && joystick.pressed(BUTTON_B)) {
        worldView->toggleCellAtCursor();
    }
    if (notSelecting && joystick.pressed(BUTTON_A)) {
        worldView->setPaused(!worldView->isPaused());
    }
    if (playOrMenu && joystick.pressed(BUTTON_Y)) {
        worldView->stepNow();
    }
    if (notSelecting && joystick.pressed(BUTTON_REWIND)) {
        rewind();
    }
    if (joystick.pressed(BUTTON_UNDO)) {
        undo();
    }
    if (notSelecting && joystick.pressed(BUTTON_RANDOM)) {
        randomSoup();
    }
    // Held, or latched by the flat-out speed while the world runs; one share
    // of the frame either way.
    fastForwardHeld = notSelecting && joystick.pressed(BUTTON_FAST_FORWARD);
    if (fastForwardHeld || (speedIndex == flatOutSpeed && !worldView->isPaused())) {
        worldView->fastForward(fastForwardMs, fastForwardMost);
    }
    if (joystick.pressed(BUTTON_LARGER)) {
        largerCells();
    }
    if (joystick.pressed(BUTTON_SMALLER)) {
        smallerCells();
    }
    if (joystick.pressed(BUTTON_FULL_SCREEN) && frontend != 0) {
        frontend->toggleFullScreen();
    }
    if (playOrMenu && joystick.pressed(BUTTON_GRAPH)) {
        if (isGraphShown()) {
            menu->setActive(false);
        } else {
            menu->show(menu::GRAPH_PAGE);
        }
    }
    graphSaveAsked = joystick.pressed(BUTTON_SAVE_GRAPH) && isGraphShown();
    if (joystick.pressed(BUTTON_START)) {
        leave();
    }
}

bool Game::isGraphShown() const {
    return menu->isActive() && menu->openPage() == menu::GRAPH_PAGE;
}

void Game::drawGraph() {
    const PopulationGraph& graph = worldView->graph();
    const int left = screen->w - layout::pageWidth + layout::graphLeft;
    graphplot::draw(screen, graph, left, layout::pageTop + layout::graphTop, layout::graphWidth,
                    layout::graphHeight);
    numberDisplay->drawLabel(0, graph.highest(), left, layout::pageTop + layout::graphHighestTop,
                             false);
    numberDisplay->drawLabel(1, graph.lowest(), left, layout::pageTop + layout::graphLowestTop,
                             false);
    const int generationTop = layout::pageTop + layout::graphGenerationTop;
    numberDisplay->drawLabel(2, graph.oldest(), left, generationTop, false);
    numberDisplay->drawLabel(3, graph.newest(), left + layout::graphWidth, generationTop, true);
}

#if !defined(LIFE_HANDHELD)
SDL_Rect Game::graphArea() const {
    SDL_Rect area;
    area.x = static_cast<Sint16>(screen->w - layout::pageWidth);
    area.y = layout::topBarHeight;
    area.w = layout::pageWidth;
    area.h = static_cast<Uint16>(layout::pageTop + layout::pageHeight(layout::pageLines) -
                                 layout::topBarHeight);
    return area;
}

bool Game::saveGraph() {
    std::string path;
    std::string reason;
    const desktop::GraphSaving outcome =
        desktop::saveGraphPng(screen, graphArea(), ownPatterns, path, reason);
    for (unsigned i = 0; i < sizeof graphMessages / sizeof graphMessages[0]; ++i) {
        if (graphMessages[i].outcome == outcome) {
            showMessage(std::string(graphMessages[i].text) +
                            (outcome == desktop::GRAPH_SAVED ? fileNameOf(path) : ""),
                        outcome != desktop::GRAPH_SAVED);
        }
    }
    if (outcome != desktop::GRAPH_SAVED) {
        printError("Game", 420, "%s", reason.c_str());
    }
    return outcome == desktop::GRAPH_SAVED;
}
#endif

void Game::showMessage(const std::string& text, bool failure) {
    messageText = text;
    messageFailure = failure;
    messageStart = currentTicks();
}

bool Game::isMessageShown() const {
    // Compared as a difference, which stays right when the clock wraps.
    return !messageText.empty() && currentTicks() - messageStart < messageMs;
}

std::string Game::message() const {
    return isMessageShown() ? messageText : std::string();
}

bool Game::setSpeed(uint32_t newSpeed) {
    if (newSpeed > flatOutSpeed) {
        return false;
    }
    speedIndex = newSpeed;
    worldView->setPeriod(speedPeriods[newSpeed]);
    return true;
}

bool Game::setStep(uint32_t newStep) {
    if (newStep >= layout::stepSteps) {
        return false;
    }
    stepIndex = newStep;
    worldView->setStepSize(stepSizes[newStep]);
    return true;
}

bool Game::showsRate() const {
    return fastForwardHeld || speedIndex == flatOutSpeed ||
           worldView->getStepSize() * 1000 > fastRate * worldView->getPeriod();
}

uint32_t Game::zoomSteps() const {
    uint32_t steps = layout::sizeSteps;
#if !defined(LIFE_HANDHELD)
    // Halving on while the world is larger than the view at the last step.
    const Point grid = worldView->getWorld().getSize();
    while (
        steps - onePixelZoom <= deepestShift &&
        !(worldView->getViewport().wholeCellsAt(Point(1, 1), steps - 1 - onePixelZoom) >= grid)) {
        ++steps;
    }
#endif
    return steps;
}

namespace {

// The cells' size and shift of zoom index `zoom` (below zoomSteps()).
Point zoomPixels(uint32_t zoom) {
    const uint32_t pixels = zoom < layout::sizeSteps ? zoomTable[zoom].pixels : 1;
    return Point(pixels, pixels);
}

uint32_t zoomShift(uint32_t zoom) {
    return zoom < layout::sizeSteps ? zoomTable[zoom].shift : zoom - onePixelZoom;
}

} // namespace

bool Game::setZoom(uint32_t newZoom) {
    if (newZoom >= zoomSteps()) {
        return false;
    }
    worldView->zoomAtCursor(zoomPixels(newZoom), zoomShift(newZoom));
    zoomIndex = newZoom;
    return true;
}

bool Game::zoomAt(uint32_t newZoom, const Pixel& anchor) {
    if (newZoom >= zoomSteps()) {
        return false;
    }
    worldView->zoomAt(zoomPixels(newZoom), zoomShift(newZoom), anchor);
    zoomIndex = newZoom;
    return true;
}

void Game::largerCells() {
    if (zoomIndex > 0) {
        setZoom(zoomIndex - 1);
    }
}

void Game::smallerCells() {
    setZoom(zoomIndex + 1);
}

void Game::fitView() {
    // The live cells' box, 1-based, or the whole world when nothing lives.
    const Point grid = worldView->getWorld().getSize();
    CellBox box = {1, 1, grid.x, grid.y};
    worldView->getWorld().getCells().liveExtent(box);
    const Point first(box.minX - 1, box.minY - 1);
    const Point count(box.maxX - box.minX + 1, box.maxY - box.minY + 1);
    const uint32_t steps = zoomSteps();
    uint32_t zoom = 0;
    while (zoom + 1 < steps &&
           !(worldView->getViewport().wholeCellsAt(zoomPixels(zoom), zoomShift(zoom)) >= count)) {
        ++zoom;
    }
    worldView->showCells(zoomPixels(zoom), zoomShift(zoom), first, count);
    zoomIndex = zoom;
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

bool Game::slotIsTaken(int32_t slot) {
    slotPreview->show(slot, saveSlots, *numberDisplay);
    return slotPreview->contents() != SLOT_EMPTY;
}

bool Game::saveGame(int32_t slot) {
    lastSlotNumber = slot;
    lastOutcome = saveSlots.save(slot, *worldView);
    slotPreview->forget(); // the slot's file is new
    showSlotMessage();
    return lastOutcome == SLOT_SAVED;
}

bool Game::loadGame(int32_t slot) {
    lastSlotNumber = slot;
    lastOutcome = saveSlots.load(slot, *worldView);
    showSlotMessage();
    return lastOutcome == SLOT_LOADED;
}

bool Game::loadLastPlayed() {
    lastSlotNumber = 0;
    lastOutcome = saveSlots.loadLastPlayed(*worldView);
    for (unsigned i = 0; i < sizeof lastPlayedMessages / sizeof lastPlayedMessages[0]; ++i) {
        if (lastPlayedMessages[i].outcome == lastOutcome) {
            showMessage(lastPlayedMessages[i].text, lastOutcome != SLOT_LOADED);
        }
    }
    return lastOutcome == SLOT_LOADED;
}

void Game::leave() {
    saveSlots.saveLastPlayed(*worldView);
    exitToLauncher();
}

bool Game::takePattern(const std::string& path, const char* fileName) {
    PatternError error;
    bool turned = false;
    if (!floatingPattern->take(path.c_str(), worldView->getWorld().getSize(), error, turned)) {
        printError("Game", 370, "%s", error.getMessage());
        // The top bar names the file alone: its folder is the page's.
        std::string text = error.getMessage();
        if (text.compare(0, path.size(), path) == 0) {
            text.replace(0, path.size(), fileName);
        }
        // A file name may hold any bytes; the font shows printable ASCII.
        for (std::string::size_type i = 0; i < text.size(); ++i) {
            if (text[i] < 0x20 || text[i] > 0x7e) {
                text[i] = '?';
            }
        }
        showMessage(text, true);
        return false;
    }
    menu->setRulesShown(false);
    const Pattern& pattern = floatingPattern->getPattern();
    newWorldChoice.offer(pattern);
    std::string told = turned ? "Turned to fit" : "";
    if (pattern.hasRule() && pattern.getRule() != worldView->getWorld().getRule()) {
        char written[Rule::textSize];
        pattern.getRule().write(written);
        const char* name = pattern.getRule().name();
        told = std::string(name != 0 ? name : written) + " pattern" +
               (turned ? ", turned to fit" : "");
    }
    if (!told.empty()) {
        showMessage(told, false);
    }
    return true;
}

bool Game::makeNewWorld() {
    const Point size = newWorldChoice.size();
    char text[64];
    if (!worldView->newWorld(size, newWorldChoice.rule(), newWorldChoice.topology())) {
        sprintf(text, "No memory for %u x %u", static_cast<unsigned>(size.x),
                static_cast<unsigned>(size.y));
        showMessage(text, true);
        return false;
    }
    sprintf(text, "New %u x %u world", static_cast<unsigned>(size.x),
            static_cast<unsigned>(size.y));
    showMessage(text, false);
    return true;
}

bool Game::isPlacing() const {
    return floatingPattern->isFloating();
}

bool Game::savePattern() {
    std::string path;
    PatternError error;
    return tellSaving(saveLiveArea(worldView->getWorld(), ownPatterns.c_str(), path, error), path,
                      error);
}

bool Game::tellSaving(PatternSaving outcome, const std::string& path, const PatternError& error) {
    for (unsigned i = 0; i < sizeof savingMessages / sizeof savingMessages[0]; ++i) {
        if (savingMessages[i].outcome == outcome) {
            showMessage(std::string(savingMessages[i].text) +
                            (outcome == PATTERN_SAVED ? fileNameOf(path) : ""),
                        outcome != PATTERN_SAVED);
        }
    }
    // A refused name is the player's to mend, as nothing alive to save is.
    if (outcome != PATTERN_SAVED && outcome != PATTERN_EMPTY && outcome != PATTERN_NAME_EMPTY &&
        outcome != PATTERN_NAME_TOO_LONG && outcome != PATTERN_NAME_UNSAFE) {
        printError("Game", 390, "%s", error.getMessage());
    }
    return outcome == PATTERN_SAVED;
}

bool Game::savePatternNamed(const Pattern& pattern) {
    std::string path;
    PatternError error;
    if (pattern.getPopulation() == 0) {
        return tellSaving(PATTERN_EMPTY, path, error);
    }
#if !defined(LIFE_HANDHELD)
    if (frontend != 0) {
        if (!nameLine->open(pattern)) {
            error.set(ownPatterns.c_str(), 0, "not enough memory to save the pattern");
            tellSaving(PATTERN_NOT_SAVED, path, error);
        }
        return false;
    }
#endif
    Pattern numbered;
    if (!numbered.assign(pattern)) {
        error.set(ownPatterns.c_str(), 0, "not enough memory to save the pattern");
        return tellSaving(PATTERN_NOT_SAVED, path, error);
    }
    return tellSaving(saveNewPattern(numbered, ownPatterns.c_str(), path, error), path, error);
}

bool Game::saveLiveAreaNamed() {
#if !defined(LIFE_HANDHELD)
    if (frontend != 0) {
        Pattern liveArea;
        if (!captureLiveArea(worldView->getWorld(), liveArea)) {
            PatternError error;
            error.set(ownPatterns.c_str(), 0, "not enough memory to save the pattern");
            return tellSaving(PATTERN_NOT_SAVED, std::string(), error);
        }
        return savePatternNamed(liveArea);
    }
#endif
    return savePattern();
}

bool Game::isNaming() const {
#if !defined(LIFE_HANDHELD)
    return nameLine->isOpen();
#else
    return false;
#endif
}

#if !defined(LIFE_HANDHELD)
bool Game::copyPattern(const Pattern& pattern) {
    if (frontend == 0) {
        return false;
    }
    std::string why;
    const ClipboardOutcome outcome = frontend->offerText(rleText(pattern), why);
    if (outcome == CLIPBOARD_FAILED) {
        showMessage("Not copied: " + why, true);
    }
    return outcome == CLIPBOARD_DONE;
}

bool Game::pastePattern(Pattern& pattern, PatternError& error, const Point& limit,
                        Point& wholeSize) {
    pattern.clear();
    error.clear();
    const char* const source = "Clipboard";
    std::string text;
    std::string why;
    if (frontend == 0) {
        return false;
    }
    const ClipboardOutcome outcome = frontend->fetchText(text, why);
    if (outcome == CLIPBOARD_FAILED) {
        error.set(source, 0, "%s", why.c_str());
    }
    if (outcome != CLIPBOARD_DONE) {
        return false;
    }
    return readPatternText(text.data(), text.size(), source, limit, pattern, error, &wholeSize);
}

void Game::typeName() {
    for (unsigned i = 0; i < joystick.eventCount() && nameLine->isOpen(); ++i) {
        const InputEvent& event = joystick.event(i);
        if (event.kind != InputEvent::TEXT) {
            continue;
        }
        const desktop::NameLine::Outcome outcome = nameLine->type(event.typed);
        if (outcome == desktop::NameLine::GIVEN_UP) {
            showMessage("Not saved", false);
        } else if (outcome == desktop::NameLine::ENTERED) {
            std::string path;
            PatternError error;
            const PatternSaving saving = savePatternUnderName(
                nameLine->pattern(), nameLine->typed().c_str(), ownPatterns.c_str(), path, error);
            nameLine->close();
            // The list read again shows the new file.
            if (tellSaving(saving, path, error) && menu->isActive() &&
                menu->openPage() == menu::PATTERNS_PAGE) {
                menu->show(menu::PATTERNS_PAGE);
            }
        }
    }
}
#endif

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

void Game::startSelection() {
    menu->setRulesShown(false);
    selecting->start();
}

bool Game::isSelecting() const {
    return selecting->isActive();
}

bool Game::pasteCopy() {
    if (!selecting->paste()) {
        return false;
    }
    menu->setRulesShown(false);
    return true;
}

bool Game::saveCopy() {
    return selecting->saveCopy();
}

const Selecting& Game::getSelecting() const {
    return *selecting;
}

Selecting& Game::getSelecting() {
    return *selecting;
}
