// The population line in the top bar: "<live cells> of <cells>", the first
// number right-aligned in at least five characters, in black VeraMono 10 pt.
// The text is rendered again only when a number changes; every frame blits
// the kept picture.
#ifndef LIFE_NUMBER_DISPLAY_H
#define LIFE_NUMBER_DISPLAY_H

#include "Point.h"

#include <stdint.h>

#include <SDL.h>
#include <SDL_ttf.h>

class NumberDisplay {
public:
    // Starts SDL_ttf and opens font/VeraMono.ttf (relative to the working
    // folder). Failures are reported and the game goes on; without a font
    // the line is simply not shown.
    NumberDisplay(SDL_Surface* screen, const Point& position);
    // Closes the font and shuts SDL_ttf down.
    ~NumberDisplay();

    // Shows "value of total" with its top-left corner at the position. A font
    // that fails to render is reported once and closed: the line is not shown
    // from then on. A failing blit is reported the first time only.
    void draw(uint32_t value, uint32_t total);

private:
    TTF_Font* font; // owned; null when it could not be opened or failed to render
    SDL_Color color;
    SDL_Surface* screen; // borrowed
    Point position;
    SDL_Surface* textSurface; // owned; null before the first rendering and after a failed one
    uint32_t lastValue;
    uint32_t lastTotal;
    bool blitFailureTold; // a failed blit has been reported

    NumberDisplay(const NumberDisplay&);
    NumberDisplay& operator=(const NumberDisplay&);
};

#endif
