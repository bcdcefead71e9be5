// Draws the game's pictures with SDL and SDL_ttf and saves them as 24-bit BMP
// files: the top bar, the rules, the four menu pages, the two bar strips and
// the menu arrow. On request it also writes the game's 32 x 32 icon, as a PNG
// (the handheld's launcher, the desktop's menus) or a BMP (the desktop's
// window), enlarged a whole number of times if asked.
//
//   make-pictures --controls desktop|handheld --font-dir DIR --out DIR
//                 [--icon FILE.png|FILE.bmp [--icon-scale N]]
//   make-pictures --icon FILE.png|FILE.bmp [--icon-scale N]
//
// The game places these pictures at fixed spots (its screen layout, Layout.h),
// so sizes and positions here are what the menu's drawing code lines up with. Pure
// blue is the transparent colour of the bar strips and the arrow, and appears
// nowhere else in them.
#include "PictureControls.h"
#include "Png.h"
#include "game/Layout.h"
#include "game/MenuPages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace {

// ---------------------------------------------------------------------------
// Where the game puts things: its screen layout, in screen pixels.

using layout::arrowSize;
using layout::barLeft; // both bar strips, from the page's left edge
using layout::barStep; // the speed and step bars' width per step
using layout::pageTop; // pages hang at y = pageTop against the right edge
using layout::pageWidth;
using layout::populationLeft; // the population text: VeraMono 10 pt, 14 characters
using layout::rulesTop;       // the rules picture is blitted at (0, rulesTop)
using layout::screenWidth;
using layout::sizeSteps;
using layout::speedSteps;
using layout::textLeft;     // entry text, from the page's left edge: right of the arrow, at 7..18
using layout::topBarHeight; // the top bar, blitted at (0, 0)

// ---------------------------------------------------------------------------
// The pictures' own geometry.

const int stripHeight = 12;
const int blockTop = 3, blockSize = 5; // the filled square of each bar step
const int rulesHeight = 225;

// A page's line k (1, 2, ...): the row, in page coordinates, its text is centred on.
int lineCentre(int k) {
    return layout::arrowTop + layout::lineHeight * k + arrowSize / 2;
}

// ---------------------------------------------------------------------------
// Colours: a light theme to match the white world view with its light grey
// grid, black cells and red cursor.

struct Color {
    Uint8 r, g, b;
};

const Color transparent = {0, 0, 255}; // keyed out of the strips and the arrow
const Color white = {255, 255, 255};
const Color paper = {246, 246, 242};    // panels and pages
const Color band = {232, 232, 226};     // title bands
const Color rule = {196, 196, 190};     // separator lines
const Color border = {120, 120, 116};   // panel outlines
const Color ink = {28, 28, 28};         // text
const Color softInk = {100, 100, 96};   // secondary text
const Color cellInk = {24, 24, 24};     // live cells, bar steps
const Color gridLine = {204, 204, 204}; // as in the world view
const Color accent = {204, 34, 34};     // the cursor's red
const Color barGlow = {252, 252, 250};  // top of the bar's gradient
const Color barShade = {226, 226, 220}; // bottom of the bar's gradient
const Color capEdge = {150, 150, 146};  // outlines of key caps

