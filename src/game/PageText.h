// What the menu's pages draw besides their pictures: a text rendered once in
// the screen's format, its background keyed out so that each frame's blit
// copies only its runs of ink (SDL_RLEACCEL), and a plain filled rectangle.
#ifndef LIFE_PAGE_TEXT_H
#define LIFE_PAGE_TEXT_H

#include <stddef.h>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

// `text` (not empty) in `font` and `colour`, in `screen`'s format with its
// background keyed out; owned by the caller. Null when the font is null or
// rendering or converting fails.
SDL_Surface* renderPageText(TTF_Font* font, const char* text, const SDL_Color& colour,
                            const SDL_Surface* screen);

// `text` with every byte outside printable ASCII as '?', as the font shows it.
std::string printableText(std::string text);

// Renders `text` made printable, word-wrapped to lines of `length`
// characters (see wrapText), as renderPageText does, into `lines[0]` to
// `lines[room - 1]` (each null where nothing is rendered); where it takes
// more lines than that, the last ends in "..". `length` is 3 or more.
void renderWrapped(TTF_Font* font, const std::string& text, size_t length, const SDL_Color& colour,
                   const SDL_Surface* screen, SDL_Surface** lines, size_t room);

// Fills `w` x `h` pixels from (x, y) of `surface` with `colour`.
void fillPageArea(SDL_Surface* surface, int x, int y, int w, int h, const SDL_Color& colour);

#endif
