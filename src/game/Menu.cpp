/*
 * Draws the game's menu over its background and turns keys and pointed positions into calls on
 * Game. Keys come through handleInput(), which hands them to the code of the page in view; a
 * pointed line comes through choose(). Both routes meet in act(), which carries out the action
 * stored in the chosen line. The state they share is page, active and replaceAsked, the last being
 * the Save slot whose overwriting waits for a second select. Most pages are a MenuPage in
 * linesPages, but the Patterns page has its own PatternPage and a null entry there, so page is
 * checked before linesPages is indexed with it.
 */
#include "game/Menu.h"

#include "game/Game.h"
#include "game/InfoPage.h"
#include "game/Joystick.h"
#include "game/Layout.h"
#include "game/MenuPage.h"
#include "game/PatternPage.h"
#include "game/ScrollBar.h"
#include "game/WorldView.h"
#include "world/Diagnostics.h"

#include <string>

namespace {

// The step's bar shows the speed's strip, whose steps are as wide, cut to
// the step.
typedef char StepBarFitsTheSpeedStrip[layout::stepSteps <= layout::speedSteps ? 1 : -1];

// The message of a group too deep names the depth.
typedef char GroupsMessageSaysTheDepth[PatternList::MAX_DEPTH == 4 ? 1 : -1];

// The page pictures' paths, from the tables.
std::string picturePath(menu::Page page) {
    // Returned by value: the constructor takes c_str() of the temporary, which lives until the
    // openPicture() call it is passed to has returned.
    return std::string("./img/") + menu::pages[page].picture;
}

// A null picture draws nothing, so callers need not check that a file was loaded. A null part
// means the whole picture. SDL reads just the position from the target and writes the clipped
// rectangle back into it, which is why a local one is used.
void blitAt(SDL_Surface* picture, SDL_Rect* part, SDL_Surface* screen, int x, int y) {
    if (picture == 0) {
        return;
    }
    SDL_Rect target;
    target.x = static_cast<Sint16>(x);
    target.y = static_cast<Sint16>(y);
    target.w = 0;
    target.h = 0;
    SDL_BlitSurface(picture, part, screen, &target);
}

} // namespace

// The surface must already be the final screen, since openPicture() converts each picture to its
// pixel format. The owner and the joystick are just stored here.
Menu::Menu(SDL_Surface* surface, Game* owner, Joystick* joystick)
    : screen(surface), background(0), rulesPicture(0), selectingRulesPicture(0), speedPicture(0),
      sizePicture(0), arrowPicture(0), patternsPicture(0), patternPage(new PatternPage(surface)),
      infoPage(new InfoPage(surface)), game(owner), input(joystick), valueFont(0),
      valueFontTried(false), rulesShown(0), replaceAsked(0), litButton(NO_TOP_BUTTON),
      active(false), page(menu::OPTIONS_PAGE) {
    // Nulls first, since the calls below fill the pages one by one and leave PATTERNS_PAGE without
    // a MenuPage. The destructor then deletes a null there, which does nothing.
    for (int i = 0; i < menu::PAGE_COUNT; ++i) {
        linesPages[i] = 0;
    }
    // Null marks a slot with no rendered text yet: drawValue() tests for it, and the destructor
    // may pass it to SDL_FreeSurface.
    for (int i = 0; i < valueSlots; ++i) {
        valuePicture[i] = 0;
    }
    background = openPicture("./img/MenuBackground.bmp", 53, false);
    rulesPicture = openPicture("./img/Rules.bmp", 58, false);
    selectingRulesPicture = openPicture("./img/SelectingRules.bmp", 108, false);
    linesPages[menu::OPTIONS_PAGE] =
        new MenuPage(menu::pages[menu::OPTIONS_PAGE],
                     openPicture(picturePath(menu::OPTIONS_PAGE).c_str(), 63, false));
    linesPages[menu::SAVE_PAGE] = new MenuPage(
        menu::pages[menu::SAVE_PAGE], openPicture(picturePath(menu::SAVE_PAGE).c_str(), 68, false));
    linesPages[menu::LOAD_PAGE] = new MenuPage(
        menu::pages[menu::LOAD_PAGE], openPicture(picturePath(menu::LOAD_PAGE).c_str(), 73, false));
    linesPages[menu::GRAPH_PAGE] =
        new MenuPage(menu::pages[menu::GRAPH_PAGE],
                     openPicture(picturePath(menu::GRAPH_PAGE).c_str(), 102, false));
    linesPages[menu::INFO_PAGE] =
        new MenuPage(menu::pages[menu::INFO_PAGE],
                     openPicture(picturePath(menu::INFO_PAGE).c_str(), 118, false));
    linesPages[menu::NEW_PAGE] = new MenuPage(
        menu::pages[menu::NEW_PAGE], openPicture(picturePath(menu::NEW_PAGE).c_str(), 115, false));
    speedPicture = openPicture("./img/SpeedImage.bmp", 78, true);
    sizePicture = openPicture("./img/SizeImage.bmp", 84, true);
    arrowPicture = openPicture("./img/Arrow.bmp", 90, true);
    patternsPicture = openPicture(picturePath(menu::PATTERNS_PAGE).c_str(), 96, false);
}

