// The application: starts SDL and the 320 x 240 display, owns the parts of the
// game (the world view, the menu, the top bar's texts, the buttons, the save
// slots and the floating pattern), runs the frame loop, applies the play
// controls and those of placing a pattern, keeps the speed and zoom settings,
// and tells the player in the top bar what came of a save, a load, an undo, a
// rewind, a placed pattern or a saved one, and the world's fate when it is
// found (FateWatch.h). On the desktop the top bar also asks for a saved
// pattern's name (desktop/NameLine.h), and patterns go to and come from the
// X clipboard as text (copyPattern, pastePattern).
//
// Placing: a pattern taken from the patterns page floats over the view (see
// FloatingPattern.h) until it is placed or put away. Meanwhile the directions
// move it as they move the cursor, BUTTON_TURN_CLOCKWISE,
// BUTTON_TURN_ANTICLOCKWISE and BUTTON_MIRROR turn it, B or select places it
// (one undo step), Y or back puts it away, and A, fast-forward, undo, rewind,
// a random soup, the cells' size, full screen and START do what they do in
// play; the menu, the rules and the scroll hold are not asked.
//
// Selecting: a selection (Selecting.h) puts the game in its selecting mode,
// whose buttons Selecting handles, with undo, the cells' size, full screen
// and START as in play; the rules, the menu, pause, step, rewind, a world's
// soup and fast-forward wait until the selection is dropped. While it lasts
// the top bar shows its size and main buttons, and the view its frame.
//
// Ownership: the Game creates the WorldView, Menu, NumberDisplay,
// FloatingPattern, Selecting and, in the desktop build, its Pointer and NameLine with new in its
// constructor and deletes them in its destructor; it holds its own buttons and save slots by value;
// a frontend (Frontend.h) is borrowed, and with one the buttons and the display surface are the
// frontend's; without, the display surface belongs to SDL. Once SDL runs, the process ends only
// through the launcher (Launcher.h): the exit button, the menu's Exit entry, or a fatal error,
// whose way out the Game installs.
#ifndef LIFE_GAME_H
#define LIFE_GAME_H

#include "game/Joystick.h"
#include "game/SaveSlots.h"
#include "patterns/PatternFile.h"
#include "play/NewWorldChoice.h"
#include "play/RateMeter.h"

#include <stdint.h>
#include <string>

#include <SDL.h>

#if !defined(LIFE_HANDHELD)
namespace desktop {
class NameLine;
class Pointer;
} // namespace desktop
#endif
class FloatingPattern;
class Frontend;
class Menu;
class NumberDisplay;
class Pattern;
class PatternError;
class Selecting;
class SlotPreview;
struct Point;
class WorldView;

// The handheld reads its joystick buttons; the desktop build reads the
// keyboard in the same place.
#if defined(LIFE_HANDHELD)
typedef DeviceJoystick GameJoystick;
#else
typedef KeyboardJoystick GameJoystick;
#endif

class Game {
public:
    // Installs the launcher as the way out of fatal errors, starts the
    // buttons, SDL's video and the display, and builds the parts. Without SDL
    // or a video mode the process ends with status 1 after one line on
    // standard error.
    //
    // `frontend` (borrowed, may be null) supplies the buttons, the display and
    // input of its own; without one the Game reads its own buttons and draws
    // straight into a 320 x 240, 16-bit video mode with the mouse pointer
    // hidden. The save slots live in `savesFolder`; the patterns page lists
    // the player's own patterns in `patternsFolder`, where saved ones go, and
    // those of `libraryFolder` ("" for none), which is never written. Folders
    // are relative to the working folder unless absolute. From now on the
    // process ignores SIGXFSZ, so that a file-size limit fails a save.
    explicit Game(Frontend* frontend = 0, const std::string& savesFolder = "saves",
                  const std::string& patternsFolder = "patterns",
                  const std::string& libraryFolder = "");
    ~Game();

    // Pauses the view, loads save slot 1, then runs frames for ever.
    void run();

