#include "game/NumberDisplay.h"

#include "game/Layout.h"
#include "world/Diagnostics.h"

#include <string.h>

namespace {

// Generations up to this many are shown in full: seven digits fill the field.
const uint32_t largestInFull = 9999999;
// Counts of cells up to this many are shown in full, and in thousands up to
// largestInFull: five characters each keep "<live> of <cells>" in its field.
const uint32_t largestCountInFull = 99999;

SDL_Color colour(Uint8 r, Uint8 g, Uint8 b) {
    SDL_Color c;
    c.r = r;
    c.g = g;
    c.b = b;
    c.unused = 0;
    return c;
}

// The characters of the glyphs, by index (NumberDisplay's SPACE and on).
const char glyphCharacters[] = "0123456789 ofM/sK";

// Fills `box` of `surface` as the bar's fields are drawn: a one-pixel outline
// in their colour, white inside; returns the inside.
SDL_Rect fillBox(SDL_Surface* surface, const SDL_Rect& box) {
    SDL_Rect outline = box; // SDL_FillRect clips the rectangle it is given
    SDL_FillRect(surface, &outline, SDL_MapRGB(surface->format, 196, 196, 190));
    SDL_Rect inside;
    inside.x = static_cast<Sint16>(box.x + 1);
    inside.y = static_cast<Sint16>(box.y + 1);
    inside.w = static_cast<Uint16>(box.w - 2);
    inside.h = static_cast<Uint16>(box.h - 2);
    SDL_Rect white = inside;
    SDL_FillRect(surface, &white, SDL_MapRGB(surface->format, 255, 255, 255));
    return inside;
}

} // namespace

NumberDisplay::NumberDisplay(SDL_Surface* surface, const Point& textPosition)
    : font(0), color(colour(0, 0, 0)), screen(surface), position(textPosition), textSurface(0),
      textWidth(0), lastValue(0), lastTotal(0), generationSurface(0), generationWidth(0),
      lastGeneration(0), rateSurface(0), rateWidth(0), lastRate(0), messageSurface(0),
      lastMessage(), lastFailure(false), lastLeft(layout::messageLeft), blitFailureTold(false) {
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        glyphs[i].picture = 0;
    }
    for (int i = 0; i < labelCount; ++i) {
        labelSurfaces[i] = 0;
        labelWidths[i] = 0;
        labelValues[i] = 0;
    }
    if (TTF_Init() == -1) {
        printError("NumberDisplay", 42, "TTF_Init: %s", SDL_GetError());
    }
    font = TTF_OpenFont("font/VeraMono.ttf", 10);
    if (font == 0) {
        printError("NumberDisplay", 47, "TTF_OpenFont: %s", SDL_GetError());
        TTF_Quit();
        return;
    }
    prepareGlyphs();
}

NumberDisplay::~NumberDisplay() {
    SDL_FreeSurface(messageSurface);
    if (font != 0) {
        closeFont();
    }
}

int NumberDisplay::writeNumber(uint32_t number, int width, unsigned char* to) {
    unsigned char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<unsigned char>(number % 10);
        number /= 10;
    } while (number != 0);
    int written = 0;
    while (written < width - count) {
        to[written++] = SPACE;
    }
    while (count > 0) {
        to[written++] = digits[--count];
    }
    return written;
}

int NumberDisplay::writeCount(uint32_t number, int width, unsigned char* to) {
    unsigned char token[5];
    int count = 0;
    if (number <= largestCountInFull) {
        count = writeNumber(number, 0, token);
    } else if (number <= largestInFull) {
        count = writeNumber(number / 1000, 0, token);
        token[count++] = LETTER_K;
    } else {
        count = writeNumber(number / 1000000, 0, token);
        token[count++] = LETTER_M;
    }
    int written = 0;
    while (written < width - count) {
        to[written++] = SPACE;
    }
    memcpy(to + written, token, static_cast<size_t>(count));
    return written + count;
}

