#include "game/Menu.h"

#include "game/Game.h"
#include "game/Joystick.h"
#include "game/Launcher.h"
#include "game/Layout.h"
#include "game/PatternPage.h"
#include "world/Diagnostics.h"

namespace {

// Lines of the pages, top to bottom.
const int32_t firstLine = 1;
const int32_t backLine = layout::slotLines; // the slot pages' line for going back
enum Option {
    SPEED = 1,
    SIZE = 2,
    CLEAR = 3,
    RANDOM = 4,
    PATTERNS = 5,
    LOAD = 6,
    SAVE = 7,
    EXIT = 8
};

// The line above and below `line` on a page of `lines` lines, round from the
// first to the last.
int32_t lineAbove(int32_t line, int32_t lines) {
    return line == firstLine ? lines : line - 1;
}
int32_t lineBelow(int32_t line, int32_t lines) {
    return line == lines ? firstLine : line + 1;
}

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

Menu::Menu(SDL_Surface* surface, Game* owner, Joystick* joystick)
    : optionCursor(1), screen(surface), background(0), rulesPicture(0), optionsPicture(0),
      loadPicture(0), savePicture(0), speedPicture(0), sizePicture(0), arrowPicture(0),
      patternsPicture(0), patternPage(new PatternPage(surface)), game(owner), input(joystick),
      rulesShown(false), active(false), savePageOpen(false), loadPageOpen(false),
      patternsPageOpen(false), slotCursor(1) {
    background = openPicture("./img/MenuBackground.bmp", 53,
                             "Could not load './img/MenuBackground.bmp'", false);
    rulesPicture = openPicture("./img/Rules.bmp", 58, "Could not load './img/Rules.bmp'", false);
    optionsPicture =
        openPicture("./img/Options.bmp", 63, "Could not load './img/Options.bmp'", false);
    savePicture =
        openPicture("./img/SaveGame.bmp", 68, "Could not load './img/SaveGame.bmp'", false);
    loadPicture =
        openPicture("./img/LoadGame.bmp", 73, "Could not load './img/LoadGame.bmp'", false);
    speedPicture =
        openPicture("./img/SpeedImage.bmp", 78, "Could not load './img/SpeedImage.bmp'", true);
    sizePicture =
        openPicture("./img/SizeImage.bmp", 84, "Could not load './img/SizeImage.bmp'", true);
    arrowPicture = openPicture("./img/Arrow.bmp", 90, "Could not load './img/Arrow.bmp'", true);
    patternsPicture =
        openPicture("./img/Patterns.bmp", 96, "Could not load './img/Patterns.bmp'", false);
}

Menu::~Menu() {
    // The game itself ends without destroying its parts; a Menu that is
    // destroyed (in tests, say) gives its pictures back.
    SDL_FreeSurface(background);
    SDL_FreeSurface(rulesPicture);
    SDL_FreeSurface(optionsPicture);
    SDL_FreeSurface(loadPicture);
    SDL_FreeSurface(savePicture);
    SDL_FreeSurface(speedPicture);
    SDL_FreeSurface(sizePicture);
    SDL_FreeSurface(arrowPicture);
    SDL_FreeSurface(patternsPicture);
    delete patternPage;
}

SDL_Surface* Menu::openPicture(const char* path, unsigned line, const char* message, bool keyed) {
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromFile(path, "rb"), 1);
    // Converted once into the screen's pixel format, so that every frame's
    // blit is a copy rather than a conversion from the file's 24 bits.
    SDL_Surface* picture =
        loaded != 0 ? SDL_ConvertSurface(loaded, screen->format, SDL_SWSURFACE) : 0;
    SDL_FreeSurface(loaded);
    if (picture == 0) {
        fatalError("Menu", line, "%s", message);
        return 0;
    }
    // Blue is transparent in the bars and the arrow, which hold no other
    // colour that the screen's format would store as blue. Their blits skip
    // the transparent runs (SDL_RLEACCEL).
    if (keyed) {
        SDL_SetColorKey(picture, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                        SDL_MapRGB(picture->format, 0, 0, 255));
    }
    return picture;
}

void Menu::draw() {
    blitAt(background, 0, screen, 0, 0);
    if (rulesShown) {
        blitAt(rulesPicture, 0, screen, 0, layout::rulesTop);
    }
    if (!active) {
        return;
    }
    if (loadPageOpen) {
        drawLoadPage();
    } else if (savePageOpen) {
        drawSavePage();
    } else if (patternsPageOpen) {
        drawPatternsPage();
    } else {
        drawOptionsPage();
    }
}

SDL_Rect Menu::drawPage(SDL_Surface* page) {
    SDL_Rect target;
    target.x = static_cast<Sint16>(page != 0 ? screen->w - page->w : screen->w);
    target.y = layout::pageTop;
    target.w = 0;
    target.h = 0;
    if (page != 0) {
        // SDL writes back the rectangle as clipped: later positions follow it.
        SDL_BlitSurface(page, 0, screen, &target);
    }
    return target;
}

void Menu::drawArrow(const SDL_Rect& page, int32_t line) {
    blitAt(arrowPicture, 0, screen, page.x + layout::arrowLeft,
           page.y + layout::arrowTop + layout::lineHeight * line);
}