Color mix(Color a, Color b, double t) {
    auto channel = [t](Uint8 x, Uint8 y) { return Uint8(std::lround(x + (y - x) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// ---------------------------------------------------------------------------
// A picture being drawn: 32 bits per pixel without alpha, so blended text
// blits onto it with its edges smoothed; SDL_SaveBMP writes it as 24-bit.

class Canvas {
public:
    Canvas(int width, int height, Color background)
        : surface(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00,
                                       0x000000FF, 0)) {
        if (surface) {
            fill(0, 0, width, height, background);
        }
    }
    ~Canvas() { SDL_FreeSurface(surface); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return surface != nullptr; }
    int width() const { return surface->w; }
    int height() const { return surface->h; }

    void fill(int x, int y, int w, int h, Color c) {
        SDL_Rect rect = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
        SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, c.r, c.g, c.b));
    }
    // A one-pixel outline just inside the rectangle.
    void outline(int x, int y, int w, int h, Color c) {
        fill(x, y, w, 1, c);
        fill(x, y + h - 1, w, 1, c);
        fill(x, y, 1, h, c);
        fill(x + w - 1, y, 1, h, c);
    }
    void put(int x, int y, Color c) { fill(x, y, 1, 1, c); }

    // Draws `text` with its top-left corner at (x, y); returns its width.
    int text(TTF_Font* font, const std::string& line, int x, int y, Color c) {
        SDL_Color color = {c.r, c.g, c.b, 0};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), color);
        if (!rendered) {
            std::fprintf(stderr, "make-pictures: cannot render '%s': %s\n", line.c_str(),
                         TTF_GetError());
            failed = true;
            return 0;
        }
        SDL_Rect to = {Sint16(x), Sint16(y), 0, 0};
        SDL_BlitSurface(rendered, nullptr, surface, &to);
        const int width = rendered->w;
        // Text that runs into the picture's outline would be cut off.
        if (x + width > surface->w - 1) {
            std::fprintf(stderr, "make-pictures: '%s' runs past the picture's right edge\n",
                         line.c_str());
            failed = true;
        }
        SDL_FreeSurface(rendered);
        return width;
    }

    bool save(const std::string& path) const {
        if (failed || SDL_SaveBMP(surface, path.c_str()) != 0) {
            std::fprintf(stderr, "make-pictures: cannot write %s: %s\n", path.c_str(),
                         failed ? "a text could not be drawn" : SDL_GetError());
            return false;
        }
        return true;
    }

    // Pixels as R, G, B bytes, top row first.
    std::vector<unsigned char> rgb() const {
        std::vector<unsigned char> bytes;
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            const Uint32* row = reinterpret_cast<const Uint32*>(
                static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(row[x], surface->format, &r, &g, &b);
                bytes.insert(bytes.end(), {r, g, b});
            }
        }
        SDL_UnlockSurface(surface);
        return bytes;
    }

private:
    SDL_Surface* surface;
    bool failed = false;
};

// Fills the shape whose inside test is `inside(x, y)` (in canvas pixel units,
// pixel (i, j) covering [i, i+1) x [j, j+1)) within the w x h rectangle at
// (left, top) with `c`, smoothing its edges against `ground` by sampling each
// pixel 4 x 4 times. Pixels it does not touch keep their colour.
template <typename Inside>
void fillShape(Canvas& canvas, int left, int top, int w, int h, Color c, Color ground,
               Inside inside) {
    const int samples = 4;
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    hits += inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
                }
            }
            if (hits > 0) {
                canvas.put(x, y, mix(ground, c, double(hits) / (samples * samples)));
            }
        }
    }
}

// A triangle with its base on the left (x = left, from y = top to 2 * middle -
// top) and its tip at (tip, middle); turned by `quarterTurns` quarter turns
// clockwise about (cx, cy).
struct Triangle {
    double left, tip, top, middle, cx, cy;
    int quarterTurns;
    bool operator()(double x, double y) const {
        for (int i = 0; i < quarterTurns; ++i) { // undo the turns
            const double dx = x - cx, dy = y - cy;
            x = cx + dy;
            y = cy - dx;
        }
        if (x < left || x > tip) {
            return false;
        }
        const double half = (middle - top) * (tip - x) / (tip - left);
        return y >= middle - half && y <= middle + half;
    }
};

// ---------------------------------------------------------------------------
// Fonts from the Bitstream Vera family.

struct Fonts {
    TTF_Font* regular9 = nullptr;
    TTF_Font* bold9 = nullptr;
    TTF_Font* regular10 = nullptr;
    TTF_Font* bold11 = nullptr;
    TTF_Font* mono10 = nullptr; // the game's own, for its texts in the top bar

    bool open(const std::string& dir) {
        regular9 = openOne(dir, "Vera.ttf", 9);
        bold9 = openOne(dir, "VeraBd.ttf", 9);
        regular10 = openOne(dir, "Vera.ttf", 10);
        bold11 = openOne(dir, "VeraBd.ttf", 11);
        mono10 = openOne(dir, "VeraMono.ttf", 10);
        return regular9 && bold9 && regular10 && bold11 && mono10;
    }
    ~Fonts() {
        for (TTF_Font* font : {regular9, bold9, regular10, bold11, mono10}) {
            if (font) {
                TTF_CloseFont(font);
            }
        }
    }

private:
    static TTF_Font* openOne(const std::string& dir, const char* file, int points) {
        const std::string path = dir + "/" + file;
        TTF_Font* font = TTF_OpenFont(path.c_str(), points);
        if (!font) {
            std::fprintf(stderr, "make-pictures: cannot open %s: %s\n", path.c_str(),
                         TTF_GetError());
        }
        return font;
    }
};

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