Menu::~Menu() {
    // The game itself ends without destroying its parts; a Menu that is
    // destroyed (in tests, say) gives its pictures back.
    SDL_FreeSurface(background);
    // SDL_FreeSurface ignores null, so pictures that failed to load need no check. The screen, the
    // game and the joystick are not freed: the Menu only borrows them.
    SDL_FreeSurface(rulesPicture);
    SDL_FreeSurface(selectingRulesPicture);
    SDL_FreeSurface(speedPicture);
    SDL_FreeSurface(sizePicture);
    SDL_FreeSurface(arrowPicture);
    SDL_FreeSurface(patternsPicture);
    for (int i = 0; i < menu::PAGE_COUNT; ++i) {
        delete linesPages[i];
    }
    for (int i = 0; i < valueSlots; ++i) {
        SDL_FreeSurface(valuePicture[i]);
    }
    // The font is opened on demand and may be absent. If it was opened, the Menu has to be
    // destroyed before TTF_Quit, as a font cannot be closed after the library has shut down.
    if (valueFont != 0) {
        TTF_CloseFont(valueFont);
    }
    delete patternPage;
    delete infoPage;
}

// Loads a BMP and gives the caller a surface to free, or null if loading or converting failed and
// fatalError() came back. The line number is only passed on to that error.
SDL_Surface* Menu::openPicture(const char* path, unsigned line, bool keyed) {
    // The 1 makes SDL close the file itself, also when the load fails. A file that cannot be
    // opened gives a null here, which the steps below carry through to the error.
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromFile(path, "rb"), 1);
    // Converted once into the screen's pixel format, so that every frame's
    // blit is a copy rather than a conversion from the file's 24 bits.
    SDL_Surface* picture =
        loaded != 0 ? SDL_ConvertSurface(loaded, screen->format, SDL_SWSURFACE) : 0;
    SDL_FreeSurface(loaded);
    if (picture == 0) {
        fatalError("Menu", line, "Could not load '%s'", path);
        return 0;
    }
    // Blue is transparent in the bars and the arrow, which hold no other
    // colour that the screen's format would store as blue. Their blits skip
    // the transparent runs (SDL_RLEACCEL).
    if (keyed) {
        // The key is mapped with the converted picture's format, so it has to be set after the
        // conversion: the same blue has another pixel value in another format.
        SDL_SetColorKey(picture, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                        SDL_MapRGB(picture->format, 0, 0, 255));
    }
    return picture;
}

// Draws from back to front: background, rules picture, open page, then the frame of the lit top
// button. A rulesShown of 0 shows no rules, 1 the plain rules picture, and another value the one
// for selecting.
void Menu::draw() {
    blitAt(background, 0, screen, 0, 0);
    if (rulesShown != 0) {
        blitAt(rulesShown == 1 ? rulesPicture : selectingRulesPicture, 0, screen, 0,
               layout::rulesTop);
    }
    if (active) {
        if (page == menu::PATTERNS_PAGE) {
            drawPatternsPage();
        } else if (page == menu::INFO_PAGE) {
            const SDL_Rect at = linesPages[page]->draw(screen);
            infoPage->draw(at);
            drawArrow(at, 1);
        } else {
            drawLinesPage(page);
        }
    }
    if (litButton != NO_TOP_BUTTON) {
        const int left =
            litButton == MENU_TOP_BUTTON ? layout::menuButtonLeft : layout::rulesButtonLeft;
        const int right =
            litButton == MENU_TOP_BUTTON ? layout::rulesButtonLeft : layout::rulesButtonRight;
        const Uint32 red = SDL_MapRGB(screen->format, 204, 34, 34);
        const int top = layout::topButtonTop;
        const int height = layout::topButtonBottom - top;
        // Four one-pixel strips form the frame. The right and bottom edges are exclusive, so those
        // strips lie at right - 1 and top + height - 1, inside the button.
        const SDL_Rect sides[4] = {
            {static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
             1},
            {static_cast<Sint16>(left), static_cast<Sint16>(top + height - 1),
             static_cast<Uint16>(right - left), 1},
            {static_cast<Sint16>(left), static_cast<Sint16>(top), 1, static_cast<Uint16>(height)},
            {static_cast<Sint16>(right - 1), static_cast<Sint16>(top), 1,
             static_cast<Uint16>(height)},
        };
        for (int i = 0; i < 4; ++i) {
            // A copy, because SDL_FillRect clips the rectangle it is given in place.
            SDL_Rect side = sides[i];
            SDL_FillRect(screen, &side, red);
        }
    }
}