    // The first part of run: the view paused, what killed saves left in the
    // save folder and in the player's patterns folder removed, slot 1 loaded (a missing or bad file
    // is reported and the game goes on with the world it has), and no undo step or rewind point
    // from before: the game's own load is not the player's.
    void start();
    // One pass of the frame loop: input, the view, the menu, the top bar's
    // texts (the population line, and the generation with the running mark
    // and rate (isRunning, showsRate) or a message), the page flip, then the
    // frame's sleep.
    void frame();
    // How long to sleep now (ms), keeping one frame deadline every 60 ms: a
    // frame before the deadline sleeps until it; a frame at or after it does
    // not sleep and sets the next deadline 60 ms from now.
    uint32_t frameDelay();
    // Polls the buttons once, hands the desktop's pointer the pointer's and
    // the wheel's events in the order they came (desktop/Pointer.h), then
    // hands the frame to the menu while it is open (keeping the rules, menu,
    // pause, step, rewind, undo, random, fast-forward, cell size, full screen
    // and exit buttons), or applies the play controls: in play, the fit
    // button, or B while X is held, fits the view (fitView) and B then
    // switches no cell. Back goes back a step
    // in the menu (Menu.h) and puts a floating pattern away; in play it hides
    // the rules, or else opens the menu. Select selects in the menu and
    // places a floating pattern; in play it does nothing. In play the
    // buttons that start a selection or paste come first
    // (Selecting::handlePlayButtons); while a selection is made, its own
    // (Selecting::handleInput). While a pattern floats, BUTTON_STAMP switches
    // between placing it over the world and as a stamp, which the top bar
    // tells ("Stamp", "Over").
    void handleInput();

    // Speed 0..8: a generation every 400, 200, 133, 100, 80, 40, 20 or 10 ms
    // (2.5 to 100 a second, each kept on average), or at flatOutSpeed as many
    // as fit in each frame (fast-forward's share of it, as if held) while the
    // world runs.
    enum { flatOutSpeed = 8 };
    uint32_t speed() const { return speedIndex; }
    // Refuses (false, nothing changes) speeds above flatOutSpeed.
    bool setSpeed(uint32_t speed);
    // Step 0..3: a step (the Y button's, and the timer's at each deadline)
    // of 1, 10, 100 or 1000 generations. Refuses (false, nothing changes)
    // steps above 3.
    uint32_t step() const { return stepIndex; }
    bool setStep(uint32_t step);
    // Zoom 0..zoomSteps()-1: cells of 8, 5, 4, 3, 2 or 1 pixels, then a
    // pixel for 2 x 2 and 4 x 4 cells, and on the desktop for 8 x 8, 16 x
    // 16, ... while the world is larger than the view at the step before.
    uint32_t zoom() const { return zoomIndex; }
    uint32_t zoomSteps() const;
    // Changes the zoom keeping the cursor's cell in place and the cursor on
    // it (Viewport::zoomAtCursor); refuses (false, nothing changes) zooms
    // past the last.
    bool setZoom(uint32_t zoom);
    // As setZoom, keeping the cell under game pixel `anchor` in place
    // (Viewport::zoomAt): the pointer's wheel.
    bool zoomAt(uint32_t zoom, const Pixel& anchor);
    // The next larger or smaller cells, as far as setZoom takes them.
    void largerCells();
    void smallerCells();
    // The largest zoom that shows the whole live area whole (the whole world
    // when nothing lives), its middle in the view's middle as far as the
    // view's edge allows (Viewport::showCells).
    void fitView();
    // Kills every cell, as an undo step; view, cursor, zoom, pause and timer
    // stay, the generation count starts from 0.
    void clearWorld();
    // A random soup over the whole world (World::fillRandom with
    // randomDivisor), as an undo step; view, cursor, zoom, pause and timer
    // stay, the generation count starts from 0.
    void randomSoup();
    // Undo and rewind as the view does them (WorldView.h), saying in the top
    // bar when there is nothing to take back or to go back to. False then.
    bool undo();
    bool rewind();

