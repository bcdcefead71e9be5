// Feeds arbitrary bytes to one pattern reader (LIFE_FUZZ_FORMAT names its
// format at build time; PATTERN_UNKNOWN stands for text whose format is told
// from its opening lines, as the clipboard's is) and checks what it gives
// back: a failure leaves an empty pattern and a line that names the input; a
// success leaves a pattern within the limit, its cells in order and inside
// its size, which written in the same format (RLE for told text and for
// macrocell, which has no writer) reads back the same. Its name, read from the opening bytes alone
// as a list of patterns reads it, keeps to the bytes and room allowed. With
// LIFE_FUZZ_GZIP set, the bytes are gzip data of the format.
#include "../support/PatternChecks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace lifetest;

namespace {

const PatternFormat format = LIFE_FUZZ_FORMAT;
#if !defined(LIFE_FUZZ_GZIP)
#define LIFE_FUZZ_GZIP 0
#endif
// The input is gzip data of the format, inflated up to a cap as files are.
const bool gzip = LIFE_FUZZ_GZIP;
const size_t inflatedCap = 1024 * 1024;
const Point limit(40, 30);

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "pattern reader fuzzer: %s\n", what);
        std::abort();
    }
}

bool inOrderAndInside(const Pattern& pattern) {
    for (uint32_t i = 0; i < pattern.getPopulation(); ++i) {
        const Point cell = pattern.getCell(i);
        if (cell.x >= pattern.getSize().x || cell.y >= pattern.getSize().y) {
            return false;
        }
        if (i > 0) {
            const Point before = pattern.getCell(i - 1);
            if (!(before.y < cell.y || (before.y == cell.y && before.x < cell.x))) {
                return false;
            }
        }
    }
    return true;
}

// For told text, the clipping read (as a paste larger than the world takes
// it) against the reads that refuse: what fits reads the same, and what is
// clipped is the top-left part of the same text read with a larger limit.
void checkClipping(const std::string& text, const Pattern& refused, bool readWhole) {
    Pattern clipped;
    PatternError error;
    Point whole;
    const bool read =
        readPatternText(text.data(), text.size(), "fuzz", limit, clipped, error, &whole);
    if (readWhole) {
        require(read && whole == refused.getSize() && picture(clipped) == picture(refused),
                "what fits reads differently when clipping");
        return;
    }
    if (!read) {
        return;
    }
    require(limit >= clipped.getSize() && whole >= clipped.getSize(), "clipped beyond the limit");
    require(inOrderAndInside(clipped), "clipped cells out of order or outside the size");
    Pattern larger;
    const Point largerLimit(400, 300);
    if (readPatternText(text.data(), text.size(), "fuzz", largerLimit, larger, error)) {
        Picture expected = picture(larger);
        expected.resize(std::min<size_t>(expected.size(), limit.y));
        for (size_t y = 0; y < expected.size(); ++y) {
            expected[y].resize(std::min<size_t>(expected[y].size(), limit.x));
        }
        require(picture(clipped) == expected, "clipped cells are not the top-left part");
        require(whole == larger.getSize(), "the whole size is not the pattern's");
    }
}

// Reads `text` as the build's reader does.
bool readInput(const std::string& text, Pattern& pattern, PatternError& error, const char* source) {
    if (gzip) {
        std::istringstream in(text);
        return readGzipPattern(in, format, source, limit, inflatedCap, pattern, error);
    }
    if (format == PATTERN_UNKNOWN) {
        return readPatternText(text.data(), text.size(), source, limit, pattern, error);
    }
    return readText(text, format, pattern, error, limit, source);
}

// What a pattern read is written in to be read again: its own format where
// it has a writer, else RLE.
const PatternFormat writtenFormat =
    format == PATTERN_UNKNOWN || format == PATTERN_MACROCELL ? PATTERN_RLE : format;

bool readWritten(const std::string& text, Pattern& pattern, PatternError& error) {
    if (gzip) {
        std::string compressed;
        require(gzipText(text, compressed), "no memory to compress");
        return readInput(compressed, pattern, error, "again");
    }
    if (format == PATTERN_MACROCELL) {
        return readText(text, PATTERN_RLE, pattern, error, limit, "again");
    }
    return readInput(text, pattern, error, "again");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The name a list of patterns shows, from the opening bytes alone.
    if (format != PATTERN_UNKNOWN) {
        std::istringstream in(text);
        const size_t allowed = 64;
        char name[16];
        const bool named = gzip ? readGzipPatternName(in, format, allowed, name, sizeof name)
                                : readPatternName(in, format, allowed, name, sizeof name);
        require(std::memchr(name, '\0', sizeof name) != 0, "name not ended in its room");
        require(named != (name[0] == '\0'), "a name given but empty, or none but text");
        require(in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in) <=
                    static_cast<std::streamoff>(gzip ? 2 * allowed + 65536 : allowed),
                "read past the bytes allowed for the name");
    }

    Pattern pattern;
    PatternError error;
    const bool read = readInput(text, pattern, error, "fuzz");
    if (format == PATTERN_UNKNOWN) {
        checkClipping(text, pattern, read);
    }
    if (!read) {
        require(std::strncmp(error.getMessage(), "fuzz", 4) == 0,
                "message does not name the input");
        require(pattern.getPopulation() == 0 && pattern.getSize() == Point(0, 0) &&
                    pattern.getName()[0] == '\0' && pattern.getCommentCount() == 0,
                "a failed read left a pattern behind");
        return 0;
    }
    require(!error.isSet(), "a good read left a message");
    require(limit >= pattern.getSize(), "pattern beyond the limit");
    require(inOrderAndInside(pattern), "cells out of order or outside the size");

    std::ostringstream out;
    if (format == PATTERN_SAV) {
        require(writeSav(out, pattern, Point(40, 30), Point(0, 0)), "a pattern read did not fit");
    } else {
        writePattern(out, writtenFormat, pattern);
    }
    Pattern again;
    require(readWritten(out.str(), again, error), "what was written does not read");
    const bool liveAreaOnly =
        format == PATTERN_LIFE_106 || format == PATTERN_LIFE_105 || format == PATTERN_SAV;
    require(liveAreaOnly ? liveArea(picture(again)) == liveArea(picture(pattern))
                         : picture(again) == picture(pattern),
            "cells changed on the way back");
    // Life 1.05 keeps names and authors as descriptions, world files none.
    if (format != PATTERN_SAV && format != PATTERN_LIFE_105) {
        require(std::strcmp(again.getName(), pattern.getName()) == 0,
                "name changed on the way back");
        require(comments(again) == comments(pattern), "comments changed on the way back");
    }
    // Where the format holds a rule (RLE, a world file), it comes back; so
    // does an RLE's grid.
    if (format == PATTERN_RLE || format == PATTERN_UNKNOWN || format == PATTERN_SAV) {
        require(again.getRule() == pattern.getRule(), "rule changed on the way back");
    }
    if (format == PATTERN_RLE || format == PATTERN_UNKNOWN) {
        require(again.hasGrid() == pattern.hasGrid() &&
                    again.getGridTopology() == pattern.getGridTopology() &&
                    again.getGridSize() == pattern.getGridSize(),
                "grid changed on the way back");
    }
    return 0;
}
