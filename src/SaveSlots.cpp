/*
 * Saves and loads a world view through one file per slot. Saving streams the view into a
 * DurableFile and lets commit() decide whether it replaces the slot's file; loading streams an
 * opened file back into the view. Failures return false after a diagnostic line.
 */
#include "SaveSlots.h"

#include "Diagnostics.h"
#include "DurableFile.h"
#include "WorldView.h"

#include <fstream>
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

} // namespace

std::string SaveSlots::fileName(int32_t slot) {
    std::ostringstream name;
    name << "saves/savegame" << slot << ".sav";
    return name.str();
}

bool SaveSlots::save(int32_t slot, const WorldView& view) {
    const std::string name = fileName(slot);
    DurableFile file(name);
    if (!file.open()) {
        printError(reportingFile, openForWritingLine, "Could not open file '%s' for writing.",
                   name.c_str());
        return false;
    }
    // The insertion needs no check of its own, because the stream's buffer remembers failed writes
    // until commit().
    file.stream() << view;
    if (!file.commit()) {
        printError(reportingFile, writingLine, "There was an error while writing to file '%s'.",
                   name.c_str());
        return false;
    }
    return true;
}

// The file is opened before the view is touched, so a slot that cannot be opened leaves the world
// unchanged.
bool SaveSlots::load(int32_t slot, WorldView& view) {
    const std::string name = fileName(slot);
    std::ifstream in(name.c_str(), std::ios::in);
    if (in.bad() || in.fail()) {
        printError(reportingFile, openForReadingLine, "Could not open file '%s' for reading.",
                   name.c_str());
        return false;
    }
    in >> view;
    if (in.bad()) {
        printError(reportingFile, readingLine, "There was an error while reading from file '%s'.",
                   name.c_str());
        return false;
    }
    return true;
}
