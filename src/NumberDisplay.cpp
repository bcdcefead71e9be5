#include "NumberDisplay.h"

#include "Diagnostics.h"

#include <iomanip>
#include <sstream>
#include <string>

NumberDisplay::NumberDisplay(SDL_Surface* surface, const Point& textPosition)
    : font(0), color(), screen(surface), position(textPosition), textSurface(0), lastValue(0),
      lastTotal(0), blitFailureTold(false) {
    if (TTF_Init() == -1) {
        printError("NumberDisplay", 42, "TTF_Init: %s", SDL_GetError());
    }
    font = TTF_OpenFont("font/VeraMono.ttf", 10);
    if (font == 0) {
        printError("NumberDisplay", 47, "TTF_OpenFont: %s", SDL_GetError());
        TTF_Quit();
    }
    color.r = 0;
    color.g = 0;
    color.b = 0;
}

NumberDisplay::~NumberDisplay() {
    SDL_FreeSurface(textSurface);
    if (font != 0) {
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

void NumberDisplay::draw(uint32_t value, uint32_t total) {
    if (font == 0) {
        return; // reported once at start; the game goes on without the line
    }
    if (value != lastValue || total != lastTotal) {
        SDL_FreeSurface(textSurface);
        textSurface = 0;
        std::ostringstream text;
        text << std::setw(5) << value << " of " << total;
        textSurface = TTF_RenderText_Solid(font, text.str().c_str(), color);
        if (textSurface == 0) {
            // A font that opens but cannot render this text will not render
            // the next numbers either: one line, and from now on the game goes
            // on without the text, as without a font.
            printError("NumberDisplay", 77, "TTF_RenderText_Solid: %s", SDL_GetError());
            TTF_CloseFont(font);
            font = 0;
            return;
        }
        lastValue = value;
        lastTotal = total;
    }
    SDL_Rect target;
    target.x = static_cast<Sint16>(position.x);
    target.y = static_cast<Sint16>(position.y);
    target.w = 0;
    target.h = 0;
    if (SDL_BlitSurface(textSurface, 0, screen, &target) != 0 && !blitFailureTold) {
        // Told once: the same failure in every frame would flood the stream.
        printError("NumberDisplay", 89, "Blitting textSurface to screen failed: %s",
                   SDL_GetError());
        blitFailureTold = true;
    }
}