// Puts the picture against the screen's right edge: one 100 wide on a screen 320 wide starts at x
// 220. Without a picture, the result is an empty rectangle at the right edge, so callers still get
// a position to draw from.
SDL_Rect Menu::drawPage(SDL_Surface* picture) {
    SDL_Rect target;
    target.x = static_cast<Sint16>(picture != 0 ? screen->w - picture->w : screen->w);
    target.y = layout::pageTop;
    target.w = 0;
    target.h = 0;
    if (picture != 0) {
        // SDL writes back the rectangle as clipped: later positions follow it.
        SDL_BlitSurface(picture, 0, screen, &target);
    }
    return target;
}

void Menu::drawArrow(const SDL_Rect& at, int32_t line) {
    blitAt(arrowPicture, 0, screen, at.x + layout::arrowLeft,
           at.y + layout::arrowTop + layout::lineHeight * line);
}

// Shows a value by cutting the strip after that many steps plus one, so 0 still shows one step.
// With 5 steps, value 2 shows 3 steps, and value 9 is held to 4 and shows all 5.
void Menu::drawBar(const SDL_Rect& at, int32_t line, const menu::Line& entry) {
    SDL_Surface* strip = barStrip(entry.action);
    // Null for lines that are not bars, as well as for a strip that was not loaded. A new bar
    // needs its case in barStrip(), barSteps(), barValue() and setBarValue() alike; with 0 steps
    // here, steps - 1 would wrap around.
    if (strip == 0) {
        return;
    }
    SDL_Rect part;
    part.x = 0;
    part.y = 0;
    const uint32_t steps = barSteps(entry.action);
    const uint32_t value = barValue(entry.action);
    const int step = barStepPixels(entry.action);
    part.w = static_cast<Uint16>(step * static_cast<int>((value < steps ? value : steps - 1) + 1));
    part.h = static_cast<Uint16>(strip->h);
    blitAt(strip, &part, screen, at.x + layout::barLeft, at.y + layout::barTop(line));
}

// A line is a row of the page as shown, an entry is a place in the page's whole table; scrolling
// changes which entry a line holds. Entry 0 means that the line holds none.
void Menu::drawLinesPage(menu::Page linesPage) {
    const MenuPage& shown = *linesPages[linesPage];
    const SDL_Rect at = shown.draw(screen);
    for (int32_t line = 1; line <= shown.shownLines(); ++line) {
        const int32_t entry = shown.entryOn(line);
        if (entry != 0) {
            drawBar(at, line, shown.entry(entry));
            const menu::Line& drawn = shown.entry(entry);
            const int part = choicePart(drawn.action);
            // The three choices take a slot each, the options page's line the last.
            const std::string text = valueText(drawn);
            if (!text.empty()) {
                drawValue(at, line, text, part >= 0 ? part : valueSlots - 1);
            }
        }
    }
    drawArrow(at, shown.selectedLine());
}

// Gives -1 for an action that is not a New page choice. Callers must rule that out before casting
// to NewWorldChoice::Part, by testing the sign or by knowing the action already.
int Menu::choicePart(menu::Action action) {
    switch (action) {
    case menu::NEW_SIZE:
        return NewWorldChoice::SIZE;
    case menu::NEW_EDGES:
        return NewWorldChoice::EDGES;
    case menu::NEW_RULE:
        return NewWorldChoice::RULE;
    default:
        return -1;
    }
}

// An empty result means that the line has no value to draw. The New page's choices show what is
// chosen; the line that opens that page shows the rule and topology of the world now in play.
std::string Menu::valueText(const menu::Line& entry) const {
    const int part = choicePart(entry.action);
    if (part >= 0) {
        char text[NewWorldChoice::textSize];
        game->getNewWorldChoice().describe(static_cast<NewWorldChoice::Part>(part), text);
        return text;
    }
    if (entry.action == menu::OPEN_PAGE && entry.value == menu::NEW_PAGE) {
        const World& world = game->getWorldView().getWorld();
        // One more than the room in characters, for the closing zero. The return copies the buffer
        // into a std::string before it goes out of scope.
        char text[layout::choiceRoom + 1];
        describeWorld(world.getRule(), world.getTopology(), layout::choiceRoom, text);
        return text;
    }
    return std::string();
}

