// The top bar's texts, in black VeraMono 10 pt: the population line "<live
// cells> of <cells>" (the first number right-aligned in five characters;
// each number in full up to 99 999, then in whole thousands up to 9 999 999,
// "300K", then in whole millions, "16M", so that the line keeps to its field
// in any world), the generation number in its field (layout::generation*), the
// running mark and rate beside it (layout::status*), and a message in a box
// over the bar's right part (layout::message*), which hides the generation
// while it is shown. The numbers' glyphs (the digits, the space, "of", the
// "M" of the millions and the "/s" of the rate) are rendered once, when the
// font opens; a number that changes is composed from them into its kept
// picture, pixel for pixel as SDL_ttf renders the whole text, without a call
// into SDL_ttf. A message is rendered again only when it changes. Every frame
// blits the kept pictures.
#ifndef LIFE_NUMBER_DISPLAY_H
#define LIFE_NUMBER_DISPLAY_H

#include "game/Layout.h"
#include "world/Point.h"

#include <stdint.h>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

class NumberDisplay {
public:
    // Starts SDL_ttf, opens font/VeraMono.ttf (relative to the working
    // folder) and renders the numbers' glyphs. Failures are reported (one
    // line) and the game goes on; without a font, or with one whose glyphs
    // fail to render, the texts are simply not shown. `position` is the
    // population line's top-left corner.
    NumberDisplay(SDL_Surface* screen, const Point& position);
    // Frees the pictures, closes the font and shuts SDL_ttf down.
    ~NumberDisplay();

    // Shows "value of total" with its top-left corner at the position.
    // Composes the picture again only when a number changed; allocates
    // nothing. A failing blit is reported the first time only (for all the
    // texts together).
    void draw(uint32_t value, uint32_t total);
    // Shows the generation number at layout::generationLeft and
    // generationTop: in full up to 9 999 999, which fills the field, and in
    // whole millions beyond ("12M"). Composed and blitted as draw's text.
    // Forgets the last message's picture.
    void drawGeneration(uint32_t generation);
    // Shows that the world runs, after drawGeneration: the running mark in
    // the texts' black at the generation field's end while the generation's
    // text leaves room for it and `showRate` is false; otherwise the status
    // box (the message box's outline and white, from layout::statusLeft) over
    // the keys with the mark, and when `showRate`, "<perSecond>/s" after it.
    // Composed and blitted as draw's text; allocates nothing. Nothing without
    // a font.
    void drawRunning(bool showRate, uint32_t perSecond);
    // Shows `text` in the message box: white inside the bar's outline colour,
    // the text in black, or in red for a failure, at the generation's top and
    // a few pixels in from the box's left. Text wider than the box is cut at
    // its edge. Rendered with SDL_ttf when the text, its colour or the box
    // changes: a font that fails to render is reported once and closed, and
    // no text is shown from then on. A box from x `left` (below
    // layout::messageLeft) reaches further left over the population line.
    void drawMessage(const std::string& text, bool failure, int left = layout::messageLeft);
    // The graph page's numbers (GraphPlot.h): label `label` (0..labelCount-1,
    // each kept composed as the numbers above are) shows `value` in full with
    // its top-left corner at (x, y), or when `alignRight` its right end at x.
    // Nothing without a font.
    enum { labelCount = 4 };
    void drawLabel(int label, uint32_t value, int x, int y, bool alignRight);
    // `text` rendered in the texts' black, transparent around its glyphs,
    // for the caller to keep, blit and free (the slot pages' texts, made
    // once per selection): null without a font, or when the font fails
    // (told as a message's failure is, and closed).
    SDL_Surface* renderText(const std::string& text);

private:
    // The glyphs the numbers use, by index: the digits 0 to 9, then these.
    enum { SPACE = 10, LETTER_O, LETTER_F, LETTER_M, SLASH, LETTER_S, LETTER_K, GLYPH_COUNT };
    // The longest texts, in glyphs: "9999K of 9999K", "9999999" and
    // "4294967295/s".
    enum { LONGEST_POPULATION = 14, LONGEST_GENERATION = 7, LONGEST_RATE = 12, LONGEST_LABEL = 10 };
    // A glyph rendered once: SDL_ttf's picture of it alone, and its metrics
    // (pixels from the pen) that SDL_ttf measures and places a text by.
    struct Glyph {
        SDL_Surface* picture; // owned; null when the font is closed
        int left;             // where the picture's first column is: min(0, minx)
        int minx;             // the glyph's first column
        int right;            // where its box ends: max(advance, maxx)
        int advance;
    };

    // Writes `number`'s decimal digits as glyph indices into `to`, after the
    // spaces that right-align them in `width` glyphs when they are fewer;
    // returns how many it wrote (at most max(width, 10)).
    static int writeNumber(uint32_t number, int width, unsigned char* to);
    // The same for a count of cells, in full up to 99 999, else in whole
    // thousands ("K") up to 9 999 999, else in whole millions ("M"): at most
    // max(width, 5) glyphs.
    static int writeCount(uint32_t number, int width, unsigned char* to);
    // Renders every printable character once (SDL_ttf keeps them), the
    // numbers' glyphs and the numbers' pictures in their format; false,
    // after one line and with the font closed, on a failure.
    bool prepareGlyphs();
    // Composes the `count` glyphs (indices, 1 <= count, fitting `picture`)
    // into `picture`'s first `width` columns, as TTF_RenderText_Solid would
    // render their text into a surface `width` wide.
    void compose(const unsigned char* glyphIndices, int count, SDL_Surface* picture,
                 int& width) const;
    // Renders `text` in `colour` into `surface` (replacing what it held);
    // false, after the one line the font's failure gets, when the font is
    // gone or fails.
    bool render(const std::string& text, const SDL_Color& colour, SDL_Surface*& surface);
    // Reports the font's failure in `call` (one line at `line`) and closes it.
    void fontFailed(unsigned line, const char* call);
    // Frees the glyphs and the numbers' pictures, closes the font and shuts
    // SDL_ttf down; the texts are left out from then on.
    void closeFont();
    // Blits the first `width` columns of `picture` (all of it when `width`
    // is 0) with its top-left corner at (x, y), reporting the first failure
    // of all.
    void blit(SDL_Surface* picture, int width, int x, int y);
    // The message box with `text` in it, in the screen's format; null when it
    // cannot be made.
    SDL_Surface* messageBox(SDL_Surface* text, int left) const;
    // The running mark with its left column at x `left`.
    void drawMark(int left);

    TTF_Font* font; // owned; null when it could not be opened or failed to render
    SDL_Color color;
    SDL_Surface* screen; // borrowed
    Point position;
    Glyph glyphs[GLYPH_COUNT];
    // The numbers' pictures, wide enough for their longest texts, in the
    // glyphs' format (8 bits, their palette and colour key); owned, null
    // while the font is closed. A width of 0: nothing composed yet.
    SDL_Surface* textSurface;
    int textWidth;
    uint32_t lastValue;
    uint32_t lastTotal;
    SDL_Surface* generationSurface;
    int generationWidth;
    uint32_t lastGeneration;
    SDL_Surface* rateSurface;
    int rateWidth;
    uint32_t lastRate;
    SDL_Surface* labelSurfaces[labelCount];
    int labelWidths[labelCount];
    uint32_t labelValues[labelCount];
    SDL_Surface* messageSurface; // owned: the box with its text; null when none is shown
    std::string lastMessage;
    bool lastFailure;
    int lastLeft;
    bool blitFailureTold; // a failed blit has been reported

    NumberDisplay(const NumberDisplay&);
    NumberDisplay& operator=(const NumberDisplay&);
};

#endif