    // Whether the frame just run made generations on its own: the world runs,
    // or fast-forward was held. The top bar then shows the running mark.
    bool isRunning() const { return running; }
    // Whether the top bar also shows the generations a second reached
    // (rate): while running faster than fastRate a second, by the speed and
    // step or at the flat-out speed, or while fast-forward is held.
    enum { fastRate = 25 };
    bool showsRate() const;
    // The generations a second reached over the last second of running
    // (RateMeter.h); 0 until two frames have run.
    uint32_t rate() const { return rateMeter.perSecond(); }

    // The divisor of the random soup: (W x H) / 3 - 1 draws, a cell drawn
    // twice living once, leave about 28 % of the cells alive (1 - e^(-1/3)):
    // a soup that lives long and leaves varied debris, where a denser one
    // dies back at once from crowding.
    enum { randomDivisor = 3 };
    // Fast-forward's share of a frame: generations for up to half of the 60 ms
    // (by the game's clock), and never more than fastForwardMost in one frame.
    // On the desktop the clock alone ends it; the bound only keeps a clock
    // that stands still from holding the frame for ever: 65 536 is some ten
    // times what half a frame holds of the whole world's soup there, and
    // costs a frame of well under a second. The handheld keeps 256: a soup of
    // the whole world takes some 0.5 ms a generation there, so its share ends
    // by the clock at about 60, and the bound binds only on sparse worlds,
    // where 4 266 generations a second is already past what a player follows;
    // its tests, emulated and on a clock that stands still, stay quick.
#if defined(LIFE_HANDHELD)
    enum { fastForwardMs = 30, fastForwardMost = 256 };
#else
    enum { fastForwardMs = 30, fastForwardMost = 65536 };
#endif
    // How long a message stays in the top bar, in ms.
    enum { messageMs = 2000 };

    // Writes the world to the slot's file (see SaveSlots::save). The
    // slot's earlier file is replaced only once the new one is completely on
    // storage: a failure leaves it as it was, writes one diagnostic line and
    // returns false.
    bool saveGame(int32_t slot);
    // Whether slot `slot` holds a file (a world, or one damaged or that
    // cannot be read), which saving would replace: what the slot pages show
    // of it (SlotPreview.h), read once as they read it.
    bool slotIsTaken(int32_t slot);
    const SlotPreview& getSlotPreview() const {
        return *slotPreview;
    }
    // Reads the slot's file into the world (see SaveSlots::load). A
    // missing or rejected file writes a diagnostic line and returns false; the
    // world and the view are then exactly as they were.
    bool loadGame(int32_t slot);
    // Reads the world the game was last left with (see leave) as loadGame
    // reads a slot; the top bar names it "Last played". False, the world and
    // the view as they were, when there is none yet or it is rejected.
    bool loadLastPlayed();
    // Every way out of the game (START or q, the menu's Exit, the window's
    // close button) comes here: the world is written as the last played one,
    // durably as a slot is (see SaveSlots::saveLastPlayed), then the game
    // leaves (exitToLauncher). A failed write is one diagnostic line and the
    // game leaves all the same. Never returns.
    void leave();
    // The slot of the last saveGame or loadGame (0 before the first, and
    // after loadLastPlayed), and what came of it (SLOT_NONE before the
    // first).
    int32_t lastSlot() const {
        return lastSlotNumber;
    }
    SlotOutcome lastSlotOutcome() const {
        return lastOutcome;
    }
    // The message the top bar shows now ("" when none), and whether it tells
    // of a failure.
    std::string message() const;
    bool messageIsFailure() const {
        return messageFailure;
    }