void Menu::drawValue(const SDL_Rect& at, int32_t line, const std::string& text, int slot) {
    // Opened once, when first needed: SDL_ttf starts after the menu (with
    // the top bar's texts).
    if (!valueFontTried && TTF_WasInit() != 0) {
        // Set only once SDL_ttf is running, so that frames drawn earlier do not use up the single
        // try. A font that fails to open is not tried again, and the values are then left out.
        valueFontTried = true;
        valueFont = TTF_OpenFont("font/VeraMono.ttf", 9);
    }
    if (valueFont == 0) {
        return;
    }
    // Text is rendered again only when it differs from what the slot last showed, so an unchanged
    // value costs one blit a frame. Two values sharing a slot on one page would push each other
    // out and be rendered every frame.
    if (valuePicture[slot] == 0 || valueShown[slot] != text) {
        SDL_FreeSurface(valuePicture[slot]);
        SDL_Color ink;
        ink.r = 0;
        ink.g = 0;
        ink.b = 0;
        ink.unused = 0;
        valuePicture[slot] = TTF_RenderText_Solid(valueFont, text.c_str(), ink);
        valueShown[slot] = text;
    }
    if (valuePicture[slot] != 0) {
        // Centres the text on the arrow's height: with an arrow 8 high and text 12 high, the text
        // starts 4 - 6 = -2, two pixels above the arrow's top.
        blitAt(valuePicture[slot], 0, screen, at.x + layout::choiceLeft,
               at.y + layout::arrowTop + layout::lineHeight * line + layout::arrowSize / 2 -
                   valuePicture[slot]->h / 2);
    }
}

void Menu::drawPatternsPage() {
    const SDL_Rect at = drawPage(patternsPicture);
    patternPage->draw(at);
    // A note takes the arrow's place: while there is one, no line is marked.
    if (!patternPage->hasNote()) {
        drawArrow(at, patternPage->selectedLine());
    }
}

bool Menu::selectPressed() {
    return input->pressed(BUTTON_B) || input->pressed(BUTTON_SELECT);
}

bool Menu::backPressed() {
    return input->pressed(BUTTON_Y) || input->pressed(BUTTON_BACK);
}

void Menu::handleInput() {
    if (page == menu::PATTERNS_PAGE) {
        handlePatternsInput();
    } else if (page == menu::INFO_PAGE) {
        handleInfoInput();
    } else {
        handleLinesInput(page);
    }
}

// The direction keys are handled first, one a frame, with up and down before left and right.
// Select and back then work on the selection as just moved. Moving it drops a pending question, so
// an answer cannot fall on another slot.
void Menu::handleLinesInput(menu::Page linesPage) {
    MenuPage& shown = *linesPages[linesPage];
    if (input->pressed(UP)) {
        shown.up();
        replaceAsked = 0;
    } else if (input->pressed(DOWN)) {
        shown.down();
        replaceAsked = 0;
    } else if (menu::isNewWorldChoice(shown.entry(shown.selected()).action)) {
        // Right and left step through a New page choice's values, around.
        NewWorldChoice& choice = game->getNewWorldChoice();
        const NewWorldChoice::Part part =
            static_cast<NewWorldChoice::Part>(choicePart(shown.entry(shown.selected()).action));
        if (input->pressed(RIGHT)) {
            choice.next(part);
        } else if (input->pressed(LEFT)) {
            const uint32_t now = choice.chosen(part);
            // The values are unsigned, so 0 is replaced by the count before 1 is taken away: with
            // 5 values, 0 goes to 4 and 3 goes to 2.
            choice.choose(part, (now == 0 ? choice.count(part) : now) - 1);
        }
    } else if (shown.hasBars()) {
        const menu::Action action = shown.entry(shown.selected()).action;
        if (input->pressed(RIGHT)) {
            if (barSteps(action) != 0) {
                setBarValue(action, barValue(action) + 1);
            }
        } else if (input->pressed(LEFT)) {
            // At 0 the bar stays put, as the unsigned value would wrap around. The step to the
            // right has no limit here; the new value goes to Game's setter as it is.
            if (barSteps(action) != 0 && barValue(action) != 0) {
                setBarValue(action, barValue(action) - 1);
            }
        }
    }

    if (replaceAsked != 0) {
        // The question first: back drops it (and a select beside it), a
        // select answers it.
        if (backPressed()) {
            replaceAsked = 0;
        } else if (selectPressed()) {
            // The question's slot is still the selected line, so act() finds replaceAsked equal to
            // it and saves.
            act(shown.entry(shown.selected()));
        }
        return;
    }
    if (linesPage == menu::OPTIONS_PAGE) {
        // On this page select comes before back, and only one of them acts in a frame. Back closes
        // the menu here.
        if (selectPressed()) {
            act(shown.entry(shown.selected()));
        } else if (backPressed()) {
            back();
        }
        return;
    }
    // Asked whatever Y did: a Y and a B in one frame leave the page and still
    // act on its selected line (load or save the slot).
    if (backPressed()) {
        back();
    }
    // shown was bound before back() changed the page, so this is still the line of the page just
    // left.
    if (selectPressed()) {
        act(shown.entry(shown.selected()));
    }
}

