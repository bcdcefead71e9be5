// What a save slot holds, as the Load and Save pages show it beside their
// lines while a slot is selected: a small picture of its world, a pixel for a
// square block of cells (the smallest block that fits the world in
// layout::slotPicture*), lit where any cell of the block lives; under it the
// world's population ("1234 alive") and the date and local time its file was
// last written ("2026-12-18", "07:54"); or, for a slot without a world,
// "empty", "damaged" or "cannot be read".
//
// The picture and the texts are made from the slot's file once, when a slot
// is shown after another one or after forget(): reading goes through
// SaveSlots::peek, and drawing is blits alone. The world read for the
// picture is let go once the picture is made.
//
// Owns its picture and its texts' pictures; borrows the screen.
#ifndef LIFE_SLOT_PREVIEW_H
#define LIFE_SLOT_PREVIEW_H

#include "game/SaveSlots.h"

#include <stdint.h>
#include <string>

#include <SDL.h>

class NumberDisplay;
class World;

class SlotPreview {
public:
    // Nothing shown yet. No SDL call.
    explicit SlotPreview(SDL_Surface* screen);
    // Frees the pictures.
    ~SlotPreview();

    // Shows slot `slot` (0: the last played world, else 1..5) from now on:
    // reads it from `slots` and makes its picture and texts (`texts`
    // renders them) when another slot, or none, was shown; else nothing.
    void show(int32_t slot, const SaveSlots& slots, NumberDisplay& texts);
    // Shows none: the next show() reads its slot afresh, as after a save.
    void forget();

    // The slot shown (-1 for none) and what it holds: SLOT_LOADED for a
    // world, SLOT_EMPTY, SLOT_DAMAGED or SLOT_UNREADABLE, SLOT_NONE while
    // none is shown.
    int32_t shownSlot() const { return slot; }
    SlotOutcome contents() const { return outcome; }
    // The texts under the picture, top first ("" past the last).
    enum { textRows = 3 };
    const std::string& text(int row) const { return texts[row]; }
    // The cells a picture pixel stands for, each way (0 with no picture),
    // and the picture's size in pixels.
    uint32_t blockCells() const { return block; }
    uint32_t pictureWidth() const { return picture != 0 ? static_cast<uint32_t>(picture->w) : 0; }
    uint32_t pictureHeight() const { return picture != 0 ? static_cast<uint32_t>(picture->h) : 0; }

    // Draws the shown slot on the page whose top-left corner is at (left,
    // top) of the screen: the picture's frame, white inside, the picture
    // centred in it, and the texts (layout::slot*). Nothing while none is
    // shown.
    void draw(int left, int top) const;

private:
    // The picture of `world` in the screen's format; null when SDL has no
    // memory for it (the frame then stays empty).
    SDL_Surface* makePicture(const World& world);
    void freePictures();

    SDL_Surface* screen; // borrowed
    int32_t slot;
    SlotOutcome outcome;
    uint32_t block;
    SDL_Surface* picture; // owned; null when there is none
    std::string texts[textRows];
    SDL_Surface* textPictures[textRows]; // owned; null for none

    SlotPreview(const SlotPreview&);
    SlotPreview& operator=(const SlotPreview&);
};

#endif