void Menu::drawBar(SDL_Surface* strip, uint32_t steps, const SDL_Rect& page, int y) {
    if (strip == 0) {
        return;
    }
    SDL_Rect part;
    part.x = 0;
    part.y = 0;
    part.w = static_cast<Uint16>(layout::barStep * steps + layout::barStep);
    part.h = static_cast<Uint16>(strip->h);
    blitAt(strip, &part, screen, page.x + layout::barLeft, page.y + y);
}

void Menu::drawOptionsPage() {
    const SDL_Rect page = drawPage(optionsPicture);
    drawBar(speedPicture, game->speed(), page, layout::speedBarTop);
    drawBar(sizePicture, game->zoom(), page, layout::sizeBarTop);
    drawArrow(page, optionCursor);
}

void Menu::drawLoadPage() {
    drawArrow(drawPage(loadPicture), slotCursor);
}

void Menu::drawSavePage() {
    drawArrow(drawPage(savePicture), slotCursor);
}

void Menu::drawPatternsPage() {
    const SDL_Rect page = drawPage(patternsPicture);
    patternPage->draw(page);
    if (!patternPage->hasNote()) {
        drawArrow(page, patternPage->selectedLine());
    }
}

void Menu::handleInput() {
    if (loadPageOpen) {
        handleLoadInput();
    } else if (savePageOpen) {
        handleSaveInput();
    } else if (patternsPageOpen) {
        handlePatternsInput();
    } else {
        handleOptionsInput();
    }
}

void Menu::handleOptionsInput() {
    if (input->pressed(UP)) {
        optionCursor = lineAbove(optionCursor, layout::optionLines);
    } else if (input->pressed(DOWN)) {
        optionCursor = lineBelow(optionCursor, layout::optionLines);
    } else if (input->pressed(RIGHT)) {
        if (optionCursor == SPEED) {
            game->setSpeed(game->speed() + 1);
        } else if (optionCursor == SIZE) {
            game->setZoom(game->zoom() + 1);
        }
    } else if (input->pressed(LEFT)) {
        if (optionCursor == SPEED && game->speed() != 0) {
            game->setSpeed(game->speed() - 1);
        } else if (optionCursor == SIZE && game->zoom() != 0) {
            game->setZoom(game->zoom() - 1);
        }
    }

    if (input->pressed(BUTTON_B)) {
        selectOption();
    } else if (input->pressed(BUTTON_Y)) {
        active = false;
    }
}

void Menu::selectOption() {
    switch (optionCursor) {
    case CLEAR:
        game->clearWorld();
        break;
    case RANDOM:
        game->randomSoup();
        break;
    case PATTERNS:
        openPatternsPage();
        break;
    case LOAD:
        slotCursor = firstLine;
        loadPageOpen = true;
        break;
    case SAVE:
        slotCursor = firstLine;
        savePageOpen = true;
        break;
    case EXIT:
        exitToLauncher();
        break;
    default:
        break;
    }
}

void Menu::handleLoadInput() {
    handleSlotInput(loadPageOpen, &Game::loadGame);
}

void Menu::handleSaveInput() {
    handleSlotInput(savePageOpen, &Game::saveGame);
}

void Menu::handleSlotInput(bool& pageOpen, bool (Game::*slotAction)(int32_t)) {
    if (input->pressed(UP)) {
        slotCursor = lineAbove(slotCursor, layout::slotLines);
    } else if (input->pressed(DOWN)) {
        slotCursor = lineBelow(slotCursor, layout::slotLines);
    }
    if (input->pressed(BUTTON_Y)) {
        pageOpen = false;
    }
    // Asked whatever Y did: a Y and a B in one frame close the page and still
    // load or save the selected slot.
    if (input->pressed(BUTTON_B)) {
        selectSlot(pageOpen, slotAction);
    }
}

void Menu::selectSlot(bool& pageOpen, bool (Game::*slotAction)(int32_t)) {
    if (slotCursor == backLine) {
        pageOpen = false;
    } else {
        (game->*slotAction)(slotCursor);
    }
}

void Menu::openPatternsPage() {
    patternsPageOpen = true;
    if (!patternPage->open(game->patternsFolder(), game->libraryFolder())) {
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
    if (input->pressed(BUTTON_B)) {
        selectPattern();
    } else if (input->pressed(BUTTON_Y)) {
        patternsPageOpen = false;
        patternPage->close();
    }
}

void Menu::selectPattern() {
    const uint32_t selected = patternPage->getSelected();
    if (selected == 0) {
        if (game->savePattern()) {
            patternPage->open(game->patternsFolder(), game->libraryFolder());
        }
        return;
    }
    const PatternList& list = patternPage->getList();
    if (game->takePattern(list.path(selected - 1), list.fileName(selected - 1))) {
        patternsPageOpen = false;
        patternPage->close();
        active = false;
    } else {
        patternPage->setNote(game->message());
    }
}

int32_t Menu::pageLines() const {
    if (loadPageOpen || savePageOpen) {
        return layout::slotLines;
    }
    return patternsPageOpen ? layout::patternLines : layout::optionLines;
}

void Menu::choose(int32_t line) {
    if (line < firstLine || line > pageLines()) {
        return;
    }
    if (patternsPageOpen) {
        if (patternPage->selectLine(line)) {
            selectPattern();
        }
        return;
    }
    if (loadPageOpen) {
        slotCursor = line;
        selectSlot(loadPageOpen, &Game::loadGame);
    } else if (savePageOpen) {
        slotCursor = line;
        selectSlot(savePageOpen, &Game::saveGame);
    } else {
        optionCursor = line;
        selectOption();
    }
}