// Carries out a line's action, whether it was chosen by key, by pointing or from the Patterns
// page's own lines. Closing the menu is left to the actions that need the world in view.
void Menu::act(const menu::Line& entry) {
    switch (entry.action) {
    // Selecting a bar changes nothing: its value is set with left and right, or through setBar().
    case menu::SPEED_BAR:
    case menu::SIZE_BAR:
    case menu::STEP_BAR:
        break;
    case menu::CLEAR_WORLD:
        game->clearWorld();
        break;
    case menu::RANDOM_SOUP:
        game->randomSoup();
        break;
    case menu::FIT_VIEW:
        game->fitView();
        break;
    case menu::OPEN_PAGE:
        open(static_cast<menu::Page>(entry.value));
        break;
    case menu::EXIT_GAME:
        game->leave();
        break;
    case menu::LOAD_SLOT:
        game->loadGame(entry.value);
        break;
    case menu::LOAD_LAST:
        game->loadLastPlayed();
        break;
    case menu::SAVE_SLOT:
        // For a taken slot 3, the first select stores 3 and returns; the second finds 3 stored and
        // saves. A free slot is saved at once. As 0 stands for no question, slot numbers have to
        // start at 1 for the question to be asked.
        if (replaceAsked != entry.value && game->slotIsTaken(entry.value)) {
            // Asked on the Save page, also when back left it in this frame.
            page = menu::SAVE_PAGE;
            replaceAsked = entry.value;
        } else {
            replaceAsked = 0;
            game->saveGame(entry.value);
        }
        break;
    case menu::SAVE_PATTERN:
    case menu::SAVE_COPY:
        // The list read again shows the new file (or, once named, the Game).
        if (entry.action == menu::SAVE_PATTERN ? game->saveLiveAreaNamed() : game->saveCopy()) {
            patternPage->open(game->patternsFolder(), game->libraryFolder(),
                              game->getWorldView().getWorld().getSize());
        }
        break;
    case menu::SELECT_AREA:
        active = false;
        game->startSelection();
        break;
    case menu::PASTE_COPY:
        // The menu closes only if the paste was taken up; otherwise it stays open on the same
        // line.
        if (game->pasteCopy()) {
            active = false;
        }
        break;
    case menu::NEW_SIZE:
    case menu::NEW_EDGES:
    case menu::NEW_RULE:
        game->getNewWorldChoice().next(static_cast<NewWorldChoice::Part>(choicePart(entry.action)));
        break;
    case menu::MAKE_WORLD:
        if (game->makeNewWorld()) {
            active = false;
        }
        break;
    }
}

// Info to Patterns does not read the folder again, so the list is kept as it was left. The Options
// page keeps its selected line, while the other line pages start at their first.
void Menu::open(menu::Page opened) {
    const menu::Page left = page;
    page = opened;
    replaceAsked = 0;
    if (left == menu::INFO_PAGE) {
        infoPage->close();
    }
    if (opened == menu::PATTERNS_PAGE) {
        if (left != menu::INFO_PAGE) {
            readPatterns();
        }
    } else if (opened != menu::OPTIONS_PAGE) {
        linesPages[opened]->select(1);
    }
}

// Opens the menu straight on a page, whatever page it was on. Leaving the Patterns or Info page
// this way closes both and goes through the Options page first, so open() finds nothing left to
// close. From Info to Patterns, open() closes the text itself and keeps the list.
void Menu::show(menu::Page shown) {
    active = true;
    if ((page == menu::PATTERNS_PAGE || page == menu::INFO_PAGE) && shown != menu::PATTERNS_PAGE) {
        patternPage->close();
        infoPage->close();
        page = menu::OPTIONS_PAGE;
    }
    open(shown);
}

