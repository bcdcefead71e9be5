// The Patterns page's preview of the selected pattern: its file read once
// when the selection comes to it, the pattern drawn whole into a picture of
// the preview's box (layout::previewBox*), its size and population below it,
// and for a pattern whose comments say so its period and speed ("#C Period
// 15", "#C Speed c/4" give "P15 c/4"); or, for a file that cannot be read,
// why, word-wrapped in the box. Every frame blits what was made; nothing is
// read or rendered then.
//
// It also keeps what the information page shows of the pattern: its name
// (else its file's name), its authors ("#O" lines) and every comment, or the
// reason the file could not be read.
//
// Owns its pictures and texts; borrows the screen and, for the time of a
// call, the font.
#ifndef LIFE_PATTERN_PREVIEW_H
#define LIFE_PATTERN_PREVIEW_H

#include "game/Layout.h"
#include "patterns/Pattern.h"
#include "world/Point.h"

#include <stdint.h>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

// Draws `pattern` whole into `pixels` (`height` rows of `width` bytes,
// `pitch` bytes apart; each set to 1 where live cells show, else 0), centred:
// where the pattern's size fits, each cell as a square of the most whole
// pixels that fit (at most previewMaxCell; from 4 pixels up, its last column
// and row left blank so that neighbours show apart); else each pixel a
// square block of the fewest cells that fit, set when any of them lives, as
// the zoomed-out view draws. An empty pattern draws nothing. Time: the
// pattern's population.
enum { previewMaxCell = 8 };
void drawPreviewCells(const Pattern& pattern, unsigned char* pixels, int pitch, int width,
                      int height);

// "P<period> <speed>" from a pattern's comments "Period <n>" and "Speed
// <text>" (the first of each), either left out when missing; "" with neither.
std::string periodAndSpeed(const Pattern& pattern);

class PatternPreview {
public:
    explicit PatternPreview(SDL_Surface* screen);
    // Frees what it shows.
    ~PatternPreview();

    // Reads the file at `path` as taking it does (at most
    // FloatingPattern::MAX_FILE_BYTES, no larger than `limit` cells) and makes
    // the preview, its texts in `font` (none without one); `fileName` names
    // the pattern when it has no name of its own, and the file in a message.
    // A file that cannot be read shows why instead. The pattern read is not
    // kept.
    void show(const std::string& path, const char* fileName, const Point& limit, TTF_Font* font);
    // Shows nothing, and frees what was shown.
    void clear();
    bool isShown() const { return shown; }
    // Whether the file shown could not be read.
    bool failed() const { return failure; }
    // The information page's text: the name, a line "By <author>" for each
    // author line, then each comment, on lines of their own; or why the file
    // could not be read. "" while nothing is shown.
    const std::string& information() const { return info; }
    // The cells' picture (the box's inside, in the screen's format), null
    // when nothing is shown or the file failed; for tests.
    SDL_Surface* picture() const { return cells; }

    // Draws the panel with its top-left corner at (left, top) on the screen,
    // when something is shown.
    void draw(int left, int top);

private:
    enum { MESSAGE_LINES = layout::previewBoxHeight / layout::previewTextHeight };
    void freeTexts();

    SDL_Surface* screen; // borrowed
    bool shown;
    bool failure;
    std::string info;
    SDL_Surface* cells;                           // owned, or null
    SDL_Surface* texts[layout::previewTextLines]; // owned, each or null
    SDL_Surface* messageLines[MESSAGE_LINES];     // owned, each or null

    PatternPreview(const PatternPreview&);
    PatternPreview& operator=(const PatternPreview&);
};

#endif