// The top of a line of text whose capital letters are centred on row `centre`.
int topForCentre(TTF_Font* font, int centre) {
    int minX, maxX, minY, capHeight, advance;
    TTF_GlyphMetrics(font, 'H', &minX, &maxX, &minY, &capHeight, &advance);
    const int baseline = centre + (capHeight + 1) / 2;
    return baseline - TTF_FontAscent(font);
}

// ---------------------------------------------------------------------------
// Keys as the pictures show them: each in a small white cap. The names "up",
// "down", "left" and "right" are drawn as triangles, "plus" and "minus" as
// their signs; "+" and "," between keys are written plainly.

const int capHeight = 12;

bool isSeparator(const std::string& key) {
    return key == "+" || key == ",";
}

int quarterTurnsOf(const std::string& key) {
    if (key == "right") {
        return 0;
    }
    if (key == "down") {
        return 1;
    }
    if (key == "left") {
        return 2;
    }
    if (key == "up") {
        return 3;
    }
    return -1;
}

// What a key's cap shows.
std::string capLabel(const std::string& key) {
    const std::string minus = "\xE2\x88\x92"; // the minus sign, wider than a hyphen
    if (key == "plus") {
        return "+";
    }
    if (key == "minus") {
        return minus;
    }
    if (key == "VOL-") {
        return "VOL" + minus;
    }
    // The separators' own characters, as keys.
    if (key == "period") {
        return ".";
    }
    if (key == "comma") {
        return ",";
    }
    return key;
}

int keyWidth(const Fonts& fonts, const std::string& key) {
    if (isSeparator(key)) {
        return textWidth(fonts.regular9, key) + 2;
    }
    if (quarterTurnsOf(key) >= 0) {
        return capHeight + 1;
    }
    return std::max(capHeight, textWidth(fonts.bold9, capLabel(key)) + 6) + 1;
}

int keysWidth(const Fonts& fonts, const std::vector<std::string>& keys) {
    int width = 0;
    for (const std::string& key : keys) {
        width += keyWidth(fonts, key);
    }
    return width;
}

// Draws the keys from x on, centred on row `centre`; returns the x after them.
int drawKeys(Canvas& canvas, const Fonts& fonts, const std::vector<std::string>& keys, int x,
             int centre) {
    for (const std::string& key : keys) {
        const int width = keyWidth(fonts, key);
        if (isSeparator(key)) {
            canvas.text(fonts.regular9, key, x + 1, topForCentre(fonts.regular9, centre), softInk);
            x += width;
            continue;
        }
        const int top = centre - capHeight / 2, capWidth = width - 1;
        canvas.fill(x, top, capWidth, capHeight, white);
        canvas.outline(x, top, capWidth, capHeight, capEdge);
        const int turns = quarterTurnsOf(key);
        if (turns >= 0) {
            const double cx = x + capWidth / 2.0, cy = top + capHeight / 2.0 - 0.5;
            fillShape(canvas, x + 1, top + 1, capWidth - 2, capHeight - 2, ink, white,
                      Triangle{cx - 2.5, cx + 3.0, cy - 3.5, cy, cx, cy, turns});
        } else {
            // Names with descenders sit a pixel higher to leave them room.
            const int lift = key.find_first_of("gjpqy") == std::string::npos ? 0 : 1;
            const int textW = textWidth(fonts.bold9, capLabel(key));
            canvas.text(fonts.bold9, capLabel(key), x + (capWidth - textW + 1) / 2,
                        topForCentre(fonts.bold9, centre - lift), ink);
        }
        x += width;
    }
    return x;
}

// ---------------------------------------------------------------------------
// The pictures.

// A glider of square cells with its top-left corner at (x, y).
void drawGlider(Canvas& canvas, int x, int y, int cell, int gap, Color c) {
    static const char* const rows[3] = {".x.", "..x", "xxx"};
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col) {
            if (rows[r][col] == 'x') {
                canvas.fill(x + col * (cell + gap), y + r * (cell + gap), cell, cell, c);
            }
        }
    }
}

