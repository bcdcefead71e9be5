// The information page's text: what the Patterns page keeps of the selected
// pattern (its whole name, its authors, every comment; PatternPreview.h),
// word-wrapped to the page's width (TextWrap.h) and shown
// layout::infoTextLines lines at a time, scrolled a line or a page at a time
// with a scroll bar beside it. Only the lines in view are rendered, when the
// page opens and when it scrolls; every frame blits them.
//
// Owns the text, its lines and their pictures; borrows the screen.
#ifndef LIFE_INFO_PAGE_H
#define LIFE_INFO_PAGE_H

#include "game/Layout.h"
#include "game/TextWrap.h"

#include <stddef.h>
#include <stdint.h>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

class InfoPage {
public:
    explicit InfoPage(SDL_Surface* screen);
    // Frees the text and its pictures.
    ~InfoPage();

    // Shows `text` (printable ASCII and '\n's) from its first line. False,
    // with nothing shown, when memory for its lines ran out; without the
    // font it holds the lines but shows none.
    bool open(const std::string& text);
    // Frees the text and its pictures.
    void close();

    // A line up or down, or a page of lines, stopping at the ends.
    void up() { scrollTo(first > 0 ? first - 1 : 0); }
    void down() { scrollTo(first + 1); }
    void pageUp() { scrollTo(first > LINES ? first - LINES : 0); }
    void pageDown() { scrollTo(first + LINES); }

    // The wrapped lines, the first in view, and line `index`'s text.
    size_t lineCount() const { return count; }
    size_t firstShown() const { return first; }
    std::string line(size_t index) const;
    // Characters a line holds.
    static size_t lineLength() { return layout::infoTextWidth / 6; }

    // Draws the lines in view and the scroll bar on the page picture drawn
    // at `page` (its top-left corner on the screen).
    void draw(const SDL_Rect& page);

private:
    enum { LINES = layout::infoTextLines };
    // Shows line `line` first, as far as the last line allows, rendering the
    // lines then in view when that changes what is shown.
    void scrollTo(size_t line);
    void freeShown();

    SDL_Surface* screen; // borrowed
    TTF_Font* font;      // owned while open, or null
    std::string text;
    WrappedLine* lines; // owned: count of them, or null
    size_t count;
    size_t first;
    SDL_Surface* shown[LINES]; // owned: the lines in view, each or null

    InfoPage(const InfoPage&);
    InfoPage& operator=(const InfoPage&);
};

#endif
