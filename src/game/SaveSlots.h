// The save slots: one file per slot, savegame<slot>.sav in the slots' folder
// (saves/ in the working folder unless told otherwise), holding a world in its
// text format (WorldFormat.h); and beside them, never one of them, the world
// as it was when the game was last left (lastplayed.sav, same format). Saving
// replaces a slot's file whole or not at all (DurableFile); loading reads it
// into the world view without waiting on anything but storage (InputFile).
// Each failure writes one diagnostic line, and every operation tells its
// caller what happened.
#ifndef LIFE_SAVE_SLOTS_H
#define LIFE_SAVE_SLOTS_H

#include <stdint.h>
#include <string>
#include <time.h>

class World;
class WorldView;

// What a slot operation did, for the game to tell the player.
enum SlotOutcome {
    SLOT_NONE,       // no slot operation yet
    SLOT_SAVED,      // the world is in the slot's file, on storage
    SLOT_NOT_SAVED,  // the file could not be written; the slot is as it was
    SLOT_FULL,       // not saved, as SLOT_NOT_SAVED, because storage is full
    SLOT_READ_ONLY,  // not saved, as SLOT_NOT_SAVED, because the slot's file,
                     // its folder or the storage may not be written
    SLOT_LOADED,     // the slot's world is now the game's
    SLOT_EMPTY,      // the slot has no file
    SLOT_UNREADABLE, // the file could not be opened or read, or is not a regular file
    SLOT_DAMAGED     // the file was read but holds no world the game takes
};

class SaveSlots {
public:
    // The slots in `slotsFolder` (a path without a trailing slash, relative to the
    // working folder unless absolute), which must exist to save.
    explicit SaveSlots(const std::string& slotsFolder = "saves") : folder(slotsFolder) {}

    // Writes the view's world to the slot's file: SLOT_SAVED, or after one
    // diagnostic line SLOT_FULL, SLOT_READ_ONLY or (any other failure)
    // SLOT_NOT_SAVED. The slot's earlier file is replaced only once the new
    // one is completely on storage; a failure leaves it as it was, as does a
    // read-only slot file.
    SlotOutcome save(int32_t slot, const WorldView& view);
    // Reads the slot's file into the view (see the view's reader): SLOT_LOADED,
    // or after a diagnostic line SLOT_EMPTY, SLOT_UNREADABLE or SLOT_DAMAGED,
    // and the world and the view are then exactly as they were. Never waits
    // on a FIFO or a device in the slot's place.
    SlotOutcome load(int32_t slot, WorldView& view);
    // As save and load, for the world the game was last left with, in a file
    // of its own beside the slots: the same outcomes and diagnostic lines.
    SlotOutcome saveLastPlayed(const WorldView& view);
    SlotOutcome loadLastPlayed(WorldView& view);
    // What slot `slot` holds (0: the last played world), for its picture on
    // the Load and Save pages: SLOT_LOADED when it holds a world, read into
    // `world` (its size, cells and population; a world of any size the
    // reader takes), with `saved` the file's modification time; else
    // SLOT_EMPTY, SLOT_UNREADABLE or SLOT_DAMAGED as load tells them, with
    // `world` exactly as it was. Writes no diagnostic line of its own
    // (looking is not loading); the world reader's line for a size below
    // its smallest still comes. Never waits on a FIFO or a device in the slot's place.
    SlotOutcome peek(int32_t slot, World& world, time_t& saved) const;
    // Removes what saves of the five slots and of the last played world left
    // behind when a kill or a power cut stopped them (see
    // DurableFile::removeLeftovers). Call it while this process saves
    // nothing, as at start-up.
    void removeLeftovers();

    // "<folder>/savegame<slot>.sav", as the diagnostic lines name it.
    std::string fileName(int32_t slot) const;
    // "<folder>/lastplayed.sav".
    std::string lastPlayedFileName() const;

private:
    SlotOutcome saveTo(const std::string& name, const WorldView& view);
    SlotOutcome loadFrom(const std::string& name, WorldView& view);

    std::string folder;

    SaveSlots(const SaveSlots&);
    SaveSlots& operator=(const SaveSlots&);
};

#endif