// The top bar: the game's name on the left, white fields for the population
// text and the generation number (labelled "gen"), and the keys of the menu
// and the rules on the right. Pages and the rules cover its rows from 15 on,
// so everything sits above that. The game draws its messages over the
// generation's field and the keys.
bool drawMenuBackground(const Fonts& fonts, const Controls& controls, bool desktop,
                        const std::string& path) {
    Canvas bar(screenWidth, topBarHeight, paper);
    for (int y = 0; y < topBarHeight - 1; ++y) {
        bar.fill(0, y, screenWidth, 1, mix(barGlow, barShade, double(y) / (topBarHeight - 2)));
    }
    bar.fill(0, topBarHeight - 1, screenWidth, 1, border);

    const int centre = 8;
    drawGlider(bar, 6, centre - 5, 3, 1, cellInk);
    const int titleEnd =
        22 + bar.text(fonts.bold11, "Life", 22, topForCentre(fonts.bold11, centre), ink);

    // The population text, 84 x 13 px at (populationLeft, 3) for "75000 of
    // 75000", and the generation's field, as wide as the message box's.
    const int fieldTop = layout::messageTop, fieldHeight = layout::messageBottom - fieldTop;
    const int populationFieldLeft = populationLeft - 5, populationFieldRight = populationLeft + 90;
    for (const auto& field :
         {std::make_pair(populationFieldLeft, populationFieldRight),
          std::make_pair(layout::generationFieldLeft, layout::generationFieldRight)}) {
        bar.fill(field.first, fieldTop, field.second - field.first, fieldHeight, white);
        bar.outline(field.first, fieldTop, field.second - field.first, fieldHeight, rule);
    }
    // The label's baseline is the number's, which the game renders in the
    // mono font at layout::generationTop.
    const int baseline = layout::generationTop + TTF_FontAscent(fonts.mono10);
    const int labelLeft = layout::generationFieldLeft + 4;
    const int labelEnd = labelLeft + bar.text(fonts.regular9, "gen", labelLeft,
                                              baseline - TTF_FontAscent(fonts.regular9), softInk);

    const std::string menu = " menu", rules = " rules";
    const int gap = 5;
    const int width = keysWidth(fonts, {controls.menuKey}) + textWidth(fonts.regular9, menu) + gap +
                      keysWidth(fonts, {controls.rulesKey}) + textWidth(fonts.regular9, rules);
    int x = screenWidth - 6 - width;
    const int keysLeft = x;
    const int textTop = topForCentre(fonts.regular9, centre);
    x = drawKeys(bar, fonts, {controls.menuKey}, x, centre);
    x += bar.text(fonts.regular9, menu, x, textTop, softInk);
    const int menuEnd = x;
    x += gap;
    const int rulesStart = x;
    x = drawKeys(bar, fonts, {controls.rulesKey}, x, centre);
    const int rulesEnd = x + bar.text(fonts.regular9, rules, x, textTop, softInk);
    // On the desktop the keys are the pointer's buttons (layout::*Button*).
    if (desktop && (keysLeft < layout::menuButtonLeft || menuEnd > layout::rulesButtonLeft ||
                    rulesStart < layout::rulesButtonLeft || rulesEnd > layout::rulesButtonRight)) {
        std::fprintf(stderr, "make-pictures: the top bar's keys leave their buttons\n");
        return false;
    }

    // Everything in its own place: the name, the fields, the label before
    // the number, and the keys after the generation's field.
    if (titleEnd >= populationFieldLeft || labelEnd + 2 > layout::generationLeft ||
        keysLeft < layout::generationFieldRight + 2 || layout::messageRight > screenWidth) {
        std::fprintf(stderr, "make-pictures: the top bar's parts overlap\n");
        return false;
    }
    return bar.save(path);
}

// A panel: paper with an outline, and a title band of `bandHeight` rows.
void drawPanel(Canvas& canvas, int bandHeight) {
    canvas.fill(0, 0, canvas.width(), canvas.height(), paper);
    canvas.fill(0, 0, canvas.width(), bandHeight, band);
    canvas.fill(0, bandHeight, canvas.width(), 1, rule);
    canvas.outline(0, 0, canvas.width(), canvas.height(), border);
}

