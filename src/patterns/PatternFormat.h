// The pattern file formats, read into and written from a Pattern:
//   RLE         "x = <width>, y = <height>, rule = B3/S23", then runs of cells
//               ("3o" three alive, "2b" two dead, "$" next row, "!" the end),
//               with "#N" name, "#O" author and "#C"/"#c" comment lines before;
//   plaintext   ".cells": "!" comment lines ("!Name: ..." the name), then one
//               line per row, '.' dead and 'O' alive;
//   Life 1.06   "#Life 1.06", then one live cell per line as "x y" (either may
//               be negative; the pattern starts at the least of each);
//   Life 1.05   "#Life 1.05", "#D" description lines, "#N" (Conway's rule) or
//               "#R <survival>/<birth>", then blocks: "#P <x> <y>" followed
//               by rows of '.' dead and '*' alive from that corner (the
//               pattern starts at the least x and y of its live cells). It
//               shares ".lif" and ".life" with Life 1.06: the first line tells
//               them apart;
//   macrocell   ".mc": "[M2] ..." first, "#R"/"#G"/"#C" lines, then one node
//               a line, numbered from 1: a leaf of 8 x 8 cells as rows of '.'
//               and '*' ended by '$', or "<level> <nw> <ne> <sw> <se>", each
//               child an earlier node of the level below or 0 for none; the
//               last is the root, and the pattern its live cells' box. Read
//               only;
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

// PATTERN_LIFE_106 is what ".lif" and ".life" name: read, it is Life 1.05 or
// 1.06 as the first line says; written, Life 1.06.
enum PatternFormat {
    PATTERN_RLE,
    PATTERN_CELLS,
    PATTERN_LIFE_106,
    PATTERN_SAV,
    PATTERN_LIFE_105,
    PATTERN_MACROCELL,
    PATTERN_UNKNOWN
};

// The format a file name's extension names, in any case: ".rle", ".cells",
// ".lif" or ".life", ".sav", ".mc", each also with ".gz" after it (see
// isGzipName); PATTERN_UNKNOWN for anything else. Nothing names
// PATTERN_LIFE_105 (see above).
PatternFormat patternFormatOf(const char* fileName);
// Whether a file name ends in ".gz", in any case: a gzip-compressed file.
bool isGzipName(const char* fileName);
// The extensions patternFormatOf knows, as a list for messages.
extern const char* const patternExtensions;

// Why a pattern could not be read or written, as one line for the player:
// "<source>, line <n>: <what is wrong>", or "<source>: <what is wrong>" where
// no line is to blame.
class PatternError {
public:
    PatternError() { clear(); }

    bool isSet() const { return text[0] != '\0'; }
    // The line, "" when nothing went wrong.
    const char* getMessage() const { return text; }
    void clear() {
        text[0] = '\0';
        tooLarge = false;
    }
    // Sets the line; `line` 0 leaves the line number out. A message longer
    // than MAX_LENGTH bytes is cut there. The error is not one of size.
    void set(const char* source, uint32_t line, const char* format, ...) LIFE_PRINTF_FORMAT(4, 5);
    // Marks the error set last as the pattern's being wider or taller than
    // the limit, and nothing else: read within the limit turned a quarter
    // (its sides exchanged), the same input might fit.
    void markTooLarge() { tooLarge = isSet(); }
    bool isTooLarge() const { return tooLarge; }

private:
    enum { MAX_LENGTH = 511 };
    char text[MAX_LENGTH + 1];
    bool tooLarge;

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

// Writes the pattern in RLE, plaintext, Life 1.06 or 1.05; any other format writes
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

// --- gzip-compressed patterns ---

// The most inflated bytes readPatternFile takes from a compressed file when
// the caller sets no cap: what a pattern within `limit` could take in any
// format, and room for comments (at most 256 MiB).
size_t inflatedBytesAllowed(const Point& limit);

// Reads a gzip-compressed pattern in `format` from `in`, as readPattern reads
// it uncompressed, inflating it as it is read: at most `maxBytes` inflated
// bytes (more refuse it), and the rest of the compressed data read after the
// pattern to check its end. The memory is the reader's and zlib's (about
// 40 KiB), whatever the data claims. Damaged, truncated or too large data is
// refused with its own message, over whatever the reader said; a world file
// needs `in` to go back to its start.
bool readGzipPattern(std::istream& in, PatternFormat format, const char* source, const Point& limit,
                     size_t maxBytes, Pattern& pattern, PatternError& error);
// readPatternName on the inflated bytes of `in`, reading no more compressed
// bytes than `maxBytes` inflated ones need (twice over, and a header).
bool readGzipPatternName(std::istream& in, PatternFormat format, size_t maxBytes, char* name,
                         size_t size);
// `text` compressed as a gzip file, into `compressed`; false, with it empty,
// when zlib fails (memory).
bool gzipText(const std::string& text, std::string& compressed);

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
//
// With `wholeSize` given, a pattern larger than `limit` is clipped rather
// than refused: only its part in the limit's width and height from its
// top-left corner is kept (its size cut to the limit), and on success
// `*wholeSize` is the size the whole text describes, each side at least the
// pattern's: larger than the limit on a side exactly where cells or margins
// were left out. The memory stays bounded by the limit's area.
bool readPatternText(const char* text, size_t length, const char* source, const Point& limit,
                     Pattern& pattern, PatternError& error, Point* wholeSize = 0);

// The pattern written as RLE (writeRle), as text.
std::string rleText(const Pattern& pattern);

// The readers and writers of each format, which the two above choose from.
// `wholeSize`, where given, makes the read clip (see readPatternText).
bool readRle(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
             PatternError& error, Point* wholeSize = 0);
bool readCells(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
               PatternError& error, Point* wholeSize = 0);
// Life 1.06, or Life 1.05 where the first line says so (which never clips:
// a Life 1.05 pattern larger than the limit is refused).
bool readLife106(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                 PatternError& error, Point* wholeSize = 0);
bool readLife105(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                 PatternError& error);
// Life 1.05 after its first line, which another reader took: `in` starts at
// the second line.
bool readLife105Body(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                     PatternError& error);
bool readMacrocell(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                   PatternError& error);
bool readSav(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
             PatternError& error);
void writeRle(std::ostream& out, const Pattern& pattern);
void writeCells(std::ostream& out, const Pattern& pattern);
void writeLife106(std::ostream& out, const Pattern& pattern);
// Life 1.05 keeps no name or author: they are written as "#D" lines, which
// read back as comments.
void writeLife105(std::ostream& out, const Pattern& pattern);

#endif