// Goes up one level: Info to Patterns, any other page to Options, and Options out of the menu. A
// pending question is dropped on the way.
void Menu::back() {
    replaceAsked = 0;
    if (page == menu::OPTIONS_PAGE) {
        active = false;
        return;
    }
    if (page == menu::INFO_PAGE) {
        open(menu::PATTERNS_PAGE);
        return;
    }
    if (page == menu::PATTERNS_PAGE) {
        patternPage->close();
    }
    page = menu::OPTIONS_PAGE;
}

void Menu::showInformation() {
    if (page != menu::PATTERNS_PAGE || !patternPage->hasInformation()) {
        return;
    }
    // Opened before the page changes, so on failure the list stays in view. The page is set
    // directly rather than through open(), and the pattern list stays open behind it for the way
    // back.
    if (!infoPage->open(patternPage->information())) {
        game->showMessage("No memory for the page", true);
        return;
    }
    page = menu::INFO_PAGE;
    linesPages[page]->select(1);
}

void Menu::handleInfoInput() {
    if (input->pressed(UP)) {
        infoPage->up();
    } else if (input->pressed(DOWN)) {
        infoPage->down();
    } else if (input->pressed(LEFT)) {
        infoPage->pageUp();
    } else if (input->pressed(RIGHT)) {
        infoPage->pageDown();
    }
    // Its keys, as its Back line and the back buttons, go back to the list.
    if (selectPressed() || backPressed() || input->pressed(BUTTON_INFO) ||
        input->pressed(BUTTON_R)) {
        back();
    }
}

void Menu::readPatterns() {
    if (!patternPage->open(game->patternsFolder(), game->libraryFolder(),
                           game->getWorldView().getWorld().getSize())) {
        // A list that was cut is still shown and usable; the message only says that it is not
        // complete.
        game->showMessage("No memory for the list", true);
    } else if (patternPage->getList().isCut()) {
        game->showMessage("Not every pattern listed", true);
    }
}

void Menu::handlePatternsInput() {
    if (input->pressed(UP)) {
        patternPage->up();
    } else if (input->pressed(DOWN)) {
        patternPage->down();
    } else if (input->pressed(LEFT)) {
        patternPage->pageUp();
    } else if (input->pressed(RIGHT)) {
        patternPage->pageDown();
    }
    // The rules' button (the handheld's R) shows the pattern in words here.
    if (input->pressed(BUTTON_INFO) || input->pressed(BUTTON_R)) {
        showInformation();
    } else if (selectPressed()) {
        selectPattern();
    } else if (backPressed()) {
        if (patternPage->getList().depth() > 0) {
            leaveGroup();
        } else {
            back();
        }
    }
}

void Menu::leaveGroup() {
    if (!patternPage->leaveGroup()) {
        game->showMessage("No memory for the list", true);
    }
}

// Each result other than OPENED sets a reason, which is shown both as the game's message and as
// the page's note. A new result needs its own case, or the reason would stay null.
void Menu::enterGroup() {
    const char* why = 0;
    switch (patternPage->enterGroup()) {
    case PatternList::OPENED:
        if (patternPage->getList().isCut()) {
            game->showMessage("Not every pattern listed", true);
        }
        return;
    case PatternList::TOO_DEEP:
        why = "Groups go only 4 folders deep";
        break;
    case PatternList::LOOPS:
        why = "This group is a folder it is in";
        break;
    case PatternList::NOT_READ:
        why = "This group cannot be read";
        break;
    case PatternList::NO_MEMORY:
        why = "No memory for the list";
        break;
    }
    game->showMessage(why, true);
    patternPage->setNote(why);
}

void Menu::selectPattern() {
    const uint32_t selected = patternPage->getSelected();
    // The selection counts from 0 through the page's own lines and on into the list. If OWN_LINES
    // were 3, selections 0 to 2 would be table lines and selection 5 would be list entry 2.
    if (selected < PatternPage::OWN_LINES) {
        act(menu::pages[menu::PATTERNS_PAGE].lines[selected]);
        return;
    }
    const PatternList& list = patternPage->getList();
    const uint32_t entry = selected - PatternPage::OWN_LINES;
    if (list.kind(entry) == PatternList::GROUP) {
        enterGroup();
        return;
    }
    if (list.kind(entry) == PatternList::BACK) {
        leaveGroup();
        return;
    }
    // The path and name are used before back(), which closes the list they come from. On success
    // the page is also set back to Options, so the menu is not left on a closed list. On failure
    // the game's message becomes the note.
    if (game->takePattern(list.path(entry), list.fileName(entry))) {
        back();
        active = false;
    } else {
        patternPage->setNote(game->message());
    }
}

