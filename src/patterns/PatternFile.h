// Pattern files on disk: reading one in the format its name gives, writing a
// file whole or not at all, and saving the world's live area as a new RLE file
// in a folder of patterns under the next free number.
#ifndef LIFE_PATTERN_FILE_H
#define LIFE_PATTERN_FILE_H

#include "patterns/Pattern.h"
#include "patterns/PatternFormat.h"
#include "world/Point.h"
#include "world/World.h"

#include <stddef.h>
#include <string>

// Reads the file at `path` in the format its extension names (see
// patternFormatOf), as readPattern does; the messages name the file by
// `path`. A file that cannot be opened or read to its end, or whose name
// names no format, fails the same way, and so does anything but a regular
// file (a folder, a FIFO, a device: opened without waiting, never read) and,
// where `maxBytes` is not 0, a file of more than `maxBytes` bytes.
bool readPatternFile(const char* path, const Point& limit, Pattern& pattern, PatternError& error,
                     size_t maxBytes = 0);

// The name the file at `path` gives in its first `maxBytes` bytes (see
// readPatternName), opened as readPatternFile opens it. False, with `name`
// empty, when it gives none or cannot be read.
bool readPatternFileName(const char* path, size_t maxBytes, char* name, size_t size);

// Writes `text` to the file at `path`, replacing what was there only once the
// new contents are complete on storage (through "<path>.new", renamed over
// it). False, with `error` set and the old file as it was, when that fails.
bool replaceFile(const char* path, const std::string& text, PatternError& error);

// The first "<folder>/pattern<n>.rle", n counting from 1 up to 9999, that
// does not exist yet. False when every one does.
bool nextFreePatternFile(const char* folder, std::string& path);

// What came of saving the live area.
enum PatternSaving {
    PATTERN_SAVED,       // the new file is on storage
    PATTERN_EMPTY,       // nothing lives: no file
    PATTERN_NAMES_TAKEN, // pattern1.rle to pattern9999.rle all exist
    PATTERN_FULL,        // the storage is full (or the file too large for it)
    PATTERN_READ_ONLY,   // the folder may not be written
    PATTERN_NOT_SAVED    // any other failure (no folder, no memory, ...)
};

// Saves the world's live area as an RLE file named by nextFreePatternFile,
// with that name (without folder and extension) as the pattern's name, and
// puts its path in `path`. Never replaces a file. PATTERN_SAVED, or another
// outcome with `error` set and no file left behind.
PatternSaving saveLiveArea(const World& world, const char* folder, std::string& path,
                           PatternError& error);

#endif
