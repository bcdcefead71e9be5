#include "game/InfoPage.h"

#include <new>

namespace {

// The page picture's colours: its ink, the separator's rule and the outline.
const SDL_Color ink = {28, 28, 28, 0};
const SDL_Color rule = {196, 196, 190, 0};
const SDL_Color border = {120, 120, 116, 0};

void fill(SDL_Surface* surface, int x, int y, int w, int h, const SDL_Color& colour) {
    SDL_Rect area;
    area.x = static_cast<Sint16>(x);
    area.y = static_cast<Sint16>(y);
    area.w = static_cast<Uint16>(w);
    area.h = static_cast<Uint16>(h);
    SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
}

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
        const std::string part = this->line(first + i);
        SDL_Surface* rendered =
            font != 0 && !part.empty() ? TTF_RenderText_Solid(font, part.c_str(), ink) : 0;
        if (rendered == 0) {
            continue;
        }
        const SDL_Color background = rendered->format->palette->colors[0];
        shown[i] = SDL_ConvertSurface(rendered, screen->format, SDL_SWSURFACE);
        SDL_FreeSurface(rendered);
        if (shown[i] != 0) {
            SDL_SetColorKey(shown[i], SDL_SRCCOLORKEY | SDL_RLEACCEL,
                            SDL_MapRGB(shown[i]->format, background.r, background.g, background.b));
        }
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
        target.w = 0;
        target.h = 0;
        SDL_BlitSurface(shown[i], 0, screen, &target);
    }
    if (count <= LINES) {
        return;
    }
    // The track beside the lines, and on it the part in view.
    const int track = LINES * layout::infoTextHeight;
    const int left = page.x + layout::infoBarLeft, top = page.y + layout::infoTextTop;
    fill(screen, left, top, 3, track, rule);
    int thumb = static_cast<int>(track * LINES / count);
    thumb = thumb < 6 ? 6 : thumb;
    const int at = static_cast<int>((track - thumb) * first / (count - LINES));
    fill(screen, left, top + at, 3, thumb, border);
}
