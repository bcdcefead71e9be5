/*
 * Picks a pattern's format from its file name, passes reads and writes to that format's own
 * functions, and builds the error line for the player. A compressed name yields the format of its
 * contents, so callers must ask isGzipName separately whether to inflate. A format that cannot be
 * served fails through the PatternError when reading and through the stream's state when writing.
 */
#include "patterns/PatternFormat.h"

#include <ostream>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <string>

namespace {

// Whether `name` ends in `extension` (lower case, with its dot), in any case.
bool endsWith(const char* name, const char* extension) {
    const size_t nameLength = strlen(name);
    const size_t extensionLength = strlen(extension);
    // An extension with nothing before it does not count, but the whole path is measured: ".rle"
    // fails where "folder/.rle" passes.
    if (nameLength <= extensionLength) {
        return false;
    }
    const char* tail = name + nameLength - extensionLength;
    for (size_t i = 0; i < extensionLength; ++i) {
        const char c =
            tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
        if (c != extension[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

const char* const patternExtensions = ".rle, .cells, .lif, .life, .mc or .sav, each also .gz";

PatternFormat patternFormatOf(const char* fileName) {
    // "<name>.<extension>.gz": the name as it would be uncompressed.
    std::string uncompressed;
    if (isGzipName(fileName)) {
        // Drops the three characters of ".gz", once only: "a.rle.GZ" becomes "a.rle", while
        // "a.rle.gz.gz" becomes "a.rle.gz" and ends as unknown. The string is declared outside
        // this block because `fileName` points into it from here on.
        uncompressed.assign(fileName, strlen(fileName) - 3);
        fileName = uncompressed.c_str();
    }
    if (endsWith(fileName, ".rle")) {
        return PATTERN_RLE;
    }
    if (endsWith(fileName, ".cells")) {
        return PATTERN_CELLS;
    }
    if (endsWith(fileName, ".lif") || endsWith(fileName, ".life")) {
        return PATTERN_LIFE_106;
    }
    if (endsWith(fileName, ".sav")) {
        return PATTERN_SAV;
    }
    if (endsWith(fileName, ".mc")) {
        return PATTERN_MACROCELL;
    }
    return PATTERN_UNKNOWN;
}

bool isGzipName(const char* fileName) {
    return endsWith(fileName, ".gz");
}

void PatternError::set(const char* source, uint32_t line, const char* format, ...) {
    // Each new message drops the mark, so markTooLarge has to be called after set.
    tooLarge = false;
    int used = line != 0 ? snprintf(text, sizeof text, "%s, line %u: ", source, line)
                         : snprintf(text, sizeof text, "%s: ", source);
    if (used < 0) {
        used = 0;
        text[0] = '\0';
    }
    // snprintf returns the length it wanted, which may exceed the buffer. With a source of 600
    // bytes the prefix alone fills `text`, and without this test the size left would wrap round to
    // a huge value.
    if (static_cast<size_t>(used) < sizeof text - 1) {
        va_list args;
        va_start(args, format);
        vsnprintf(text + used, sizeof text - static_cast<size_t>(used), format, args);
        va_end(args);
    }
}

bool readPattern(std::istream& in, PatternFormat format, const char* source, const Point& limit,
                 Pattern& pattern, PatternError& error) {
    switch (format) {
    case PATTERN_RLE:
        return readRle(in, source, limit, pattern, error);
    case PATTERN_CELLS:
        return readCells(in, source, limit, pattern, error);
    case PATTERN_LIFE_106:
        return readLife106(in, source, limit, pattern, error);
    case PATTERN_SAV:
        return readSav(in, source, limit, pattern, error);
    case PATTERN_LIFE_105:
        return readLife105(in, source, limit, pattern, error);
    case PATTERN_MACROCELL:
        return readMacrocell(in, source, limit, pattern, error);
    case PATTERN_UNKNOWN:
        break;
    }
    // No reader has run on this path, so the promise of an empty pattern on failure is kept here.
    pattern.clear();
    error.set(source, 0, "not a pattern format (%s)", patternExtensions);
    return false;
}

void writePattern(std::ostream& out, PatternFormat format, const Pattern& pattern) {
    switch (format) {
    case PATTERN_RLE:
        writeRle(out, pattern);
        break;
    case PATTERN_CELLS:
        writeCells(out, pattern);
        break;
    case PATTERN_LIFE_106:
        writeLife106(out, pattern);
        break;
    case PATTERN_LIFE_105:
        writeLife105(out, pattern);
        break;
    case PATTERN_SAV:
    case PATTERN_MACROCELL:
    case PATTERN_UNKNOWN:
        // There is no PatternError to fill when writing, so the stream's state is the one place a
        // caller can see the refusal.
        out.setstate(std::ios::failbit);
        break;
    }
}