bool NumberDisplay::prepareGlyphs() {
    // Every printable character rendered once, so that SDL_ttf keeps their
    // glyphs rasterized: a message's first frame (a fate told while the world
    // runs) then copies them, where rasterizing its letters had cost more
    // than the rest of the frame on the handheld.
    std::string printable;
    for (char c = ' '; c <= '~'; ++c) {
        printable += c;
    }
    SDL_Surface* warm = 0;
    if (!render(printable, color, warm)) {
        return false;
    }
    SDL_FreeSurface(warm);
    int widest = 0;
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        Glyph& glyph = glyphs[i];
        if (!render(std::string(1, glyphCharacters[i]), color, glyph.picture)) {
            return false;
        }
        int maxx = 0;
        int miny = 0;
        int maxy = 0;
        if (TTF_GlyphMetrics(font, static_cast<Uint16>(glyphCharacters[i]), &glyph.minx, &maxx,
                             &miny, &maxy, &glyph.advance) != 0) {
            fontFailed(57, "TTF_GlyphMetrics");
            return false;
        }
        glyph.left = glyph.minx < 0 ? glyph.minx : 0;
        glyph.right = glyph.advance > maxx ? glyph.advance : maxx;
        if (glyph.picture->w > widest) {
            widest = glyph.picture->w;
        }
        if (glyph.advance > widest) {
            widest = glyph.advance;
        }
    }
    // A text measures at most a glyph's advance or picture for each of its
    // glyphs, and one more for the first glyph's shift right.
    const SDL_Surface* model = glyphs[0].picture;
    textSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, (LONGEST_POPULATION + 1) * widest, model->h,
                                       8, 0, 0, 0, 0);
    generationSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, (LONGEST_GENERATION + 1) * widest,
                                             model->h, 8, 0, 0, 0, 0);
    rateSurface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, (LONGEST_RATE + 1) * widest, model->h, 8, 0, 0, 0, 0);
    bool made = textSurface != 0 && generationSurface != 0 && rateSurface != 0;
    for (int i = 0; i < labelCount; ++i) {
        labelSurfaces[i] = SDL_CreateRGBSurface(SDL_SWSURFACE, (LONGEST_LABEL + 1) * widest,
                                                model->h, 8, 0, 0, 0, 0);
        made = made && labelSurfaces[i] != 0;
    }
    if (!made) {
        fontFailed(65, "SDL_CreateRGBSurface");
        return false;
    }
    // SDL_ttf's own palette and colour key, whatever its version sets.
    SDL_Surface* pictures[3 + labelCount] = {textSurface, generationSurface, rateSurface};
    for (int i = 0; i < labelCount; ++i) {
        pictures[3 + i] = labelSurfaces[i];
    }
    for (int i = 0; i < 3 + labelCount; ++i) {
        SDL_SetColors(pictures[i], model->format->palette->colors, 0,
                      model->format->palette->ncolors);
        SDL_SetColorKey(pictures[i], model->flags & SDL_SRCCOLORKEY, model->format->colorkey);
    }
    return true;
}

void NumberDisplay::compose(const unsigned char* glyphIndices, int count, SDL_Surface* picture,
                            int& width) const {
    // Measured as TTF_SizeText measures: from the leftmost of 0 and the
    // glyphs' first columns to the rightmost end of their boxes. VeraMono has
    // no kerning table, so the pen moves by the advances alone.
    int pen = 0;
    int least = 0;
    int most = 0;
    for (int i = 0; i < count; ++i) {
        const Glyph& glyph = glyphs[glyphIndices[i]];
        if (pen + glyph.minx < least) {
            least = pen + glyph.minx;
        }
        if (pen + glyph.right > most) {
            most = pen + glyph.right;
        }
        pen += glyph.advance;
    }
    width = most - least < picture->w ? most - least : picture->w;
    Uint8* const pixels = static_cast<Uint8*>(picture->pixels);
    for (int y = 0; y < picture->h; ++y) {
        memset(pixels + y * picture->pitch, 0, static_cast<size_t>(width));
    }
    // Placed as TTF_RenderText_Solid places them: each glyph's pixels ORed
    // in at the pen plus its first column, the whole text shifted right when
    // the first glyph starts left of its pen.
    const int firstMinx = glyphs[glyphIndices[0]].minx;
    pen = firstMinx < 0 ? -firstMinx : 0;
    for (int i = 0; i < count; ++i) {
        const Glyph& glyph = glyphs[glyphIndices[i]];
        const int x = pen + glyph.left;
        const int from = x < 0 ? -x : 0;
        const int to = x + glyph.picture->w < width ? glyph.picture->w : width - x;
        const int rows = glyph.picture->h < picture->h ? glyph.picture->h : picture->h;
        for (int y = 0; y < rows; ++y) {
            const Uint8* source =
                static_cast<const Uint8*>(glyph.picture->pixels) + y * glyph.picture->pitch;
            Uint8* target = pixels + y * picture->pitch;
            for (int column = from; column < to; ++column) {
                target[x + column] = static_cast<Uint8>(target[x + column] | source[column]);
            }
        }
        pen += glyph.advance;
    }
}

