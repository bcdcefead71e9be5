/*
 * Reads one save slot at a time and turns it into ready-made surfaces, so that drawing needs no
 * file access or text rendering. show() does the costly work: it drops the former slot's surfaces,
 * peeks at the file, shrinks the world to a picture and renders the texts. draw() then only fills
 * the frame and blits what is there. The slot number serves as the cache key, so a slot whose file
 * has changed is read again only after forget() or after another slot was shown.
 */
#include "game/SlotPreview.h"

#include "game/Layout.h"
#include "game/NumberDisplay.h"
#include "world/BitGrid.h"
#include "world/World.h"

#include <sstream>
#include <time.h>

namespace {

// The colours of the picture's frame (the pages' separator lines), of its
// inside and of its live blocks (the pictures' cells).
const Uint8 frameRgb[3] = {196, 196, 190};
const Uint8 insideRgb[3] = {255, 255, 255};
const Uint8 liveRgb[3] = {24, 24, 24};

// SDL_MapRGB only reads the format; the cast suits a declaration that takes it without const.
Uint32 mapped(const SDL_PixelFormat* format, const Uint8 rgb[3]) {
    return SDL_MapRGB(const_cast<SDL_PixelFormat*>(format), rgb[0], rgb[1], rgb[2]);
}

void fill(SDL_Surface* surface, int x, int y, int width, int height, Uint32 colour) {
    // Built afresh for every call, since SDL_FillRect may write the clipped rectangle back into
    // it.
    SDL_Rect rect;
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(width);
    rect.h = static_cast<Uint16>(height);
    SDL_FillRect(surface, &rect, colour);
}

// The fewest cells a pixel must stand for, each way, to fit `cells` in
// `pixels`.
uint32_t blockFor(uint32_t cells, uint32_t pixels) {
    // Division rounded up: 300 cells in 128 pixels give 427 / 128 = 3, where rounding down would
    // give 2 and need 150 pixels. makePicture also uses it the other way round, to count the
    // pixels for a given block. `pixels` must not be 0.
    return (cells + pixels - 1) / pixels;
}

// "2026-12-18" and "07:54" in local time; "" when the time cannot be told.
void dateTexts(time_t saved, std::string& date, std::string& time) {
    struct tm local;
    char day[32];
    char clock[16];
    // Both texts are assigned only after all three calls succeed, so the caller gets date and time
    // together or keeps its strings as they were.
    if (localtime_r(&saved, &local) == 0 || strftime(day, sizeof day, "%Y-%m-%d", &local) == 0 ||
        strftime(clock, sizeof clock, "%H:%M", &local) == 0) {
        return;
    }
    date = day;
    time = clock;
}

} // namespace

SlotPreview::SlotPreview(SDL_Surface* surface)
    : screen(surface), slot(-1), outcome(SLOT_NONE), block(0), picture(0) {
    // The array has to be null before the first freePictures(), which frees every entry.
    for (int i = 0; i < textRows; ++i) {
        textPictures[i] = 0;
    }
}

SlotPreview::~SlotPreview() {
    freePictures();
}

void SlotPreview::freePictures() {
    // SDL_FreeSurface accepts null, so no test is needed, and clearing the pointers lets this run
    // again without freeing twice.
    SDL_FreeSurface(picture);
    picture = 0;
    for (int i = 0; i < textRows; ++i) {
        SDL_FreeSurface(textPictures[i]);
        textPictures[i] = 0;
        texts[i].clear();
    }
}

void SlotPreview::forget() {
    freePictures();
    slot = -1;
    outcome = SLOT_NONE;
    block = 0;
}

void SlotPreview::show(int32_t shown, const SaveSlots& slots, NumberDisplay& renderer) {
    if (shown == slot) {
        return;
    }
    forget();
    // Set before the file is read, so a slot that turns out empty or damaged is remembered too and
    // not read again on the next call.
    slot = shown;
    time_t saved = 0;
    // The smallest world the reader takes; the file's own size replaces it.
    World world(Point(25, 25));
    outcome = slots.peek(shown, world, saved);
    switch (outcome) {
    case SLOT_LOADED: {
        picture = makePicture(world);
        std::ostringstream population;
        population << world.getPopulation() << " alive";
        texts[0] = population.str();
        dateTexts(saved, texts[1], texts[2]);
        break;
    }
    case SLOT_EMPTY:
        texts[0] = "empty";
        break;
    case SLOT_DAMAGED:
        texts[0] = "damaged";
        break;
    default:
        texts[0] = "cannot be read";
        break;
    }
    for (int i = 0; i < textRows; ++i) {
        // An empty text, such as a date that could not be told, keeps its null picture, which
        // draw() skips.
        if (!texts[i].empty()) {
            textPictures[i] = renderer.renderText(texts[i]);
        }
    }
}

