// The menu overlay: the top-bar picture (drawn in every frame), the rules
// picture, and while active one of its pages (MenuPages.h) against the right
// edge of the screen: the options, load, save and graph pages of lines from
// tables (MenuPage.h; the Game draws the graph's plot over its page), and the
// patterns (PatternPage.h). Everything it shows comes
// from pictures under ./img/; it places them, the bars of the lines that
// have one, an arrow, a scroll bar and the patterns' names.
//
// Which page is open is one value; the menu keeps each page's selection
// while another is open, and while it is hidden.
//
// The menu acts on the Game's settings, save slots and patterns and reads the
// Game's buttons; both are borrowed. It owns its pictures, loaded once and
// kept until it is destroyed, and its pages.
#ifndef LIFE_MENU_H
#define LIFE_MENU_H

#include "game/MenuPages.h"
#include "play/Viewport.h"

#include <stdint.h>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

class Game;
class Joystick;
class InfoPage;
class MenuPage;
class PatternPage;

class Menu {
public:
    // Loads the twelve pictures; a picture that cannot be loaded is fatal.
    Menu(SDL_Surface* screen, Game* game, Joystick* input);
    // Frees the pictures.
    ~Menu();

    // The top bar, then the rules if shown, then the open page if active.
    void draw();
    // One frame's buttons for the open page; called only while active. Asks
    // for UP, then DOWN; on a page with a bar RIGHT, then LEFT, which change
    // the selected line's setting (on the New page, its choice, around); on
    // the patterns page LEFT, then RIGHT, which move the selection a page of
    // names at a time, then BUTTON_INFO and BUTTON_R, which show the
    // information page; then select (B, else BUTTON_SELECT) and back (Y,
    // else BUTTON_BACK; on the patterns page in a group, back to the group
    // that holds it): the options and patterns pages ask back only when
    // select was not pressed, the slot pages ask select whatever back did.
    // Any of these may be used up.
    void handleInput();
    // Chooses what page line `line` shows (1..the lines the page shows) as
    // BUTTON_B does with the arrow moved there; lines showing nothing are
    // ignored. Called only while active.
    void choose(int32_t line);

    // What stands at game pixel `at`, for the open page: the page line
    // whose band (layout::bandTop) holds it, or 0 beside the page, on its
    // title or below its lines.
    int32_t lineAt(const Pixel& at) const;
    // Whether `at` lies on the Patterns page's preview of a pattern.
    bool previewAt(const Pixel& at) const;
    // Opens the information page of the pattern selected on the Patterns
    // page (nothing on another page, or with no pattern selected). Up and
    // down scroll it a line, left and right a page; B, Y, the rules' button
    // and BUTTON_INFO go back to the Patterns page as it was.
    void showInformation();
    // Whether `at` lies on the bar of the line there, from the bar's left
    // edge to the page's right edge; `step` is then the bar's step there (0
    // for the first), the last one beyond the bar's end.
    bool barStepAt(const Pixel& at, uint32_t& step) const;
    // Sets the setting of the bar on page line `line` to `step`, as far as
    // the game takes it; nothing when the line has no bar.
    void setBar(int32_t line, uint32_t step);
    // Whether `at` lies on the open page (its picture's rectangle).
    bool covers(const Pixel& at) const;
    // Whether `at` lies on the open page's scroll bar (ScrollBar.h), which
    // only a page with more entries than it shows has; lineAt gives 0 there.
    bool onScrollBar(const Pixel& at) const;
    // The open page scrolled so that its bar's thumb stands nearest game row
    // `y` (the bar clicked or dragged), or by `lines` entries (the wheel;
    // negative up), as far as its entries go; the selection moves along to
    // stay in view. Nothing on a page that does not scroll.
    void scrollToRow(int32_t y);
    void scrollBy(int32_t lines);

    // The top bar's keys of the menu and the rules, the pointer's buttons on
    // the desktop (layout::*Button*): which one stands at `at`, and the one
    // drawn lit (a red frame round it) while the pointer presses it.
    enum TopButton { NO_TOP_BUTTON, MENU_TOP_BUTTON, RULES_TOP_BUTTON };
    static TopButton topButtonAt(const Pixel& at);
    void lightTopButton(TopButton button) { litButton = button; }
    TopButton litTopButton() const { return litButton; }

    // Opens the menu on page `shown` as its line on the options page opens
    // it (the patterns page's list let go when another page replaces it).
    void show(menu::Page shown);

    // The rules come in two pictures: the game's rules and controls, then
    // selecting's. Shown means either; setting them shown shows the first.
    bool isRulesShown() const { return rulesShown != 0; }
    void setRulesShown(bool shown) { rulesShown = shown ? 1 : 0; }
    // The rules button: the first picture, then the second, then none.
    void nextRules() { rulesShown = (rulesShown + 1) % 3; }
    // Which picture shows: 0 none, 1 the rules, 2 selecting's.
    int rulesPage() const { return rulesShown; }
    bool isActive() const { return active; }
    // Shows or hides the menu; a question it asked is dropped either way.
    void setActive(bool isActive) {
        active = isActive;
        replaceAsked = 0;
    }

