#include "game/PatternPage.h"

#include "game/Layout.h"
#include "game/MenuPages.h"
#include "game/ScrollBar.h"
#include "world/Diagnostics.h"

#include <new>
#include <string.h>

namespace {

// The page's own lines are its table's (MenuPages.h).
typedef char ownLinesAreThePagesTable
    [sizeof menu::patternsLines / sizeof menu::patternsLines[0] == PatternPage::OWN_LINES ? 1 : -1];

// The page picture's colours: its ink and its softer ink.
const SDL_Color ink = {28, 28, 28, 0};
const SDL_Color warning = {190, 20, 20, 0};
const SDL_Color softInk = {100, 100, 96, 0};

// The names' room: from the text's left edge to a few pixels before the
// scroll bar.
const int nameWidth = scrolling::barLeft - 3 - layout::textLeft;

// The centre row of page line `line`, from the page's top.
int lineCentre(int32_t line) {
    return layout::arrowTop + layout::lineHeight * line + layout::arrowSize / 2;
}

void blitText(SDL_Surface* text, SDL_Surface* screen, int x, int centre) {
    if (text == 0) {
        return;
    }
    SDL_Rect target;
    target.x = static_cast<Sint16>(x);
    target.y = static_cast<Sint16>(centre - text->h / 2);
    target.w = 0;
    target.h = 0;
    SDL_BlitSurface(text, 0, screen, &target);
}

} // namespace

PatternPage::PatternPage(SDL_Surface* surface)
    : screen(surface), list(), names(0), emptyNote(0), lineLength(0), selected(0), firstShown(0) {
    for (int i = 0; i < NAME_LINES; ++i) {
        noteLines[i] = 0;
    }
}

PatternPage::~PatternPage() {
    close();
}

void PatternPage::close() {
    freeNames();
    list.clear();
    selected = 0;
    firstShown = 0;
}

void PatternPage::freeNote() {
    for (int i = 0; i < NAME_LINES; ++i) {
        SDL_FreeSurface(noteLines[i]);
        noteLines[i] = 0;
    }
}

void PatternPage::freeNames() {
    freeNote();
    if (names != 0) {
        for (uint32_t i = 0; i < list.size(); ++i) {
            SDL_FreeSurface(names[i]);
        }
    }
    delete[] names;
    names = 0;
    SDL_FreeSurface(emptyNote);
    emptyNote = 0;
}

bool PatternPage::open(const std::string& own, const std::string& library) {
    close();
    const bool read = list.read(own, library);
    names = new (std::nothrow) SDL_Surface*[list.size() > 0 ? list.size() : 1];
    if (names == 0) {
        list.clear();
        return false;
    }
    for (uint32_t i = 0; i < list.size(); ++i) {
        names[i] = 0;
    }
    TTF_Font* font = TTF_WasInit() != 0 ? TTF_OpenFont("font/VeraMono.ttf", 10) : 0;
    if (font == 0) {
        printError("PatternPage", 95, "The patterns' names cannot be shown without the font");
        return read;
    }
    // The font is monospaced: every character takes the width of one.
    int advance = 0, height = 0;
    if (TTF_SizeText(font, "M", &advance, &height) != 0 || advance <= 0) {
        advance = nameWidth;
    }
    const size_t longest = static_cast<size_t>(nameWidth / advance);
    lineLength = longest;
    for (uint32_t i = 0; i < list.size(); ++i) {
        char shown[PatternList::SHOWN_LENGTH + 1];
        strcpy(shown, list.shownName(i));
        if (strlen(shown) > longest && longest >= 2) {
            strcpy(shown + longest - 2, "..");
        }
        names[i] = render(font, shown, ink);
    }
    if (list.size() == 0) {
        emptyNote = render(font, "(no patterns yet)", softInk);
    }
    TTF_CloseFont(font);
    return read;
}

SDL_Surface* PatternPage::render(TTF_Font* font, const char* text, const SDL_Color& colour) const {
    SDL_Surface* rendered = TTF_RenderText_Solid(font, text, colour);
    if (rendered == 0) {
        return 0;
    }
    // In the screen's format, so that every frame's blit is a copy of the
    // text's runs without its background (SDL_RLEACCEL).
    const SDL_Color background = rendered->format->palette->colors[0];
    SDL_Surface* converted = SDL_ConvertSurface(rendered, screen->format, SDL_SWSURFACE);
    SDL_FreeSurface(rendered);
    if (converted != 0) {
        SDL_SetColorKey(converted, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                        SDL_MapRGB(converted->format, background.r, background.g, background.b));
    }
    return converted;
}

