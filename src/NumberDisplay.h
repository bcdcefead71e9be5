// The top bar's texts, in black VeraMono 10 pt: the population line "<live
// cells> of <cells>" (the first number right-aligned in at least five
// characters), the generation number in its field (layout::generation*), and
// a message in a box over the bar's right part (layout::message*), which
// hides the generation while it is shown. Each text is rendered again only
// when it changes; every frame blits the kept pictures.
#ifndef LIFE_NUMBER_DISPLAY_H
#define LIFE_NUMBER_DISPLAY_H

#include "Point.h"

#include <stdint.h>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

class NumberDisplay {
public:
    // Starts SDL_ttf and opens font/VeraMono.ttf (relative to the working
    // folder). Failures are reported and the game goes on; without a font
    // the texts are simply not shown. `position` is the population line's
    // top-left corner.
    NumberDisplay(SDL_Surface* screen, const Point& position);
    // Closes the font and shuts SDL_ttf down.
    ~NumberDisplay();

    // Shows "value of total" with its top-left corner at the position. A font
    // that fails to render is reported once and closed: no text is shown
    // from then on. A failing blit is reported the first time only (for all
    // the texts together).
    void draw(uint32_t value, uint32_t total);
    // Shows the generation number at layout::generationLeft and
    // generationTop: in full up to 9 999 999, which fills the field, and in
    // whole millions beyond ("12M"). Forgets the last message's picture.
    void drawGeneration(uint32_t generation);
    // Shows `text` in the message box: white inside the bar's outline colour,
    // the text in black, or in red for a failure, at the generation's top and
    // a few pixels in from the box's left. Text wider than the box is cut at
    // its edge.
    void drawMessage(const std::string& text, bool failure);

private:
    // Renders `text` in `colour` into `surface` (replacing what it held);
    // false, after the one line the font's failure gets, when the font is
    // gone or fails.
    bool render(const std::string& text, const SDL_Color& colour, SDL_Surface*& surface);
    // Blits `picture` with its top-left corner at (x, y), reporting the first
    // failure of all.
    void blit(SDL_Surface* picture, int x, int y);
    // The message box with `text` in it, in the screen's format; null when it
    // cannot be made.
    SDL_Surface* messageBox(SDL_Surface* text) const;

    TTF_Font* font; // owned; null when it could not be opened or failed to render
    SDL_Color color;
    SDL_Surface* screen; // borrowed
    Point position;
    SDL_Surface* textSurface; // owned; null before the first rendering and after a failed one
    uint32_t lastValue;
    uint32_t lastTotal;
    SDL_Surface* generationSurface; // owned; null until the first generation is rendered
    uint32_t lastGeneration;
    SDL_Surface* messageSurface; // owned: the box with its text; null when none is shown
    std::string lastMessage;
    bool lastFailure;
    bool blitFailureTold; // a failed blit has been reported

    NumberDisplay(const NumberDisplay&);
    NumberDisplay& operator=(const NumberDisplay&);
};

#endif
