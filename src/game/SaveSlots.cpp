/*
 * Saves, loads and looks into worlds kept as files in one folder, and turns each way this can fail
 * into a SlotOutcome. The slot and last-played operations differ only in the file name they hand
 * to saveTo and loadFrom, which do the work and print the diagnostics. peek reads in the same
 * manner but into a plain World, and stays silent itself. The object holds nothing but the folder,
 * so every call opens its file anew.
 */
#include "game/SaveSlots.h"

#include "files/DurableFile.h"
#include "files/InputFile.h"
#include "game/WorldView.h"
#include "world/Diagnostics.h"
#include "world/World.h"
#include "world/WorldFormat.h"

#include <sstream>

namespace {

// The four lines keep the source name and line numbers they had when the
// game itself saved and loaded ("Game", 320 to 352): players and tests match
// them byte for byte.
const char* const reportingFile = "Game";
const unsigned openForWritingLine = 320;
const unsigned writingLine = 329;
const unsigned openForReadingLine = 343;
const unsigned readingLine = 352;

// The slots the menu offers.
const int32_t firstSlot = 1;
// Bounds the walk in removeLeftovers only; fileName makes a name from whatever number it is given.
const int32_t lastSlot = 5;

SlotOutcome notSaved(FileFailure failure) {
    switch (failure) {
    case FILE_FULL:
        return SLOT_FULL;
    case FILE_READ_ONLY:
        return SLOT_READ_ONLY;
    // Any failure without an outcome of its own is still reported as not saved.
    default:
        return SLOT_NOT_SAVED;
    }
}

} // namespace

std::string SaveSlots::fileName(int32_t slot) const {
    std::ostringstream name;
    name << folder << "/savegame" << slot << ".sav";
    return name.str();
}

std::string SaveSlots::lastPlayedFileName() const {
    return folder + "/lastplayed.sav";
}

SlotOutcome SaveSlots::save(int32_t slot, const WorldView& view) {
    return saveTo(fileName(slot), view);
}

SlotOutcome SaveSlots::load(int32_t slot, WorldView& view) {
    return loadFrom(fileName(slot), view);
}

SlotOutcome SaveSlots::saveLastPlayed(const WorldView& view) {
    return saveTo(lastPlayedFileName(), view);
}

SlotOutcome SaveSlots::loadLastPlayed(WorldView& view) {
    return loadFrom(lastPlayedFileName(), view);
}

SlotOutcome SaveSlots::saveTo(const std::string& name, const WorldView& view) {
    DurableFile file(name);
    if (!file.open()) {
        printError(reportingFile, openForWritingLine, "Could not open file '%s' for writing.",
                   name.c_str());
        return notSaved(file.failure());
    }
    file.stream() << view;
    // The save counts only once commit() succeeds; before that the slot's earlier file is still in
    // place.
    if (!file.commit()) {
        printError(reportingFile, writingLine, "There was an error while writing to file '%s'.",
                   name.c_str());
        return notSaved(file.failure());
    }
    return SLOT_SAVED;
}

SlotOutcome SaveSlots::loadFrom(const std::string& name, WorldView& view) {
    InputFile file(name);
    const InputFile::Opening opening = file.open();
    if (opening == InputFile::MISSING || opening == InputFile::UNOPENABLE) {
        printError(reportingFile, openForReadingLine, "Could not open file '%s' for reading.",
                   name.c_str());
        return opening == InputFile::MISSING ? SLOT_EMPTY : SLOT_UNREADABLE;
    }
    // An opening that is neither OPENED nor one of the two above skips the reading and ends in the
    // reading message with SLOT_UNREADABLE.
    if (opening == InputFile::OPENED) {
        file.stream() >> view;
        // Only bad() means failure here, so the view's reader has to set badbit to refuse a world;
        // failbit or the end of the file alone passes as loaded.
        if (!file.stream().bad()) {
            return SLOT_LOADED;
        }
    }
    printError(reportingFile, readingLine, "There was an error while reading from file '%s'.",
               name.c_str());
    // hasFailed() tells storage that failed from a file that was read but refused.
    return opening == InputFile::OPENED && !file.hasFailed() ? SLOT_DAMAGED : SLOT_UNREADABLE;
}

SlotOutcome SaveSlots::peek(int32_t slot, World& world, time_t& saved) const {
    // Slot 0 means the last played world only here; save and load would take it as savegame0.sav.
    InputFile file(slot == 0 ? lastPlayedFileName() : fileName(slot));
    const InputFile::Opening opening = file.open();
    if (opening == InputFile::MISSING) {
        return SLOT_EMPTY;
    }
    if (opening != InputFile::OPENED) {
        return SLOT_UNREADABLE;
    }
    file.stream() >> world;
    if (!file.stream().bad()) {
        // Set on success only, so on any other outcome the caller's `saved` keeps its old value.
        saved = file.modified();
        return SLOT_LOADED;
    }
    return file.hasFailed() ? SLOT_UNREADABLE : SLOT_DAMAGED;
}

void SaveSlots::removeLeftovers() {
    for (int32_t slot = firstSlot; slot <= lastSlot; ++slot) {
        DurableFile::removeLeftovers(fileName(slot));
    }
    DurableFile::removeLeftovers(lastPlayedFileName());
}