void PatternPage::setNote(const std::string& text) {
    freeNote();
    TTF_Font* font = TTF_WasInit() != 0 ? TTF_OpenFont("font/VeraMono.ttf", 10) : 0;
    if (font == 0 || lineLength < 3) {
        if (font != 0) {
            TTF_CloseFont(font);
        }
        return;
    }
    std::string shown = text;
    for (std::string::size_type i = 0; i < shown.size(); ++i) {
        if (shown[i] < 0x20 || shown[i] > 0x7e) {
            shown[i] = '?';
        }
    }
    // Greedy wrapping at spaces; a word longer than a line is cut across lines.
    std::string::size_type start = 0;
    for (int line = 0; line < NAME_LINES && start < shown.size(); ++line) {
        std::string::size_type end = start + lineLength;
        if (end >= shown.size()) {
            end = shown.size();
        } else {
            const std::string::size_type space = shown.rfind(' ', end);
            if (space != std::string::npos && space > start) {
                end = space;
            }
        }
        std::string part = shown.substr(start, end - start);
        start = end;
        while (start < shown.size() && shown[start] == ' ') {
            ++start;
        }
        if (line == NAME_LINES - 1 && start < shown.size()) {
            part = part.substr(0, lineLength - 2) + "..";
        }
        noteLines[line] = render(font, part.c_str(), warning);
    }
    TTF_CloseFont(font);
}

void PatternPage::up() {
    selected = selected == 0 ? list.size() + OWN_LINES - 1 : selected - 1;
    keepSelectionInView();
}

void PatternPage::down() {
    selected = selected == list.size() + OWN_LINES - 1 ? 0 : selected + 1;
    keepSelectionInView();
}

void PatternPage::pageUp() {
    if (selected >= OWN_LINES) {
        const uint32_t entry = selected - OWN_LINES;
        selected = OWN_LINES + (entry >= NAME_LINES ? entry - NAME_LINES : 0);
    }
    keepSelectionInView();
}

void PatternPage::pageDown() {
    // Counted from the last own line (0) to the last entry (the list's size).
    const uint32_t from = selected < OWN_LINES ? 0 : selected - OWN_LINES + 1;
    const uint32_t to = list.size() - from > NAME_LINES ? from + NAME_LINES : list.size();
    if (to > 0) {
        selected = to + OWN_LINES - 1;
    }
    keepSelectionInView();
}

void PatternPage::keepSelectionInView() {
    freeNote();
    if (selected < OWN_LINES) {
        return; // the own lines are always in view
    }
    firstShown = scrolling::firstInView(selected - OWN_LINES, firstShown, NAME_LINES);
}

void PatternPage::scrollTo(uint32_t first) {
    freeNote();
    if (!scrolls()) {
        return;
    }
    const uint32_t last = list.size() - NAME_LINES;
    firstShown = first > last ? last : first;
    if (selected < OWN_LINES) {
        return;
    }
    const uint32_t entry = selected - OWN_LINES;
    if (entry < firstShown) {
        selected = OWN_LINES + firstShown;
    } else if (entry >= firstShown + NAME_LINES) {
        selected = OWN_LINES + firstShown + NAME_LINES - 1;
    }
}

int32_t PatternPage::selectedLine() const {
    return selected < OWN_LINES
               ? static_cast<int32_t>(selected) + 1
               : OWN_LINES + 1 + static_cast<int32_t>(selected - OWN_LINES - firstShown);
}

bool PatternPage::selectLine(int32_t line) {
    freeNote();
    if (line >= 1 && line <= OWN_LINES) {
        selected = static_cast<uint32_t>(line - 1);
        return true;
    }
    if (line <= OWN_LINES || line > layout::pageLines) {
        return false;
    }
    const uint32_t entry = firstShown + static_cast<uint32_t>(line - OWN_LINES - 1);
    if (entry >= list.size()) {
        return false;
    }
    selected = entry + OWN_LINES;
    return true;
}

void PatternPage::draw(const SDL_Rect& page) {
    const int x = page.x + layout::textLeft;
    if (hasNote()) {
        for (int line = 0; line < NAME_LINES; ++line) {
            blitText(noteLines[line], screen, x, page.y + lineCentre(OWN_LINES + 1 + line));
        }
        return;
    }
    if (list.size() == 0) {
        blitText(emptyNote, screen, x, page.y + lineCentre(OWN_LINES + 1));
        return;
    }
    for (uint32_t line = 0; line < NAME_LINES && firstShown + line < list.size(); ++line) {
        if (names != 0) {
            blitText(names[firstShown + line], screen, x,
                     page.y + lineCentre(OWN_LINES + 1 + static_cast<int32_t>(line)));
        }
    }
    scrolling::drawScrollBar(screen, page, OWN_LINES + 1, NAME_LINES, list.size(), firstShown);
}