    // Reads the pattern file at `path` and lets it float at the cursor, the
    // rules hidden: true; a pattern that fits the world only turned a quarter
    // floats turned, and the top bar says "Turned to fit". When it cannot be read (or holds no live
    // cell), the reader's message becomes a diagnostic line and, naming the file by `fileName` with
    // bytes outside printable ASCII as '?', the game's message: false, and nothing floats.
    // A pattern whose file names a rule other than the world's says so in
    // the top bar ("HighLife pattern", or the rule's B/S text), and a rule
    // or grid it names becomes the New page's choice (NewWorldChoice::offer):
    // the world itself is left as it is.
    bool takePattern(const std::string& path, const char* fileName);
    bool isPlacing() const;
    // Places the floating pattern at the cursor as one undo step, telling in
    // the top bar how many cells fell beyond the world's edge; nothing when
    // no pattern floats.
    void placePattern();
    const FloatingPattern& getFloatingPattern() const {
        return *floatingPattern;
    }
    // Saves the world's live area as a new RLE file in the patterns folder
    // (see saveLiveArea); the message names the file, or says why nothing
    // was saved (a failure also writes a diagnostic line). True when saved.
    bool savePattern();
    // Saves `pattern`'s live cells as a new RLE file in the patterns folder
    // under a name the player gives. In the desktop's window the name line
    // opens in the top bar with a copy of the pattern (desktop/NameLine.h):
    // while it is open the typed characters edit it and no key does anything
    // else; Enter saves (savePatternUnderName: the file named after the text,
    // which is its "#N" line) and reads the Patterns page's list again if it
    // is open, Escape gives up ("Not saved"). Elsewhere (the handheld, a game
    // without a frontend), nobody can type: it is saved at once under the
    // next number (saveNewPattern). A pattern with no live cell is not
    // saved ("Nothing alive to save"). The message names the file or says why
    // nothing was saved (a failure to write also writes a diagnostic line).
    // True when saved now; false when nothing was, or the line opened.
    bool savePatternNamed(const Pattern& pattern);
    // The live area saved as the Patterns page's line does it: in the
    // desktop's window through the name line (savePatternNamed), elsewhere
    // as savePattern. True when saved now.
    bool saveLiveAreaNamed();
    // Whether the name line is open (never on the handheld).
    bool isNaming() const;
#if !defined(LIFE_HANDHELD)
    // Puts `pattern` on the desktop's clipboard as RLE text (rleText), for
    // other programs to paste. False, with "Not copied: <why>" in the top bar
    // as a failure, where the clipboard refused; false and nothing said
    // where there is none (a game without a window, no X server): the game's
    // own copy is all there is then.
    bool copyPattern(const Pattern& pattern);
    // Reads the clipboard's text, the game's own or another program's, as a
    // pattern (readPatternText: RLE, plaintext or Life 1.06, at most
    // MAX_PATTERN_TEXT_BYTES), its messages naming it "Clipboard". A pattern
    // larger than `limit` is clipped to it, and `wholeSize` is then larger
    // than `limit` on that side (see readPatternText). False, with the
    // pattern empty and `error` the line for the top bar ("Clipboard: not
    // text", "Clipboard: no answer", the reader's message ...), which the
    // caller shows; false with `error` not set where the clipboard is empty
    // or there is none (a game without a window, no X), so the caller may
    // paste its own copy.
    bool pastePattern(Pattern& pattern, PatternError& error, const Point& limit, Point& wholeSize);
#endif
#if !defined(LIFE_HANDHELD)
    const desktop::NameLine& getNameLine() const {
        return *nameLine;
    }
#endif

    // Tells in the top bar what came of saving a pattern at `path` (its
    // file's name, or why it was not saved, a failure also as a diagnostic
    // line with `error`); true when it was saved.
    bool tellSaving(PatternSaving outcome, const std::string& path, const PatternError& error);

    // A selection of the cursor's cell starts (Selecting::start), the rules
    // hidden: the selecting mode.
    void startSelection();
    bool isSelecting() const;
    // The copied cells float at the cursor, the rules hidden (Selecting::paste):
    // true; false, with the top bar's message, when nothing was copied.
    bool pasteCopy();
    // Saves the copied cells as a new pattern (Selecting::saveCopy).
    bool saveCopy();
    const Selecting& getSelecting() const;
    Selecting& getSelecting();
    const std::string& patternsFolder() const {
        return ownPatterns;
    }
    const std::string& libraryFolder() const {
        return libraryPatterns;
    }