// A table of keys and what they do; returns the row below the last one.
int drawControlTable(Canvas& canvas, const Fonts& fonts, const std::vector<Control>& rows, int left,
                     int firstCentre, int rowHeight) {
    int keyColumn = 0;
    for (const Control& row : rows) {
        keyColumn = std::max(keyColumn, keysWidth(fonts, row.keys));
    }
    keyColumn += 5;
    int centre = firstCentre;
    for (const Control& row : rows) {
        drawKeys(canvas, fonts, row.keys, left, centre);
        canvas.text(fonts.regular9, row.action, left + keyColumn,
                    topForCentre(fonts.regular9, centre), row.keys.empty() ? softInk : ink);
        centre += rowHeight;
    }
    return centre - rowHeight / 2;
}

// The rules pictures' panel with its title band, whose height it returns.
int drawRulesPanel(Canvas& rules, const Fonts& fonts, const std::string& title) {
    const int bandHeight = 24;
    drawPanel(rules, bandHeight);
    // The top rows lie over the bar's bottom edge; the title is centred below it.
    rules.text(fonts.bold11, title, 10,
               topForCentre(fonts.bold11, (topBarHeight - rulesTop + bandHeight) / 2), ink);
    return bandHeight;
}

// Whether the rows, ending at row `end`, stand clear of the panel's bottom
// edge; says so when they do not.
bool fitsInRules(const Canvas& rules, int end) {
    if (end > rules.height() - 2) {
        std::fprintf(stderr, "make-pictures: the rules reach below their picture (row %d of %d)\n",
                     end, rules.height());
        return false;
    }
    return true;
}

// The rules: Conway's rule, then the controls of this build.
bool drawRules(const Fonts& fonts, const Controls& controls, const std::string& path) {
    Canvas rules(screenWidth, rulesHeight, paper);
    const int bandHeight = drawRulesPanel(rules, fonts, "Conway's Game of Life");

    const int row = 13;
    int centre = bandHeight + 10;
    const char* const ruleLines[] = {
        "A dead cell with exactly 3 live neighbours is born, a live cell",
        "with 2 or 3 survives, every other cell dies. Nothing wraps.",
    };
    for (const char* line : ruleLines) {
        rules.text(fonts.regular9, line, 10, topForCentre(fonts.regular9, centre), ink);
        centre += row;
    }
    const int separator = centre - row / 2 + 3;
    rules.fill(10, separator, screenWidth - 20, 1, rule);

    const int left = 10, right = controls.menuColumn;
    centre = separator + 10;
    rules.text(fonts.bold9, "Playing", left, topForCentre(fonts.bold9, centre), accent);
    rules.text(fonts.bold9, "In the menu", right, topForCentre(fonts.bold9, centre), accent);
    centre += row + 2;
    const int playEnd = drawControlTable(rules, fonts, controls.play, left, centre, row);
    const int menuEnd = drawControlTable(rules, fonts, controls.menu, right, centre, row);
    const int titleCentre = menuEnd + row / 2 + 2;
    rules.text(fonts.bold9, controls.moreTitle, right, topForCentre(fonts.bold9, titleCentre),
               accent);
    int end = drawControlTable(rules, fonts, controls.more, right, titleCentre + row + 2, row);
    for (const std::string& note : controls.notes) {
        end += row;
        rules.text(fonts.regular9, note, right, topForCentre(fonts.regular9, end - row / 2),
                   softInk);
    }
    // Every row must stand clear of the panel's bottom edge, and the play
    // column's of the menu's.
    return fitsInRules(rules, std::max(playEnd, end)) && rules.save(path);
}

