// The save slots: one file per slot, saves/savegame<slot>.sav relative to the
// working folder, holding a world in its text format (WorldFormat.h). Saving
// replaces a slot's file whole or not at all (DurableFile); loading reads it
// into the world view. Each failure writes one diagnostic line.
#ifndef LIFE_SAVE_SLOTS_H
#define LIFE_SAVE_SLOTS_H

#include <stdint.h>
#include <string>

class WorldView;

class SaveSlots {
public:
    SaveSlots() {}

    // Writes the view's world to the slot's file. The slot's earlier file is
    // replaced only once the new one is completely on storage: a failure
    // leaves it as it was, writes one diagnostic line and returns false.
    bool save(int32_t slot, const WorldView& view);
    // Reads the slot's file into the view (see the view's reader). A missing
    // or rejected file writes a diagnostic line and returns false; the world
    // is then as the reader leaves it on a failure.
    bool load(int32_t slot, WorldView& view);

    // "saves/savegame<slot>.sav".
    static std::string fileName(int32_t slot);

private:
    SaveSlots(const SaveSlots&);
    SaveSlots& operator=(const SaveSlots&);
};

#endif
