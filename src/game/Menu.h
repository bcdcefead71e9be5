// The menu overlay: the top-bar picture (drawn in every frame), the rules
// picture, and while active one of four pages against the right edge of the
// screen: options (Speed, Size, Clear, Random, Patterns, Load, Save, Exit),
// load and save, the last two with five slots and a line for going back, and
// the patterns (PatternPage.h). Everything it shows comes from pictures under
// ./img/; it places them, two bars and an arrow, and the patterns' names.
//
// The menu acts on the Game's settings, save slots and patterns and reads the
// Game's buttons; both are borrowed. It owns its pictures, loaded once and
// kept until it is destroyed, and the patterns page.
#ifndef LIFE_MENU_H
#define LIFE_MENU_H

#include <stdint.h>

#include <SDL.h>

class Game;
class Joystick;
class PatternPage;

class Menu {
public:
    // Loads the nine pictures; a picture that cannot be loaded is fatal.
    Menu(SDL_Surface* screen, Game* game, Joystick* input);
    // Frees the pictures.
    ~Menu();

    // The top bar, then the rules if shown, then the open page if active.
    void draw();
    // One frame's buttons for the open page; called only while active. Asks
    // for UP, DOWN, LEFT, RIGHT, BUTTON_B and BUTTON_Y, and may use them up.
    // On the patterns page, left and right move the selection a page of
    // names at a time.
    void handleInput();
    // Selects line `line` of the open page (1..pageLines()) as BUTTON_B does
    // with the arrow moved there: Clear, Random, Load, Save and Exit act,
    // Patterns opens its page, a slot line loads or saves its slot, a slot
    // page's line 6 goes back, a line of the patterns page saves the world or
    // takes the pattern it names, and Speed and Size only take the arrow.
    // Other lines, and lines showing nothing, are ignored; called only while
    // active.
    void choose(int32_t line);
    // The lines of the open page: 8 on the options and patterns pages, 6 on a
    // slot page.
    int32_t pageLines() const;

    bool isRulesShown() const { return rulesShown; }
    void setRulesShown(bool shown) { rulesShown = shown; }
    bool isActive() const { return active; }
    void setActive(bool isActive) { active = isActive; }

    // What the menu shows, for tests and tools: the selected lines and the
    // open slot page.
    int32_t getOptionCursor() const { return optionCursor; }
    int32_t getSlotCursor() const { return slotCursor; }
    bool isLoadPageOpen() const { return loadPageOpen; }
    bool isSavePageOpen() const { return savePageOpen; }
    bool isPatternsPageOpen() const { return patternsPageOpen; }
    const PatternPage& getPatternPage() const { return *patternPage; }

private:
    SDL_Surface* openPicture(const char* path, unsigned line, const char* message, bool keyed);
    // Blits a page against the right edge at layout::pageTop; returns where it
    // landed.
    SDL_Rect drawPage(SDL_Surface* page);
    void drawArrow(const SDL_Rect& page, int32_t line);
    void drawBar(SDL_Surface* strip, uint32_t steps, const SDL_Rect& page, int y);
    void drawOptionsPage();
    void drawLoadPage();
    void drawSavePage();
    void drawPatternsPage();
    void handleOptionsInput();
    void handleLoadInput();
    void handleSaveInput();
    void handlePatternsInput();
    // Opens the patterns page with the list read afresh.
    void openPatternsPage();
    // What B does on the patterns page's selected line: saves the world (and
    // reads the list again to show the new file), or takes the pattern,
    // closing the menu when it floats and showing why on the page when not.
    void selectPattern();
    // The slot pages' shared handling: moves the line, closes the page on Y
    // or line 6, and calls `slotAction` for lines 1 to 5.
    void handleSlotInput(bool& pageOpen, bool (Game::*slotAction)(int32_t));
    // What B does on the options page's selected line.
    void selectOption();
    // What B does on a slot page's selected line: closes the page on line 6,
    // else calls `slotAction` for the slot.
    void selectSlot(bool& pageOpen, bool (Game::*slotAction)(int32_t));

    int32_t optionCursor; // 1..layout::optionLines
    SDL_Surface* screen;  // borrowed
    SDL_Surface* background;
    SDL_Surface* rulesPicture;
    SDL_Surface* optionsPicture;
    SDL_Surface* loadPicture;
    SDL_Surface* savePicture;
    SDL_Surface* speedPicture;
    SDL_Surface* sizePicture;
    SDL_Surface* arrowPicture;
    SDL_Surface* patternsPicture;
    PatternPage* patternPage; // owned
    Game* game;               // borrowed
    Joystick* input;          // borrowed
    bool rulesShown;
    bool active;
    bool savePageOpen;
    bool loadPageOpen;
    bool patternsPageOpen;
    int32_t slotCursor; // 1..6; 6 is the line for going back

    Menu(const Menu&);
    Menu& operator=(const Menu&);
};

#endif
