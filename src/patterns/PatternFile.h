// Pattern files on disk: reading one in the format its name gives (through
// InputFile), writing a file whole or not at all (DurableFile), and saving
// a pattern as a new RLE file in a folder of patterns (NumberedFile): the
// world's live area under the next free number, or a pattern under a name
// the player chose.
#ifndef LIFE_PATTERN_FILE_H
#define LIFE_PATTERN_FILE_H

#include "patterns/Pattern.h"
#include "patterns/PatternFormat.h"
#include "world/Point.h"
#include "world/World.h"

#include <stddef.h>
#include <string>

// Reads the file at `path` in the format its extension names (see
// patternFormatOf), as readPattern does, inflating it where the name ends in
// ".gz" (readGzipPattern: at most `maxBytes` inflated bytes, or where that is
// 0, inflatedBytesAllowed(limit)); the messages name the file by `path`.
// A file that cannot be opened or read to its end, or whose name names no
// format, fails the same way, and so does anything but a regular
// file (a folder, a FIFO, a device: opened without waiting, never read) and,
// where `maxBytes` is not 0, a file of more than `maxBytes` bytes.
bool readPatternFile(const char* path, const Point& limit, Pattern& pattern, PatternError& error,
                     size_t maxBytes = 0);

// Reads the file at `path` as readPatternFile does, and where the pattern
// is too large for `limit` only as it stands (PatternError::isTooLarge),
// reads it again within the limit's sides exchanged and turns it a quarter
// clockwise, so that it fits: `turned` says whether it was. Memory and time
// are at most twice a read's. On failure, the first read's message.
bool readPatternFileToFit(const char* path, const Point& limit, Pattern& pattern,
                          PatternError& error, bool& turned, size_t maxBytes = 0);

// The name the file at `path` gives in its first `maxBytes` bytes (see
// readPatternName), opened as readPatternFile opens it. False, with `name`
// empty, when it gives none or cannot be read.
bool readPatternFileName(const char* path, size_t maxBytes, char* name, size_t size);

// Writes `text` to the file at `path`, replacing what was there only once the
// new contents are whole on storage (see DurableFile: a temporary file of
// this write's own, renamed over it). False, with `error` set and the old
// file as it was, when that fails (the message ends in ": disk full" or ":
// read-only" where that is why); a file nobody may write is never replaced.
bool replaceFile(const char* path, const std::string& text, PatternError& error);

// What came of saving a pattern.
enum PatternSaving {
    PATTERN_SAVED,         // the new file is on storage
    PATTERN_EMPTY,         // nothing lives: no file
    PATTERN_NAMES_TAKEN,   // every name of the series (pattern1.rle to
                           // pattern9999.rle, or <name>.rle to <name>-9999.rle)
                           // exists
    PATTERN_FULL,          // the storage is full (or the file too large for it)
    PATTERN_READ_ONLY,     // the folder may not be written
    PATTERN_NOT_SAVED,     // any other failure (no folder, no memory, ...)
    PATTERN_NAME_EMPTY,    // the name given is empty or only white space
    PATTERN_NAME_TOO_LONG, // the name given is longer than maxNameLength
    PATTERN_NAME_UNSAFE    // the name gives no character of a safe file name
};

// Saves the world's live area as a new RLE file "<folder>/pattern<n>.rle",
// n the least number from 1 to 9999 that no name in the folder has, with
// "Pattern <n>" as the pattern's name, and puts its path in `path`. The file
// is written whole to a temporary file of its own and only then given its
// name, which never replaces anything (see NewFile, NumberedFile): a name
// another process takes meanwhile passes to the next number. PATTERN_SAVED,
// or another outcome with `error` set and nothing left behind; a kill leaves
// at most a temporary file (see removePatternSaveLeftovers), which no list of
// patterns shows.
PatternSaving saveLiveArea(const World& world, const char* folder, std::string& path,
                           PatternError& error);

// Saves `pattern` as saveLiveArea saves the live area: a new file under the
// next free number, its name "Pattern <n>" given to the pattern too. The
// pattern is written as it is: trim it first (Pattern::trimToCells) to leave
// out its dead margins. PATTERN_EMPTY without a live cell, and nothing
// written.
PatternSaving saveNewPattern(Pattern& pattern, const char* folder, std::string& path,
                             PatternError& error);

// The longest name a player may give a pattern, in bytes, once trimmed.
enum { maxNameLength = 40 };

// The file name (without ".rle") a name typed by the player gives: its
// letters, digits, '-' and '_' kept in order, each run of other bytes
// between two of them one '_', others before the first or after the last
// dropped ("Gosper glider gun!" gives "Gosper_glider_gun"); "" when it holds
// none. As long as the name at most.
std::string safeFileName(const char* typed);

// Saves `pattern` as a new RLE file named after `typedName` (NUL-terminated,
// any bytes): "<folder>/<safe>.rle", safe as safeFileName gives, or where that
// is taken the first free "<safe>-2.rle" to "<safe>-9999.rle"; the file's "#N"
// line is the name as Pattern::setName keeps it, which becomes the pattern's
// name. Written as saveLiveArea writes, and with the same outcomes, `path`
// and `error`; before anything is written, a name that is empty once
// trimmed, longer than maxNameLength or of no safe character is refused
// (PATTERN_NAME_*), and so is a pattern with no live cell (PATTERN_EMPTY),
// the pattern then unchanged.
PatternSaving savePatternUnderName(Pattern& pattern, const char* typedName, const char* folder,
                                   std::string& path, PatternError& error);

// Removes the temporary files that saves into `folder` left when a kill or a
// power cut stopped them (see TemporaryFile::removeLeftovers). Call it while
// this process saves no pattern, as at start-up.
void removePatternSaveLeftovers(const char* folder);

#endif