bool NumberDisplay::render(const std::string& text, const SDL_Color& textColour,
                           SDL_Surface*& surface) {
    SDL_FreeSurface(surface);
    surface = 0;
    if (font == 0) {
        return false; // reported once; the game goes on without its texts
    }
    surface = TTF_RenderText_Solid(font, text.c_str(), textColour);
    if (surface == 0) {
        // A font that opens but cannot render this text will not render
        // the next ones either: one line, and from now on the game goes
        // on without the texts, as without a font.
        fontFailed(77, "TTF_RenderText_Solid");
        return false;
    }
    return true;
}

void NumberDisplay::fontFailed(unsigned line, const char* call) {
    printError("NumberDisplay", line, "%s: %s", call, SDL_GetError());
    closeFont();
}

void NumberDisplay::closeFont() {
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        SDL_FreeSurface(glyphs[i].picture);
        glyphs[i].picture = 0;
    }
    SDL_FreeSurface(textSurface);
    textSurface = 0;
    SDL_FreeSurface(generationSurface);
    generationSurface = 0;
    SDL_FreeSurface(rateSurface);
    rateSurface = 0;
    for (int i = 0; i < labelCount; ++i) {
        SDL_FreeSurface(labelSurfaces[i]);
        labelSurfaces[i] = 0;
        labelWidths[i] = 0;
    }
    TTF_CloseFont(font);
    TTF_Quit();
    font = 0;
}

void NumberDisplay::blit(SDL_Surface* picture, int width, int x, int y) {
    SDL_Rect part;
    part.x = 0;
    part.y = 0;
    part.w = static_cast<Uint16>(width != 0 ? width : picture->w);
    part.h = static_cast<Uint16>(picture->h);
    SDL_Rect target;
    target.x = static_cast<Sint16>(x);
    target.y = static_cast<Sint16>(y);
    target.w = 0;
    target.h = 0;
    if (SDL_BlitSurface(picture, &part, screen, &target) != 0 && !blitFailureTold) {
        // Told once: the same failure in every frame would flood the stream.
        printError("NumberDisplay", 89, "Blitting textSurface to screen failed: %s",
                   SDL_GetError());
        blitFailureTold = true;
    }
}

void NumberDisplay::draw(uint32_t value, uint32_t total) {
    if (font == 0) {
        return;
    }
    if (textWidth == 0 || value != lastValue || total != lastTotal) {
        unsigned char text[LONGEST_POPULATION];
        int count = writeCount(value, 5, text);
        const unsigned char of[] = {SPACE, LETTER_O, LETTER_F, SPACE};
        memcpy(text + count, of, sizeof of);
        count += static_cast<int>(sizeof of);
        count += writeCount(total, 0, text + count);
        compose(text, count, textSurface, textWidth);
        lastValue = value;
        lastTotal = total;
    }
    blit(textSurface, textWidth, static_cast<int>(position.x), static_cast<int>(position.y));
}

void NumberDisplay::drawGeneration(uint32_t generation) {
    SDL_FreeSurface(messageSurface);
    messageSurface = 0;
    if (font == 0) {
        return;
    }
    if (generationWidth == 0 || generation != lastGeneration) {
        unsigned char text[LONGEST_GENERATION];
        int count = 0;
        if (generation <= largestInFull) {
            count = writeNumber(generation, 0, text);
        } else {
            count = writeNumber(generation / 1000000, 0, text);
            text[count++] = LETTER_M;
        }
        compose(text, count, generationSurface, generationWidth);
        lastGeneration = generation;
    }
    blit(generationSurface, generationWidth, layout::generationLeft, layout::generationTop);
}