// Selects and acts in one go, for a line counted as shown on the screen. A line without an entry
// does nothing.
void Menu::choose(int32_t line) {
    if (page == menu::PATTERNS_PAGE) {
        if (patternPage->selectLine(line)) {
            selectPattern();
        }
        return;
    }
    MenuPage& shown = *linesPages[page];
    const int32_t entry = shown.entryOn(line);
    if (entry == 0) {
        return;
    }
    // Compared before select() moves the selection. Choosing the same slot again keeps the
    // question and so answers it; choosing another line drops it.
    if (entry != shown.selected()) {
        replaceAsked = 0;
    }
    shown.select(entry);
    act(shown.entry(entry));
}

// True only while the menu is open. The left and top edges belong to the page, the right and
// bottom ones do not; the height follows the lines shown, so a short page covers less of the
// screen.
bool Menu::covers(const Pixel& at) const {
    const int32_t lines =
        page == menu::PATTERNS_PAGE ? layout::pageLines : linesPages[page]->shownLines();
    const int32_t pageLeft = layout::screenWidth - menu::pageWidthOf(page);
    return active && at.x >= pageLeft && at.x < layout::screenWidth && at.y >= layout::pageTop &&
           at.y < layout::pageTop + layout::pageHeight(lines);
}

bool Menu::onScrollBar(const Pixel& at) const {
    const bool scrolls =
        page == menu::PATTERNS_PAGE ? patternPage->scrolls() : linesPages[page]->scrolls();
    // The column is passed counted from the page's left edge, not the screen's.
    return scrolls && covers(at) &&
           scrolling::onBarColumn(at.x - (layout::screenWidth - layout::pageWidth));
}

void Menu::scrollToRow(int32_t y) {
    const int32_t row = y - layout::pageTop;
    if (page == menu::PATTERNS_PAGE) {
        // The list's rows begin below the page's own lines and fill what is left of the page, so
        // both figures leave OWN_LINES out.
        patternPage->scrollTo(scrolling::firstAtRow(row, PatternPage::OWN_LINES + 1,
                                                    layout::pageLines - PatternPage::OWN_LINES,
                                                    patternPage->getList().size()));
        return;
    }
    MenuPage& shown = *linesPages[page];
    // firstAtRow() counts from 0 and a MenuPage's entries from 1, hence the 1 added.
    shown.scrollTo(1 + static_cast<int32_t>(
                           scrolling::firstAtRow(row, 1, static_cast<uint32_t>(shown.shownLines()),
                                                 static_cast<uint32_t>(shown.entryCount()))));
    replaceAsked = 0;
}

void Menu::scrollBy(int32_t lines) {
    if (page == menu::PATTERNS_PAGE) {
        const uint32_t first = patternPage->getFirstShown();
        // The list's position is unsigned, so moving up is a subtraction held at 0: from 4, -3
        // gives 1; from 2, -5 gives 0.
        const uint32_t up = lines < 0 ? static_cast<uint32_t>(-lines) : 0;
        patternPage->scrollTo(lines < 0 ? (first > up ? first - up : 0)
                                        : first + static_cast<uint32_t>(lines));
        return;
    }
    MenuPage& shown = *linesPages[page];
    if (shown.scrolls()) {
        shown.scrollTo(shown.firstShown() + lines);
        replaceAsked = 0;
    }
}

// The two buttons share an edge: rulesButtonLeft ends the first and begins the second, with no gap
// between them.
Menu::TopButton Menu::topButtonAt(const Pixel& at) {
    if (at.y < layout::topButtonTop || at.y >= layout::topButtonBottom ||
        at.x < layout::menuButtonLeft || at.x >= layout::rulesButtonRight) {
        return NO_TOP_BUTTON;
    }
    return at.x < layout::rulesButtonLeft ? MENU_TOP_BUTTON : RULES_TOP_BUTTON;
}

// Gives the line from 1, or 0 for a point off the page, on its scroll bar or between its edge and
// the lines.
int32_t Menu::lineAt(const Pixel& at) const {
    const int32_t lines =
        page == menu::PATTERNS_PAGE ? layout::pageLines : linesPages[page]->shownLines();
    if (!covers(at) || onScrollBar(at)) {
        return 0;
    }
    // Rows above line 1's band give 0 or less, whichever way division rounds.
    const int32_t line = (at.y - layout::pageTop - layout::bandTop(0)) / layout::lineHeight;
    return line >= 1 && line <= lines ? line : 0;
}

