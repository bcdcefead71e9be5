/*
 * Turns the bar's numbers and messages into small surfaces and blits them onto the screen. Each
 * draw method compares its input with what it last rendered, calls render() only on a difference
 * and hands the kept surface to blit(). The font pointer is the shared switch: once it is null,
 * SDL_ttf has been shut down and the draw methods return without drawing. The generation and the
 * message share one place in the bar, so a frame calls one or the other.
 */
#include "NumberDisplay.h"

#include "Diagnostics.h"
#include "Layout.h"

#include <iomanip>
#include <sstream>

namespace {

// Generations up to this many are shown in full: seven digits fill the field.
const uint32_t largestInFull = 9999999;

SDL_Color colour(Uint8 r, Uint8 g, Uint8 b) {
    SDL_Color c;
    c.r = r;
    c.g = g;
    c.b = b;
    c.unused = 0;
    return c;
}

} // namespace

NumberDisplay::NumberDisplay(SDL_Surface* surface, const Point& textPosition)
    : font(0), color(colour(0, 0, 0)), screen(surface), position(textPosition), textSurface(0),
      lastValue(0), lastTotal(0), generationSurface(0), lastGeneration(0), messageSurface(0),
      lastMessage(), lastFailure(false), blitFailureTold(false) {
    if (TTF_Init() == -1) {
        printError("NumberDisplay", 42, "TTF_Init: %s", SDL_GetError());
    }
    font = TTF_OpenFont("font/VeraMono.ttf", 10);
    if (font == 0) {
        printError("NumberDisplay", 47, "TTF_OpenFont: %s", SDL_GetError());
        // Shut down here because the destructor does so only when there is a font to close.
        TTF_Quit();
    }
}

// SDL_FreeSurface accepts null, so pictures that were never rendered need no check.
NumberDisplay::~NumberDisplay() {
    SDL_FreeSurface(textSurface);
    SDL_FreeSurface(generationSurface);
    SDL_FreeSurface(messageSurface);
    if (font != 0) {
        TTF_CloseFont(font);
        TTF_Quit();
    }
}

// The old surface is freed and nulled before anything can fail, so after false the caller's
// pointer is null, not dangling.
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
        printError("NumberDisplay", 77, "TTF_RenderText_Solid: %s", SDL_GetError());
        TTF_CloseFont(font);
        TTF_Quit();
        font = 0;
        return false;
    }
    return true;
}

// SDL takes only x and y from the target and writes the clipped rectangle back into it, hence a
// local one for each call.
void NumberDisplay::blit(SDL_Surface* picture, int x, int y) {
    SDL_Rect target;
    target.x = static_cast<Sint16>(x);
    target.y = static_cast<Sint16>(y);
    target.w = 0;
    target.h = 0;
    if (SDL_BlitSurface(picture, 0, screen, &target) != 0 && !blitFailureTold) {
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
    if (value != lastValue || total != lastTotal) {
        std::ostringstream text;
        // The width applies only to the next output, so `total` is not padded: 42 and 4800 give "
        // 42 of 4800".
        text << std::setw(5) << value << " of " << total;
        if (!render(text.str(), color, textSurface)) {
            return;
        }
        // Remembered only after a successful rendering, so that the values describe the picture
        // held.
        lastValue = value;
        lastTotal = total;
    }
    blit(textSurface, static_cast<int>(position.x), static_cast<int>(position.y));
}

void NumberDisplay::drawGeneration(uint32_t generation) {
    SDL_FreeSurface(messageSurface);
    messageSurface = 0;
    if (font == 0) {
        return;
    }
    // The null check is needed for generation 0, which equals the initial lastGeneration and would
    // otherwise not be rendered.
    if (generationSurface == 0 || generation != lastGeneration) {
        std::ostringstream text;
        if (generation <= largestInFull) {
            text << generation;
        } else {
            // Integer division cuts the rest off: 12999999 becomes "12M".
            text << generation / 1000000 << 'M';
        }
        if (!render(text.str(), color, generationSurface)) {
            return;
        }
        lastGeneration = generation;
    }
    blit(generationSurface, layout::generationLeft, layout::generationTop);
}

// The caller owns the returned box and still owns `text`, which is only copied into it.
SDL_Surface* NumberDisplay::messageBox(SDL_Surface* text) const {
    const SDL_PixelFormat* format = screen->format;
    SDL_Surface* box =
        SDL_CreateRGBSurface(SDL_SWSURFACE, layout::messageRight - layout::messageLeft,
                             layout::messageBottom - layout::messageTop, format->BitsPerPixel,
                             format->Rmask, format->Gmask, format->Bmask, format->Amask);
    if (box == 0) {
        return 0;
    }
    // The outline's colour is the one the bar's own fields have.
    SDL_FillRect(box, 0, SDL_MapRGB(box->format, 196, 196, 190));
    SDL_Rect inside;
    inside.x = 1;
    inside.y = 1;
    // Two less than the box, which leaves an outline one pixel wide on every side.
    inside.w = static_cast<Uint16>(box->w - 2);
    inside.h = static_cast<Uint16>(box->h - 2);
    SDL_FillRect(box, &inside, SDL_MapRGB(box->format, 255, 255, 255));
    // Set after the outline is filled, since SDL fills obey the clip too; it keeps long text from
    // running over the outline.
    SDL_SetClipRect(box, &inside);
    SDL_Rect at;
    // The layout gives screen positions; subtracting the box's corner turns them into positions
    // within the box.
    at.x = static_cast<Sint16>(layout::messageTextLeft - layout::messageLeft);
    at.y = static_cast<Sint16>(layout::generationTop - layout::messageTop);
    at.w = 0;
    at.h = 0;
    SDL_BlitSurface(text, 0, box, &at);
    return box;
}

void NumberDisplay::drawMessage(const std::string& text, bool failure) {
    if (font == 0) {
        return;
    }
    // The failure flag counts as well, because the same text in the other colour is another
    // picture.
    if (messageSurface == 0 || text != lastMessage || failure != lastFailure) {
        SDL_FreeSurface(messageSurface);
        messageSurface = 0;
        SDL_Surface* rendered = 0;
        if (!render(text, failure ? colour(204, 34, 34) : color, rendered)) {
            return;
        }
        messageSurface = messageBox(rendered);
        SDL_FreeSurface(rendered);
        lastMessage = text;
        lastFailure = failure;
    }
    // A box that could not be made leaves the pointer null: nothing is shown, and the next call
    // tries again.
    if (messageSurface != 0) {
        blit(messageSurface, layout::messageLeft, layout::messageTop);
    }
}