SDL_Surface* SlotPreview::makePicture(const World& world) {
    const Point size = world.getSize();
    const uint32_t across = blockFor(size.x, layout::slotPictureWidth);
    const uint32_t down = blockFor(size.y, layout::slotPictureHeight);
    // The larger block serves both ways, which keeps the world's proportions and fits it in width
    // and height. If the room were 100 x 60 pixels, a 250 x 90 world would need 3 across and 2
    // down; with 3 the picture is 84 x 30.
    block = across > down ? across : down;
    const int width = static_cast<int>(blockFor(size.x, block));
    const int height = static_cast<int>(blockFor(size.y, block));
    const SDL_PixelFormat* format = screen->format;
    // Made in the screen's own pixel format, so the blit in draw() has no colours to convert.
    SDL_Surface* made =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, format->BitsPerPixel, format->Rmask,
                             format->Gmask, format->Bmask, format->Amask);
    if (made == 0) {
        return 0;
    }
    // Which pixels hold a live cell, found with no division a cell (the
    // handheld divides in software), then drawn a pixel each.
    unsigned char lit[layout::slotPictureWidth * layout::slotPictureHeight] = {0};
    const BitGrid& cells = world.getCells();
    int row = 0;
    uint32_t rowInBlock = 0;
    // Grid rows and columns count from 1, as row and column 0 are the dead border.
    for (uint32_t y = 1; y <= size.y; ++y) {
        BitRowReader reader(cells, y, 1);
        // Starts again at the same picture row for all the world rows of a block, so their live
        // cells gather in the same pixels.
        unsigned char* pixel = lit + row * width;
        uint32_t columnInBlock = 0;
        for (uint32_t x = 1; x <= size.x; ++x) {
            *pixel |= reader.isAlive() ? 1 : 0;
            reader.next();
            // A last block may be partial: with 7 columns and blocks of 3, column 7 alone makes
            // the third pixel, matching the rounded-up width.
            if (++columnInBlock == block) {
                columnInBlock = 0;
                ++pixel;
            }
        }
        if (++rowInBlock == block) {
            rowInBlock = 0;
            ++row;
        }
    }
    fill(made, 0, 0, width, height, mapped(made->format, insideRgb));
    const Uint32 live = mapped(made->format, liveRgb);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (lit[y * width + x] != 0) {
                fill(made, x, y, 1, 1, live);
            }
        }
    }
    return made;
}

void SlotPreview::draw(int left, int top) const {
    if (slot < 0) {
        return;
    }
    const int boxLeft = left + layout::slotPictureLeft;
    const int boxTop = top + layout::slotPictureTop;
    // The frame is a filled rectangle one pixel larger on every side; the inside painted over it
    // next leaves a one-pixel border, so the order matters.
    fill(screen, boxLeft - 1, boxTop - 1, layout::slotPictureWidth + 2,
         layout::slotPictureHeight + 2, mapped(screen->format, frameRgb));
    fill(screen, boxLeft, boxTop, layout::slotPictureWidth, layout::slotPictureHeight,
         mapped(screen->format, insideRgb));
    if (picture != 0) {
        SDL_Rect at;
        // Half the unused room goes on the left: a picture 84 wide in room for 100 starts 8 pixels
        // in.
        at.x = static_cast<Sint16>(boxLeft + (layout::slotPictureWidth - picture->w) / 2);
        at.y = static_cast<Sint16>(boxTop + (layout::slotPictureHeight - picture->h) / 2);
        at.w = 0;
        at.h = 0;
        SDL_BlitSurface(picture, 0, screen, &at);
    }
    for (int i = 0; i < textRows; ++i) {
        if (textPictures[i] != 0) {
            SDL_Rect at;
            // Texts are aligned by their right ends, so wider ones reach further left. The row
            // comes from the index, so a missing text leaves its row blank.
            at.x = static_cast<Sint16>(left + layout::slotTextRight - textPictures[i]->w);
            at.y = static_cast<Sint16>(top + layout::slotTextTop + i * layout::slotTextRow);
            at.w = 0;
            at.h = 0;
            SDL_BlitSurface(textPictures[i], 0, screen, &at);
        }
    }
}
