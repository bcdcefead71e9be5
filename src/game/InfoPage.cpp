/*
 * Wraps a text to the page's width and keeps pictures of only the lines in view, which draw blits
 * each frame. Opening first drops whatever was held, then measures the text, fills the line table
 * and goes through scrollTo, the one place that renders. The table holds offsets into the stored
 * text, so the two are set and cleared together.
 */
#include "game/InfoPage.h"

#include "game/PageText.h"
#include "game/ScrollBar.h"

#include <new>

namespace {

// The page picture's ink.
const SDL_Color ink = {28, 28, 28, 0};

} // namespace

InfoPage::InfoPage(SDL_Surface* surface)
    : screen(surface), font(0), text(), lines(0), count(0), first(0) {
    for (int i = 0; i < LINES; ++i) {
        shown[i] = 0;
    }
}

InfoPage::~InfoPage() {
    close();
}

void InfoPage::freeShown() {
    for (int i = 0; i < LINES; ++i) {
        SDL_FreeSurface(shown[i]);
        shown[i] = 0;
    }
}

void InfoPage::close() {
    freeShown();
    delete[] lines;
    lines = 0;
    count = 0;
    first = 0;
    text.clear();
    if (font != 0) {
        TTF_CloseFont(font);
        font = 0;
    }
}

bool InfoPage::open(const std::string& shownText) {
    close();
    text = shownText;
    // With no table given the wrap only counts, so the array can be sized before the second call
    // fills it.
    const size_t needed = wrapText(text, lineLength(), 0, 0);
    lines = new (std::nothrow) WrappedLine[needed];
    if (lines == 0) {
        text.clear();
        return false;
    }
    count = wrapText(text, lineLength(), lines, needed);
    font = TTF_WasInit() != 0 ? TTF_OpenFont("font/VeraMono.ttf", 10) : 0;
    first = 1; // unlike any line, so that the first are rendered
    scrollTo(0);
    return true;
}

std::string InfoPage::line(size_t index) const {
    return text.substr(lines[index].start, lines[index].length);
}

void InfoPage::scrollTo(size_t line) {
    const size_t last = count > LINES ? count - LINES : 0;
    const size_t wanted = line < last ? line : last;
    if (wanted == first) {
        return;
    }
    first = wanted;
    freeShown();
    for (size_t i = 0; i < LINES && first + i < count; ++i) {
        shown[i] = renderPageText(font, this->line(first + i).c_str(), ink, screen);
    }
}

void InfoPage::draw(const SDL_Rect& page) {
    for (int i = 0; i < LINES; ++i) {
        if (shown[i] == 0) {
            continue;
        }
        SDL_Rect target;
        target.x = static_cast<Sint16>(page.x + layout::infoTextLeft);
        target.y = static_cast<Sint16>(page.y + layout::infoTextTop + i * layout::infoTextHeight);
        // SDL takes only the position from a destination rectangle; the size comes from the
        // picture.
        target.w = 0;
        target.h = 0;
        SDL_BlitSurface(shown[i], 0, screen, &target);
    }
    scrolling::drawBar(screen, page.x + layout::infoBarLeft, page.y + layout::infoTextTop,
                       LINES * layout::infoTextHeight, LINES, static_cast<uint32_t>(count),
                       static_cast<uint32_t>(first));
}