bool Menu::previewAt(const Pixel& at) const {
    return page == menu::PATTERNS_PAGE && patternPage->hasInformation() &&
           at.x >= layout::previewLeft && at.x < layout::previewLeft + layout::previewWidth &&
           at.y >= layout::previewTop && at.y < layout::previewTop + layout::previewHeight;
}

// Sets step only when it returns true. With 5 steps of 8 pixels, a point 20 pixels into the bar
// gives step 2, and one 60 pixels in gives 7, held to 4. drawBar() shows one step more than the
// value, so the bar then reaches past the pointed pixel at 20.
bool Menu::barStepAt(const Pixel& at, uint32_t& step) const {
    const int32_t line = lineAt(at);
    const int32_t barLeft = layout::screenWidth - layout::pageWidth + layout::barLeft;
    // Points left of the bar are turned away before the division, as a negative distance would
    // become a huge unsigned step.
    if (page == menu::PATTERNS_PAGE || line == 0 || at.x < barLeft) {
        return false;
    }
    const MenuPage& shown = *linesPages[page];
    const int32_t entry = shown.entryOn(line);
    const uint32_t steps = entry != 0 ? barSteps(shown.entry(entry).action) : 0;
    if (steps == 0) {
        return false;
    }
    const uint32_t pointed =
        static_cast<uint32_t>((at.x - barLeft) / barStepPixels(shown.entry(entry).action));
    step = pointed < steps ? pointed : steps - 1;
    return true;
}

// The step is passed on as given; barStepAt() yields one within the bar. Lines that are not bars
// are left alone by setBarValue().
void Menu::setBar(int32_t line, uint32_t step) {
    if (page == menu::PATTERNS_PAGE) {
        return;
    }
    const MenuPage& shown = *linesPages[page];
    const int32_t entry = shown.entryOn(line);
    if (entry != 0) {
        setBarValue(shown.entry(entry).action, step);
    }
}

// Gives the slot whose saved game the selected line stands for, 0 for the last played one, and -1
// if there is none to preview.
int32_t Menu::previewSlot() const {
    if (!active || (page != menu::LOAD_PAGE && page != menu::SAVE_PAGE)) {
        return -1;
    }
    const MenuPage& shown = *linesPages[page];
    const menu::Line& entry = shown.entry(shown.selected());
    switch (entry.action) {
    case menu::LOAD_SLOT:
    case menu::SAVE_SLOT:
        return entry.value;
    case menu::LOAD_LAST:
        return 0;
    default:
        return -1;
    }
}

int32_t Menu::firstShown(menu::Page linesPage) const {
    // Not for PATTERNS_PAGE, which has no MenuPage to ask.
    return linesPages[linesPage]->firstShown();
}

int32_t Menu::selected(menu::Page linesPage) const {
    // For the Patterns page this is the line as shown on the page, for the others the entry's
    // number in the table.
    return linesPage == menu::PATTERNS_PAGE ? patternPage->selectedLine()
                                            : linesPages[linesPage]->selected();
}

uint32_t Menu::barValue(menu::Action bar) const {
    switch (bar) {
    case menu::SPEED_BAR:
        return game->speed();
    case menu::SIZE_BAR:
        return game->zoom();
    case menu::STEP_BAR:
        return game->step();
    default:
        return 0;
    }
}

uint32_t Menu::barSteps(menu::Action bar) const {
    switch (bar) {
    case menu::SPEED_BAR:
        return layout::speedSteps;
    case menu::SIZE_BAR:
        return layout::sizeSteps;
    case menu::STEP_BAR:
        return layout::stepSteps;
    default:
        // 0 marks an action that is not a bar. The key handling and barStepAt() rely on it before
        // they read or set a value.
        return 0;
    }
}

void Menu::setBarValue(menu::Action bar, uint32_t value) {
    if (bar == menu::SPEED_BAR) {
        game->setSpeed(value);
    } else if (bar == menu::SIZE_BAR) {
        game->setZoom(value);
    } else if (bar == menu::STEP_BAR) {
        game->setStep(value);
    }
}

int Menu::barStepPixels(menu::Action bar) const {
    // Gives a width for any action, so callers first make sure that the action is a bar.
    return bar == menu::SIZE_BAR ? layout::sizeBarStep : layout::barStep;
}

SDL_Surface* Menu::barStrip(menu::Action bar) const {
    // The step's bar shares the speed's strip (see the check at the top).
    if (bar == menu::SPEED_BAR || bar == menu::STEP_BAR) {
        return speedPicture;
    }
    return bar == menu::SIZE_BAR ? sizePicture : 0;
}
