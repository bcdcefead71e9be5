/*
 * Turns text into pictures ready to blit to the screen, and fills plain rectangles. Wrapped text
 * is made printable first, then split, and each piece goes through the single-line renderer, so a
 * line that fails stays null without stopping the others.
 */
#include "game/PageText.h"

#include "game/TextWrap.h"

#include <new>

SDL_Surface* renderPageText(TTF_Font* font, const char* text, const SDL_Color& colour,
                            const SDL_Surface* screen) {
    if (font == 0 || text[0] == '\0') {
        return 0;
    }
    SDL_Surface* rendered = TTF_RenderText_Solid(font, text, colour);
    if (rendered == 0) {
        return 0;
    }
    // Solid rendering gives an 8-bit picture whose palette entry 0 is the background. It is copied
    // before the picture is freed, then mapped again because the converted surface has the
    // screen's pixel format.
    const SDL_Color background = rendered->format->palette->colors[0];
    SDL_Surface* converted = SDL_ConvertSurface(rendered, screen->format, SDL_SWSURFACE);
    SDL_FreeSurface(rendered);
    if (converted != 0) {
        SDL_SetColorKey(converted, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                        SDL_MapRGB(converted->format, background.r, background.g, background.b));
    }
    return converted;
}

void fillPageArea(SDL_Surface* surface, int x, int y, int w, int h, const SDL_Color& colour) {
    SDL_Rect area;
    area.x = static_cast<Sint16>(x);
    area.y = static_cast<Sint16>(y);
    area.w = static_cast<Uint16>(w);
    area.h = static_cast<Uint16>(h);
    SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
}

std::string printableText(std::string text) {
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        // Where char is signed, byte 0xE9 is -23 and fails the first test; where unsigned, the
        // second.
        if (text[i] < 0x20 || text[i] > 0x7e) {
            text[i] = '?';
        }
    }
    return text;
}

void renderWrapped(TTF_Font* font, const std::string& text, size_t length, const SDL_Color& colour,
                   const SDL_Surface* screen, SDL_Surface** lines, size_t room) {
    // Overwrites without freeing, so the caller releases earlier pictures first.
    for (size_t i = 0; i < room; ++i) {
        lines[i] = 0;
    }
    WrappedLine* wrapped = new (std::nothrow) WrappedLine[room > 0 ? room : 1];
    if (wrapped == 0) {
        return;
    }
    const std::string shown = printableText(text);
    const size_t count = wrapText(shown, length, wrapped, room);
    for (size_t i = 0; i < count && i < room; ++i) {
        std::string part = shown.substr(wrapped[i].start, wrapped[i].length);
        // With length 20, the last line keeps at most 18 characters before the dots.
        if (i == room - 1 && count > room) {
            part = part.substr(0, length - 2) + "..";
        }
        lines[i] = renderPageText(font, part.c_str(), colour, screen);
    }
    delete[] wrapped;
}