// The second rules picture: making a selection, what acts on one, and
// notes on pasting.
bool drawSelectingRules(const Fonts& fonts, const Controls& controls, const std::string& path) {
    Canvas rules(screenWidth, rulesHeight, paper);
    const int bandHeight = drawRulesPanel(rules, fonts, "Selecting and pasting");
    // The right column starts further left than the first picture's: its
    // keys are wider.
    const int row = 13, left = 10, right = 168;
    int centre = bandHeight + 12;
    rules.text(fonts.bold9, "A selection", left, topForCentre(fonts.bold9, centre), accent);
    rules.text(fonts.bold9, "On a selection", right, topForCentre(fonts.bold9, centre), accent);
    centre += row + 3;
    const int leftEnd = drawControlTable(rules, fonts, controls.selecting, left, centre, row);
    const int rightEnd = drawControlTable(rules, fonts, controls.withSelection, right, centre, row);
    int end = std::max(leftEnd, rightEnd) + 6;
    for (const std::string& note : controls.selectingNotes) {
        end += row;
        rules.text(fonts.regular9, note, left, topForCentre(fonts.regular9, end - row / 2),
                   softInk);
    }
    return fitsInRules(rules, end) && rules.save(path);
}

// A menu page `height` pixels high: title band, then entry lines 1, 2, ...
// beside the arrow's rows.
std::unique_ptr<Canvas> drawPage(const Fonts& fonts, const std::string& title,
                                 const std::vector<std::string>& lines, int width, int height) {
    auto page = std::make_unique<Canvas>(width, height, paper);
    const int bandHeight = 32;
    drawPanel(*page, bandHeight);
    // The top five rows lie over the bar; centre the title below it.
    page->text(fonts.bold11, title, textLeft,
               topForCentre(fonts.bold11, (topBarHeight - pageTop + bandHeight) / 2), ink);
    for (size_t i = 0; i < lines.size(); ++i) {
        TTF_Font* font = fonts.regular10;
        page->text(font, lines[i], textLeft, topForCentre(font, lineCentre(int(i) + 1)), ink);
    }
    return page;
}

// A bar track: a row of empty grid cells under the bar strip, which fills
// them step by step.
void drawTrack(Canvas& page, int top, int steps, int step) {
    const int left = barLeft - 2;
    const int block = blockSize - (barStep - step);
    const int blockDown = blockTop + (blockSize - block) / 2;
    page.fill(left, top, steps * step + 2, stripHeight, gridLine);
    for (int i = 0; i < steps; ++i) {
        page.fill(barLeft + i * step, top + blockDown, block, block, white);
    }
}

// Sets the line after `line` apart from it.
void separateAfter(Canvas& page, int line, int width) {
    const int between = (lineCentre(line) + lineCentre(line + 1)) / 2;
    page.fill(textLeft - 2, between, width - 2 * textLeft + 4, 1, rule);
}

// The menu's pages, from the game's tables: each page's picture holds every
// line of its table (the game shows those that fit), a track under each
// line's bar, the way back to the options page set apart from the lines
// above it, and a page that the game fills with a list set apart from it.
// The graph page's own parts: the plot's box, white inside a rule-coloured
// outline, and on the desktop the key that saves the page, right of its own
// line.
bool drawGraphParts(Canvas& page, const Fonts& fonts, bool desktop) {
    page.fill(layout::graphLeft - 1, layout::graphTop - 1, layout::graphWidth + 2,
              layout::graphHeight + 2, rule);
    page.fill(layout::graphLeft, layout::graphTop, layout::graphWidth, layout::graphHeight, white);
    if (!desktop) {
        return true;
    }
    const std::string hint = "Save: Ctrl+S";
    int width = 0;
    int line = 0;
    int height = 0;
    TTF_SizeUTF8(fonts.regular9, hint.c_str(), &width, &height);
    TTF_SizeUTF8(fonts.regular10, menu::graphLines[0].label, &line, &height);
    const int right = layout::graphLeft + layout::graphWidth;
    if (right - width < textLeft + line + 8) {
        std::fprintf(stderr, "make-pictures: the graph page's hint meets its line\n");
        return false;
    }
    page.text(fonts.regular9, hint, right - width, topForCentre(fonts.regular9, lineCentre(1)),
              softInk);
    return true;
}

