#include "game/PageText.h"

SDL_Surface* renderPageText(TTF_Font* font, const char* text, const SDL_Color& colour,
                            const SDL_Surface* screen) {
    if (font == 0 || text[0] == '\0') {
        return 0;
    }
    SDL_Surface* rendered = TTF_RenderText_Solid(font, text, colour);
    if (rendered == 0) {
        return 0;
    }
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