void NumberDisplay::drawRunning(bool showRate, uint32_t perSecond) {
    if (font == 0) {
        return;
    }
    if (!showRate && layout::generationLeft + generationWidth + 1 <= layout::fieldMarkLeft) {
        drawMark(layout::fieldMarkLeft);
        return;
    }
    // The box as the message's, drawn straight onto the screen.
    SDL_Rect box;
    box.x = layout::statusLeft;
    box.y = layout::messageTop;
    box.w = layout::messageRight - layout::statusLeft;
    box.h = layout::messageBottom - layout::messageTop;
    fillBox(screen, box);
    drawMark(layout::statusMarkLeft);
    if (!showRate) {
        return;
    }
    if (rateWidth == 0 || perSecond != lastRate) {
        unsigned char text[LONGEST_RATE];
        int count = writeNumber(perSecond, 0, text);
        text[count++] = SLASH;
        text[count++] = LETTER_S;
        compose(text, count, rateSurface, rateWidth);
        lastRate = perSecond;
    }
    blit(rateSurface, rateWidth, layout::statusTextLeft, layout::generationTop);
}

void NumberDisplay::drawMark(int left) {
    // A row of one pixel more each row down to the tip, one fewer after it.
    const Uint32 ink = SDL_MapRGB(screen->format, color.r, color.g, color.b);
    for (int row = 1 - layout::statusMarkWidth; row < layout::statusMarkWidth; ++row) {
        SDL_Rect line;
        line.x = static_cast<Sint16>(left);
        line.y = static_cast<Sint16>(layout::statusMarkMiddle + row);
        line.w = static_cast<Uint16>(layout::statusMarkWidth - (row < 0 ? -row : row));
        line.h = 1;
        SDL_FillRect(screen, &line, ink);
    }
}

SDL_Surface* NumberDisplay::messageBox(SDL_Surface* text, int left) const {
    const SDL_PixelFormat* format = screen->format;
    SDL_Surface* box = SDL_CreateRGBSurface(
        SDL_SWSURFACE, layout::messageRight - left, layout::messageBottom - layout::messageTop,
        format->BitsPerPixel, format->Rmask, format->Gmask, format->Bmask, format->Amask);
    if (box == 0) {
        return 0;
    }
    SDL_Rect whole;
    whole.x = 0;
    whole.y = 0;
    whole.w = static_cast<Uint16>(box->w);
    whole.h = static_cast<Uint16>(box->h);
    SDL_Rect inside = fillBox(box, whole);
    SDL_SetClipRect(box, &inside);
    SDL_Rect at;
    at.x = static_cast<Sint16>(layout::messageTextLeft - layout::messageLeft);
    at.y = static_cast<Sint16>(layout::generationTop - layout::messageTop);
    at.w = 0;
    at.h = 0;
    SDL_BlitSurface(text, 0, box, &at);
    return box;
}

void NumberDisplay::drawMessage(const std::string& text, bool failure, int left) {
    if (font == 0) {
        return;
    }
    if (messageSurface == 0 || text != lastMessage || failure != lastFailure || left != lastLeft) {
        SDL_FreeSurface(messageSurface);
        messageSurface = 0;
        SDL_Surface* rendered = 0;
        if (!render(text, failure ? colour(204, 34, 34) : color, rendered)) {
            return;
        }
        messageSurface = messageBox(rendered, left);
        SDL_FreeSurface(rendered);
        lastMessage = text;
        lastFailure = failure;
        lastLeft = left;
    }
    if (messageSurface != 0) {
        blit(messageSurface, 0, lastLeft, layout::messageTop);
    }
}

SDL_Surface* NumberDisplay::renderText(const std::string& text) {
    SDL_Surface* rendered = 0;
    return render(text, color, rendered) ? rendered : 0;
}

void NumberDisplay::drawLabel(int label, uint32_t value, int x, int y, bool alignRight) {
    if (font == 0) {
        return;
    }
    int& width = labelWidths[label];
    if (width == 0 || value != labelValues[label]) {
        unsigned char text[LONGEST_LABEL];
        compose(text, writeNumber(value, 0, text), labelSurfaces[label], width);
        labelValues[label] = value;
    }
    blit(labelSurfaces[label], width, alignRight ? x - width : x, y);
}