// On a page of save slots the game shows the selected slot's picture and
// texts right of the lines (layout::slot*): a label beside them must end
// before them.
bool labelsClearTheSlotPicture(const Fonts& fonts, const menu::PageTable& table) {
    bool slots = false;
    for (int i = 0; i < table.lineCount; ++i) {
        const menu::Action action = table.lines[i].action;
        slots = slots || action == menu::LOAD_SLOT || action == menu::SAVE_SLOT ||
                action == menu::LOAD_LAST;
    }
    if (!slots) {
        return true;
    }
    const int frameTop = layout::slotPictureTop - 1;
    const int frameBottom = layout::slotPictureTop + layout::slotPictureHeight + 1;
    const int textsBottom = layout::slotTextTop + 3 * layout::slotTextRow;
    for (int line = 1; line <= table.lineCount; ++line) {
        int width = 0;
        int height = 0;
        TTF_SizeUTF8(fonts.regular10, table.lines[line - 1].label, &width, &height);
        const int top = lineCentre(line) - height / 2;
        const int bottom = top + height;
        const int end = textLeft + width;
        const bool besideFrame = bottom > frameTop && top < frameBottom;
        const bool besideTexts = bottom > layout::slotTextTop && top < textsBottom;
        if ((besideFrame && end + 2 > layout::slotPictureLeft - 1) ||
            (besideTexts && end + 2 > layout::slotTextLeft)) {
            std::fprintf(stderr, "make-pictures: '%s' on the %s page meets the slot's picture\n",
                         table.lines[line - 1].label, table.title);
            return false;
        }
    }
    return true;
}

bool drawPages(const Fonts& fonts, const std::string& out, bool desktop) {
    bool ok = true;
    for (int index = 0; index < menu::PAGE_COUNT; ++index) {
        const menu::PageTable& table = menu::pages[index];
        const int width = menu::pageWidthOf(static_cast<menu::Page>(index));
        ok = labelsClearTheSlotPicture(fonts, table) && ok;
        std::vector<std::string> labels;
        for (int i = 0; i < table.lineCount; ++i) {
            labels.push_back(table.lines[i].label);
        }
        const int lines = std::max(table.lineCount, menu::shownLines(table));
        auto page = drawPage(fonts, table.title, labels, width, layout::pageHeight(lines));
        for (int line = 1; line <= table.lineCount; ++line) {
            const menu::Line& entry = table.lines[line - 1];
            if (entry.action == menu::SPEED_BAR) {
                drawTrack(*page, layout::barTop(line), speedSteps, barStep);
            } else if (entry.action == menu::SIZE_BAR) {
                drawTrack(*page, layout::barTop(line), sizeSteps, layout::sizeBarStep);
            } else if (entry.action == menu::STEP_BAR) {
                drawTrack(*page, layout::barTop(line), layout::stepSteps, barStep);
            }
            if (entry.action == menu::OPEN_PAGE && entry.value == menu::OPTIONS_PAGE && line > 1) {
                separateAfter(*page, line - 1, width);
            }
        }
        if (table.listFollows) {
            separateAfter(*page, table.lineCount, width);
        }
        if (table.lines == menu::graphLines) {
            ok = drawGraphParts(*page, fonts, desktop) && ok;
        }
        ok = page->save(out + "/" + table.picture) && ok;
    }
    return ok;
}

// A bar strip: one filled square per step of `step` pixels, blue (transparent) around them, so
// each step shows as a live cell on the page's track.
// Steps narrower or wider than barStep have squares smaller or larger by as
// much, centred.
bool drawStrip(int steps, int step, const std::string& path) {
    Canvas strip(steps * step, stripHeight, transparent);
    const int block = blockSize - (barStep - step);
    const int blockDown = blockTop + (blockSize - block) / 2;
    for (int i = 0; i < steps; ++i) {
        strip.fill(i * step, blockDown, block, block, cellInk);
    }
    return strip.save(path);
}

// The arrow: a red triangle pointing at the selected line, its edges smoothed
// against the page it is drawn on.
bool drawArrow(const std::string& path) {
    Canvas arrow(arrowSize, arrowSize, transparent);
    const double left = 2.0, tip = 11.0, top = 1.0, middle = 6.0;
    fillShape(arrow, 0, 0, arrowSize, arrowSize, accent, paper,
              Triangle{left, tip, top, middle, 0, 0, 0});
    return arrow.save(path);
}