    // Whether the menu shows the graph page (opened from the options page,
    // or by BUTTON_GRAPH, which closes the menu from it again). Each frame
    // then draws the population's plot and its numbers over the page
    // (GraphPlot.h, layout::graph*).
    bool isGraphShown() const;
#if !defined(LIFE_HANDHELD)
    // The graph page's pixels below the top bar: the part of the screen the
    // desktop saves (BUTTON_SAVE_GRAPH on that page).
    SDL_Rect graphArea() const;
    // Saves graphArea() as the frame just drawn shows it, as a PNG beside the
    // player's patterns (desktop/GraphPng.h); the message names the file or
    // says why nothing was saved (a failure also writes a diagnostic line).
    // True when saved. The frame does this after drawing the page when the
    // button was pressed on it.
    bool saveGraph();
#endif

    // What the New page will make, which its lines change.
    NewWorldChoice& getNewWorldChoice() {
        return newWorldChoice;
    }
    const NewWorldChoice& getNewWorldChoice() const {
        return newWorldChoice;
    }
    // An empty world as the New page chose it, as one undo step, placed as
    // after a load; the top bar says "New 600 x 500 world". Where its memory
    // cannot be had the world stays as it was and the top bar says "No
    // memory for 1000 x 1000" as a failure: false.
    bool makeNewWorld();
    // Shows `text` in the top bar for messageMs from now, as a failure when
    // `failure`.
    void showMessage(const std::string& text, bool failure);

    const WorldView& getWorldView() const {
        return *worldView;
    }
    const Menu& getMenu() const {
        return *menu;
    }
    SDL_Surface* getScreen() const {
        return screen;
    }

private:
    // What the frame's buttons are for.
    enum Mode { PLAYING, IN_MENU, PLACING, SELECTING };
    // The buttons the modes share, after the directions (play), the menu's
    // own handling, the placing or the selecting buttons: back (play only),
    // rules, menu, step and graph (play and menu), the cell switch (play
    // only), pause, rewind, a random soup and fast-forward (not while
    // selecting), undo, the cells' size, full screen, exit.
    void handleButtons(Mode mode);
    // The frame's directions and buttons while a pattern floats (see the top).
    void handlePlacing();
    // The plot and its numbers over the graph page.
    void drawGraph();
    // Shows what came of the last slot operation.
    void showSlotMessage();
#if !defined(LIFE_HANDHELD)
    // The frame's typed characters for the open name line; at Enter, the save.
    void typeName();
#endif
    bool isMessageShown() const;

    WorldView* worldView;             // owned
    Menu* menu;                       // owned
    NumberDisplay* numberDisplay;     // owned
    FloatingPattern* floatingPattern; // owned
    Selecting* selecting;             // owned
    SlotPreview* slotPreview;         // owned
#if !defined(LIFE_HANDHELD)
    desktop::Pointer* pointer;   // owned
    desktop::NameLine* nameLine; // owned
#endif
    SDL_Surface* screen;      // belongs to SDL, or to the frontend
    Frontend* frontend;       // borrowed; may be null
    GameJoystick ownJoystick; // the buttons when there is no frontend
    Joystick& joystick;       // the buttons the game reads
    SaveSlots saveSlots;
    int32_t lastSlotNumber;
    SlotOutcome lastOutcome;
    std::string ownPatterns;
    std::string libraryPatterns;
    std::string messageText; // the last message, or ""
    bool messageFailure;
    uint32_t messageStart; // when the last message was first shown
    bool scrollMode;
    uint32_t framePeriod;
    uint32_t nextFrameTime;
    uint32_t zoomIndex;
    uint32_t speedIndex;
    uint32_t stepIndex;
    bool fastForwardHeld; // in the frame's buttons
    bool running;         // the last frame made generations on its own
    bool graphSaveAsked;  // in the frame's buttons, on the graph page
    RateMeter rateMeter;
    NewWorldChoice newWorldChoice; // what the New page will make

    Game(const Game&);
    Game& operator=(const Game&);
};

#endif
