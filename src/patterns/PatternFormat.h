// The pattern file formats, read into and written from a Pattern:
//   RLE         "x = <width>, y = <height>, rule = B3/S23", then runs of cells
//               ("3o" three alive, "2b" two dead, "$" next row, "!" the end),
//               with "#N" name, "#O" author and "#C"/"#c" comment lines before;
//   plaintext   ".cells": "!" comment lines ("!Name: ..." the name), then one
//               line per row, '.' dead and 'O' alive;
//   Life 1.06   "#Life 1.06", then one live cell per line as "x y" (either may
//               be negative; the pattern starts at the least of each);
//   world       ".sav", the game's own world files, read and written through
//               the world's stream operators; the pattern is the world's live
//               area.
// Readers take standard streams and print nothing: a failure comes back as a
// PatternError for the caller to show. An RLE's rule (any Life-like one)
// and grid, and a world file's rule line, are kept in the pattern; rules
// that are not Life-like are refused.
#ifndef LIFE_PATTERN_FORMAT_H
#define LIFE_PATTERN_FORMAT_H

#include "patterns/Pattern.h"
#include "world/Diagnostics.h"
#include "world/Point.h"

#include <iosfwd>
#include <stddef.h>
#include <stdint.h>
#include <string>

enum PatternFormat { PATTERN_RLE, PATTERN_CELLS, PATTERN_LIFE_106, PATTERN_SAV, PATTERN_UNKNOWN };

// The format a file name's extension names, in any case: ".rle", ".cells",
// ".lif" or ".life", ".sav"; PATTERN_UNKNOWN for anything else.
PatternFormat patternFormatOf(const char* fileName);

// Why a pattern could not be read or written, as one line for the player:
// "<source>, line <n>: <what is wrong>", or "<source>: <what is wrong>" where
// no line is to blame.
class PatternError {
public:
    PatternError() { clear(); }

    bool isSet() const { return text[0] != '\0'; }
    // The line, "" when nothing went wrong.
    const char* getMessage() const { return text; }
    void clear() { text[0] = '\0'; }
    // Sets the line; `line` 0 leaves the line number out. A message longer
    // than MAX_LENGTH bytes is cut there.
    void set(const char* source, uint32_t line, const char* format, ...) LIFE_PRINTF_FORMAT(4, 5);

private:
    enum { MAX_LENGTH = 511 };
    char text[MAX_LENGTH + 1];

    PatternError(const PatternError&);
    PatternError& operator=(const PatternError&);
};

// Reads a whole pattern in `format` (not PATTERN_UNKNOWN) from `in`.
// `source` names the input in messages (a file's path as the player gave it).
// `limit` is the largest pattern the caller takes, in cells (a longer side
// counts as Pattern::MAX_SIDE): a pattern larger than that is refused, and
// no live cell outside it is ever stored, so the pattern's memory is bounded
// by that area (see Pattern) whatever the input promises. The text formats
// also keep a line of at most 64 KiB and a name and comments of at most
// 64 KiB (a longer line, or more comments, refuse the input; see
// TextReader), and Life 1.06 the cells as read, eight bytes each, in a store
// below four times the pattern's cells however often the input repeats
// them; a world file costs what the world's reader takes for it. A world
// file is refused only when its live area is larger than `limit`.
//
// True on success, with the pattern holding what the input describes, its
// cells finished. False otherwise, with the pattern empty and `error` set.
// A world file needs a stream that can go back to its start; the others are
// read once through, byte by byte, however long their lines.
bool readPattern(std::istream& in, PatternFormat format, const char* source, const Point& limit,
                 Pattern& pattern, PatternError& error);

// The name a pattern file gives in its opening lines, read from at most
// `maxBytes` bytes of `in` and nothing more, whatever the file holds: the
// first "#N" line before an RLE's header or a Life 1.06 file's cells, the
// first "!Name:" line before a plaintext's rows; a world file names nothing.
// `name` (`size` bytes, at least 1) gets it as Pattern::setName would keep
// it, cut to size - 1 bytes. False, with `name` empty, where no name stands
// there (or memory for cleaning it ran out).
bool readPatternName(std::istream& in, PatternFormat format, size_t maxBytes, char* name,
                     size_t size);

// Writes the pattern in RLE, plaintext or Life 1.06; any other format writes
// nothing and fails the stream (a world file needs a size and a place: see
// writeSav). Errors stay in the stream's state.
void writePattern(std::ostream& out, PatternFormat format, const Pattern& pattern);

// Writes a world of `worldSize` (each side 25 or more) holding the pattern's
// live cells with its top-left corner on grid position `at` (counted from 0),
// of the pattern's rule (Conway's where it has none) and of its grid's
// topology (bounded where it has none).
// False, with nothing written, when the pattern does not fit there. Errors of
// the stream stay in its state.
bool writeSav(std::ostream& out, const Pattern& pattern, const Point& worldSize, const Point& at);

// --- Pattern text in memory, whose format no file name tells ---

enum {
    // The most text readPatternText takes, in bytes: the largest pattern file
    // the game reads, far more than any pattern that fits its world needs.
    MAX_PATTERN_TEXT_BYTES = 4 * 1024 * 1024
};

// The text format `length` bytes of `text` are in, told by their first line
// that holds more than spaces and tabs (after a UTF-8 byte order mark, if
// any): "#Life 1.06" is Life 1.06; any other line starting with '#' (but
// "#Life" of another version), or with "x" and "=", is RLE; a line starting
// with '!', '.' or 'O' is plaintext. PATTERN_UNKNOWN for anything else, and
// for text with no such line. Reads no further than that line.
PatternFormat patternFormatOfText(const char* text, size_t length);

// Reads `length` bytes of `text` as a pattern in the format
// patternFormatOfText tells, through that format's reader (see readPattern:
// the same `limit`, the same memory bound by it however long the text), with
// `source` naming the text in messages. Text longer than
// MAX_PATTERN_TEXT_BYTES, or in no format told, is refused before any
// reading. True on success; false with the pattern empty and `error` set.
bool readPatternText(const char* text, size_t length, const char* source, const Point& limit,
                     Pattern& pattern, PatternError& error);

// The pattern written as RLE (writeRle), as text.
std::string rleText(const Pattern& pattern);

// The readers and writers of each format, which the two above choose from.
bool readRle(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
             PatternError& error);
bool readCells(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
               PatternError& error);
bool readLife106(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                 PatternError& error);
bool readSav(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
             PatternError& error);
void writeRle(std::ostream& out, const Pattern& pattern);
void writeCells(std::ostream& out, const Pattern& pattern);
void writeLife106(std::ostream& out, const Pattern& pattern);

#endif