// `rgb` (R, G, B bytes of a size x size picture) `scale` times enlarged, each
// pixel a square block.
std::vector<unsigned char> enlarged(const std::vector<unsigned char>& rgb, int size, int scale) {
    std::vector<unsigned char> bytes;
    for (int y = 0; y < size * scale; ++y) {
        for (int x = 0; x < size * scale; ++x) {
            const size_t from = (size_t(y / scale) * size + x / scale) * 3;
            bytes.insert(bytes.end(), rgb.begin() + from, rgb.begin() + from + 3);
        }
    }
    return bytes;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Writes R, G, B bytes as a 24-bit BMP.
bool writeBmp(const std::string& path, int size, std::vector<unsigned char> rgb) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(rgb.data(), size, size, 24, size * 3, 0x0000FF,
                                                    0x00FF00, 0xFF0000, 0);
    const bool ok = surface != nullptr && SDL_SaveBMP(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// The game's icon: a glider on a patch of the world's grid, with the red
// cursor beside it; a PNG or, for a path ending in .bmp, a BMP.
bool drawIcon(const std::string& path, int scale) {
    const int size = 32, pitch = 7, firstLine = 5;
    Canvas icon(size, size, white);
    for (int p = firstLine - pitch; p < size; p += pitch) {
        if (p >= 0) {
            icon.fill(p, 0, 1, size, gridLine);
            icon.fill(0, p, size, 1, gridLine);
        }
    }
    drawGlider(icon, firstLine + 1, firstLine + 1, pitch - 1, 1, cellInk);
    // The cursor frame covers the grid lines around the cell right of the
    // glider's top cell.
    const int cx = firstLine + 2 * pitch, cy = firstLine;
    for (int ring = 0; ring < 2; ++ring) {
        icon.outline(cx - ring, cy - ring, pitch + 1 + 2 * ring, pitch + 1 + 2 * ring, accent);
    }
    icon.outline(0, 0, size, size, border);
    if (!icon.ok()) {
        return false;
    }
    const std::vector<unsigned char> rgb = enlarged(icon.rgb(), size, scale);
    const bool ok = endsWith(path, ".bmp") ? writeBmp(path, size * scale, rgb)
                                           : png::write(path, size * scale, size * scale, rgb);
    if (!ok) {
        std::fprintf(stderr, "make-pictures: cannot write %s\n", path.c_str());
    }
    return ok;
}

int usage() {
    std::fprintf(stderr, "usage: make-pictures --controls desktop|handheld --font-dir DIR "
                         "--out DIR [--icon FILE [--icon-scale N]]\n"
                         "       make-pictures --icon FILE.png|FILE.bmp [--icon-scale N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string controlsName, fontDir, out, icon;
    int iconScale = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 == argc) {
            return usage();
        }
        const std::string value = argv[++i];
        if (option == "--controls") {
            controlsName = value;
        } else if (option == "--font-dir") {
            fontDir = value;
        } else if (option == "--out") {
            out = value;
        } else if (option == "--icon") {
            icon = value;
        } else if (option == "--icon-scale") {
            iconScale = std::atoi(value.c_str());
            if (iconScale < 1 || iconScale > 8) {
                return usage();
            }
        } else {
            return usage();
        }
    }
    const bool pictures = !out.empty();
    if (!pictures && icon.empty()) {
        return usage();
    }
    if (pictures &&
        (fontDir.empty() || (controlsName != "desktop" && controlsName != "handheld"))) {
        return usage();
    }

    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "make-pictures: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    bool ok = true;
    if (pictures) {
        Fonts fonts;
        const Controls& controls = controlsName == "desktop" ? desktopControls : handheldControls;
        ok = fonts.open(fontDir);
        if (ok) {
            ok = drawMenuBackground(fonts, controls, controlsName == "desktop",
                                    out + "/MenuBackground.bmp") &&
                 ok;
            ok = drawRules(fonts, controls, out + "/Rules.bmp") && ok;
            ok = drawSelectingRules(fonts, controls, out + "/SelectingRules.bmp") && ok;
            ok = drawPages(fonts, out, controlsName == "desktop") && ok;
            ok = drawStrip(speedSteps, barStep, out + "/SpeedImage.bmp") && ok;
            ok = drawStrip(sizeSteps, layout::sizeBarStep, out + "/SizeImage.bmp") && ok;
            ok = drawArrow(out + "/Arrow.bmp") && ok;
        }
    }
    if (!icon.empty()) {
        ok = drawIcon(icon, iconScale) && ok;
    }
    TTF_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
