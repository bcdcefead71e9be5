// Pattern text held in memory, as the clipboard hands it over: its format
// told from its opening lines, since no file name tells it, then read by that
// format's own reader straight from the buffer, without a copy.
#include "patterns/PatternFormat.h"
#include "patterns/PatternText.h"

#include <istream>
#include <sstream>
#include <stdlib.h>
#include <streambuf>
#include <string.h>

using namespace patterntext;

namespace {

// A stream buffer over bytes in memory, which it only reads.
class MemoryBuffer : public std::streambuf {
public:
    MemoryBuffer(const char* text, size_t length) {
        // The get area is only read from: std::streambuf asks for char*.
        char* start = const_cast<char*>(text);
        setg(start, start, start + length);
    }

private:
    MemoryBuffer(const MemoryBuffer&);
    MemoryBuffer& operator=(const MemoryBuffer&);
};

const char byteOrderMark[] = "\xef\xbb\xbf";

bool startsWithMark(const char* text, size_t length) {
    return length >= 3 && text[0] == byteOrderMark[0] && text[1] == byteOrderMark[1] &&
           text[2] == byteOrderMark[2];
}

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Where the first line holding more than blanks starts in [text, end), its
// first such byte at `first`; false when no line does.
bool findFirstLine(const char* text, const char* end, const char*& lineStart, const char*& first) {
    lineStart = text;
    for (const char* p = text; p != end; ++p) {
        if (isLineEnd(*p)) {
            lineStart = p + 1;
        } else if (!isBlank(static_cast<unsigned char>(*p))) {
            first = p;
            return true;
        }
    }
    return false;
}

// The format the line from `first` (before `end`, its line end or the text's)
// opens.
// readPattern, clipping where `wholeSize` is given (see readPatternText); a
// format whose reader cannot clip refuses what is larger than the limit.
bool readClipping(std::istream& in, PatternFormat format, const char* source, const Point& limit,
                  Pattern& pattern, PatternError& error, Point* wholeSize) {
    switch (format) {
    case PATTERN_RLE:
        return readRle(in, source, limit, pattern, error, wholeSize);
    case PATTERN_CELLS:
        return readCells(in, source, limit, pattern, error, wholeSize);
    case PATTERN_LIFE_106:
        return readLife106(in, source, limit, pattern, error, wholeSize);
    default:
        break;
    }
    if (!readPattern(in, format, source, limit, pattern, error)) {
        return false;
    }
    if (wholeSize != 0) {
        *wholeSize = pattern.getSize();
    }
    return true;
}

PatternFormat formatOfLine(const char* first, const char* end) {
    const char* lineEnd = first;
    while (lineEnd != end && !isLineEnd(*lineEnd)) {
        ++lineEnd;
    }
    const char* p = first;
    if (takeWord(p, lineEnd, "#life")) {
        if (!takeWord(p, lineEnd, "1.06")) {
            return PATTERN_UNKNOWN; // Life 1.05 and others: not read here
        }
        skipBlanks(p, lineEnd);
        return p == lineEnd ? PATTERN_LIFE_106 : PATTERN_UNKNOWN;
    }
    p = first;
    if (*p == '#' || (takeWord(p, lineEnd, "x") && takeWord(p, lineEnd, "="))) {
        return PATTERN_RLE;
    }
    return *first == '!' || *first == '.' || *first == 'O' ? PATTERN_CELLS : PATTERN_UNKNOWN;
}

// Counts the lines from `text` to `from` (the start of a line) into the line
// number `error` gives, so that it counts in the text as the player has it.
void addSkippedLines(const char* text, const char* from, const char* source, PatternError& error) {
    uint32_t skipped = 0;
    for (const char* p = text; p != from; ++p) {
        // "\r\n" ends one line, as a lone '\r' or '\n' does.
        skipped += *p == '\n' || (*p == '\r' && (p + 1 == from || p[1] != '\n')) ? 1 : 0;
    }
    const size_t sourceLength = strlen(source);
    const char* message = error.getMessage();
    if (skipped == 0 || strncmp(message, source, sourceLength) != 0 ||
        strncmp(message + sourceLength, ", line ", 7) != 0) {
        return;
    }
    char* rest = 0;
    const unsigned long line = strtoul(message + sourceLength + 7, &rest, 10);
    if (rest[0] != ':' || rest[1] != ' ') {
        return;
    }
    // The message moves out of the error before the error is set again.
    const std::string what(rest + 2);
    error.set(source, static_cast<uint32_t>(line) + skipped, "%s", what.c_str());
}

} // namespace

PatternFormat patternFormatOfText(const char* text, size_t length) {
    const char* start = text + (startsWithMark(text, length) ? 3 : 0);
    const char* lineStart = 0;
    const char* first = 0;
    return findFirstLine(start, text + length, lineStart, first)
               ? formatOfLine(first, text + length)
               : PATTERN_UNKNOWN;
}

bool readPatternText(const char* text, size_t length, const char* source, const Point& limit,
                     Pattern& pattern, PatternError& error, Point* wholeSize) {
    pattern.clear();
    error.clear();
    if (length > MAX_PATTERN_TEXT_BYTES) {
        error.set(source, 0, "text of %lu bytes is larger than %lu bytes",
                  static_cast<unsigned long>(length),
                  static_cast<unsigned long>(MAX_PATTERN_TEXT_BYTES));
        return false;
    }
    const char* start = text + (startsWithMark(text, length) ? 3 : 0);
    const char* end = text + length;
    const char* lineStart = 0;
    const char* first = 0;
    const PatternFormat format =
        findFirstLine(start, end, lineStart, first) ? formatOfLine(first, end) : PATTERN_UNKNOWN;
    if (format == PATTERN_UNKNOWN) {
        error.set(source, 0, "not a pattern in RLE, plaintext or Life 1.06");
        return false;
    }
    // Life 1.06 wants its header on the first line; the others skip blank
    // lines themselves.
    const char* from = format == PATTERN_LIFE_106 ? lineStart : start;
    MemoryBuffer buffer(from, static_cast<size_t>(end - from));
    std::istream in(&buffer);
    if (readClipping(in, format, source, limit, pattern, error, wholeSize)) {
        return true;
    }
    addSkippedLines(start, from, source, error);
    return false;
}

std::string rleText(const Pattern& pattern) {
    std::ostringstream out;
    writeRle(out, pattern);
    return out.str();
}