    // The slot whose save over its file waits for an answer ("Replace slot
    // 3?", which the Game shows in the top bar), 0 when none does. Saving
    // on a slot that holds a file (Game::slotIsTaken) asks first: B or select
    // then saves, and a click on that slot's line; back, a move of the
    // selection, a click elsewhere, another page or the menu hidden drop the
    // question. Back and select in one frame only drop it.
    int32_t replacing() const { return active && page == menu::SAVE_PAGE ? replaceAsked : 0; }
    // The slot whose contents the open page shows beside its lines
    // (SlotPreview.h): on the Load and Save pages with a slot's line
    // selected, its number (0 for Last played); -1 otherwise.
    int32_t previewSlot() const;

    // What the menu shows, for tests and tools: the open page, the entry
    // selected on a page of lines (1, 2, ...; on the patterns page, the page
    // line of its selection) and the patterns.
    menu::Page openPage() const { return page; }
    int32_t selected(menu::Page linesPage) const;
    // The first entry in view on a page of lines (1, 2, ...).
    int32_t firstShown(menu::Page linesPage) const;
    const PatternPage& getPatternPage() const { return *patternPage; }
    const InfoPage& getInfoPage() const { return *infoPage; }

private:
    SDL_Surface* openPicture(const char* path, unsigned line, bool keyed);
    // Blits a picture against the right edge at layout::pageTop; returns
    // where it landed.
    SDL_Rect drawPage(SDL_Surface* picture);
    void drawArrow(const SDL_Rect& page, int32_t line);
    // The bar of the entry on page line `line`, if it has one.
    void drawBar(const SDL_Rect& page, int32_t line, const menu::Line& entry);
    void drawLinesPage(menu::Page linesPage);
    void drawPatternsPage();
    void handleLinesInput(menu::Page linesPage);
    void handlePatternsInput();
    void handleInfoInput();
    // Whether the frame's buttons select, or go back (see handleInput); a
    // button pressed is used up, and the other not asked.
    bool selectPressed();
    bool backPressed();
    // What choosing `entry` does (MenuPages.h).
    void act(const menu::Line& entry);
    // Opens `opened` (see menu::OPEN_PAGE).
    void open(menu::Page opened);
    // Back one step: from the options page the menu closes, from the
    // information page the Patterns page shows again, from another page the
    // options page opens again (the patterns' list is let go).
    void back();
    // Reads the list of patterns afresh for the patterns page.
    void readPatterns();
    // What choosing the patterns page's selected line does: its own line acts
    // as its table says; a pattern is taken, closing the menu when it floats
    // and showing why on the page when not.
    void selectPattern();
    // Opens the patterns page's selected group, or goes back from the group
    // shown; a group that cannot be opened says why on the page and in the
    // top bar.
    void enterGroup();
    void leaveGroup();
    // A bar's setting (speed, step or zoom; a zoom may lie past the bar's
    // last step, which the bar then shows), its number of steps, each step's
    // width in pixels and its strip; 0 steps for an entry without a bar.
    uint32_t barValue(menu::Action bar) const;
    uint32_t barSteps(menu::Action bar) const;
    int barStepPixels(menu::Action bar) const;
    void setBarValue(menu::Action bar, uint32_t value);
    SDL_Surface* barStrip(menu::Action bar) const;
    // The text a line shows after its label, "" for none: a New page
    // choice's (NewWorldChoice::describe), and on the options page's line
    // that opens the New page the world's rule and topology where they are
    // not Life on a bounded grid (describeWorld).
    std::string valueText(const menu::Line& entry) const;
    // Draws `text` on page line `line` from layout::choiceLeft, rendered
    // again only when it changed; `slot` (0..valueSlots-1) keeps it.
    void drawValue(const SDL_Rect& page, int32_t line, const std::string& text, int slot);
    // The New page's choice a line's action stands for.
    static int choicePart(menu::Action action);

    SDL_Surface* screen; // borrowed
    SDL_Surface* background;
    SDL_Surface* rulesPicture;
    SDL_Surface* selectingRulesPicture;
    SDL_Surface* speedPicture;
    SDL_Surface* sizePicture;
    SDL_Surface* arrowPicture;
    SDL_Surface* patternsPicture;
    // Owned: the pages of lines by menu::Page (null for the patterns page),
    // and the patterns page.
    MenuPage* linesPages[menu::PAGE_COUNT];
    PatternPage* patternPage;
    InfoPage* infoPage;
    Game* game;      // borrowed
    Joystick* input; // borrowed
    // The lines' value texts, in VeraMono 9 pt: the font (owned, opened when
    // first drawn; null where it cannot be: the texts are then left out) and the last text
    // drawn in each slot with its picture (owned).
    enum { valueSlots = 4 };
    TTF_Font* valueFont;
    bool valueFontTried;
    std::string valueShown[valueSlots];
    SDL_Surface* valuePicture[valueSlots];
    int rulesShown;       // the picture shown: 0 none, 1 the rules, 2 selecting's
    int32_t replaceAsked; // the slot a save asks about (replacing()), or 0
    TopButton litButton;
    bool active;
    menu::Page page;

    Menu(const Menu&);
    Menu& operator=(const Menu&);
};

#endif
