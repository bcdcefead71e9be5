// Life 1.06: the line "#Life 1.06", then one live cell per line as two
// whole numbers "x y", either of them negative. Lines starting with '#' after
// the first are the name ("#N"), an author ("#O") or comments ("#D", "#C");
// empty lines are skipped. The pattern's top-left cell is the least x and the
// least y.
#include "patterns/Capacity.h"
#include "patterns/PatternFormat.h"
#include "patterns/PatternText.h"

#include <algorithm>
#include <istream>
#include <ostream>

using namespace patterntext;

namespace {

// Reads an optionally signed whole number in the 32-bit range.
bool readCoordinate(const char*& text, const char* end, int32_t& value) {
    const bool negative = text != end && *text == '-';
    const char* p = text + (text != end && (*text == '-' || *text == '+') ? 1 : 0);
    uint32_t magnitude = 0;
    if (!readNumber(p, end, magnitude) || magnitude > (negative ? 0x80000000u : 0x7fffffffu)) {
        return false;
    }
    value = negative ? static_cast<int32_t>(0u - magnitude) : static_cast<int32_t>(magnitude);
    text = p;
    return true;
}

// A cell as the file gives it.
struct ReadCell {
    int32_t x, y;
};

bool operator<(const ReadCell& a, const ReadCell& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

bool operator==(const ReadCell& a, const ReadCell& b) {
    return a.x == b.x && a.y == b.y;
}

class Life106Reader : private TextReader {
public:
    Life106Reader(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                  PatternError& error, Point* wholeSize)
        : TextReader(in, source, limit, pattern, error, wholeSize), named(false), anyCell(false),
          cellsRead(0), readCount(0), readCapacity(0), minX(0), maxX(0), minY(0), maxY(0) {}
    ~Life106Reader() { delete[] cellsRead; }

    bool read() { return finish(readAll()); }

private:
    bool readAll();
    bool takeHashLine(const char* hashLine, size_t length);
    bool takeCell(const char* cell, size_t length);
    // The cells moved so that the least x and y are 0.
    bool placeCells();

    // Makes room for one more cell: first by dropping repeated cells (and,
    // clipping, those beyond the limit), and only when that leaves the store
    // more than half full by growing it.
    bool makeRoom();
    // Sorts the cells, drops repeats and, clipping, the cells beyond the
    // limit from the least x and y read so far.
    void tidyCells();
    // Whether (x, y) lies within the limit from the least x and y so far.
    bool withinLimit(int32_t x, int32_t y) const {
        // Unsigned differences: they cannot overflow 32 bits.
        return static_cast<uint32_t>(x) - static_cast<uint32_t>(minX) < limit.x &&
               static_cast<uint32_t>(y) - static_cast<uint32_t>(minY) < limit.y;
    }

    bool named;
    bool anyCell; // a cell was read: the least and most x and y hold
    // The cells as read; owned. A cell given again is dropped when the store
    // fills, so that its capacity stays below four times the pattern's cells
    // (or 16), however often the file repeats them. A clipping read keeps
    // only cells within the limit from the least x and y so far, dropping
    // those a new least leaves beyond it when the store fills and at the
    // end: the least only falls, so a cell beyond the limit once is beyond
    // it for good, and the store stays bounded by the limit's area.
    ReadCell* cellsRead;
    size_t readCount;
    size_t readCapacity;
    int32_t minX, maxX, minY, maxY;
};

bool Life106Reader::readAll() {
    if (!readLine()) {
        return false;
    }
    const char* first = line.getText();
    const char* end = first + line.getLength();
    const bool header = takeWord(first, end, "#life") && takeWord(first, end, "1.06");
    skipBlanks(first, end);
    if (!header || first != end) {
        error.set(source, 1, "expected \"#Life 1.06\" on the first line");
        return false;
    }
    while (text.peek() != TextSource::END) {
        if (!readLine()) {
            return false;
        }
        const char* start = line.getText();
        const size_t length = line.getLength();
        const bool ok = length > 0 && start[0] == '#' ? takeHashLine(start + 1, length - 1)
                                                      : takeCell(start, length);
        if (!ok) {
            return false;
        }
    }
    return placeCells();
}

bool Life106Reader::takeHashLine(const char* hashLine, size_t length) {
    if (length == 0) {
        return true;
    }
    const char kind = hashLine[0];
    if (kind == 'N' && !named) {
        named = true;
        return keepName(hashLine + 1, length - 1);
    }
    if (kind == 'N' || kind == 'D' || kind == 'C') {
        return keepComment(Pattern::DESCRIPTION, hashLine + 1, length - 1);
    }
    if (kind == 'O') {
        return keepComment(Pattern::AUTHOR, hashLine + 1, length - 1);
    }
    return true;
}

bool Life106Reader::takeCell(const char* cell, size_t length) {
    const char* p = cell;
    const char* end = cell + length;
    skipBlanks(p, end);
    if (p == end) {
        return true; // an empty line
    }
    int32_t x = 0, y = 0;
    bool good = readCoordinate(p, end, x);
    const char* gap = p;
    skipBlanks(p, end);
    good = good && p != gap && readCoordinate(p, end, y);
    skipBlanks(p, end);
    if (!good || p != end) {
        error.set(source, text.getLine(), "expected a cell \"<x> <y>\", two whole numbers");
        return false;
    }
    if (!anyCell) {
        anyCell = true;
        minX = maxX = x;
        minY = maxY = y;
    }
    minX = x < minX ? x : minX;
    maxX = x > maxX ? x : maxX;
    minY = y < minY ? y : minY;
    maxY = y > maxY ? y : maxY;
    if (clipping()) {
        if (!withinLimit(x, y)) {
            return true;
        }
    } else if (static_cast<uint32_t>(maxX) - static_cast<uint32_t>(minX) >= limit.x) {
        // Spans as unsigned differences: they cannot overflow 32 bits.
        return tooWide();
    } else if (static_cast<uint32_t>(maxY) - static_cast<uint32_t>(minY) >= limit.y) {
        return tooTall();
    }
    if (!makeRoom()) {
        return outOfMemory();
    }
    cellsRead[readCount].x = x;
    cellsRead[readCount].y = y;
    ++readCount;
    return true;
}

bool Life106Reader::makeRoom() {
    if (readCount < readCapacity) {
        return true;
    }
    tidyCells();
    return (readCount < readCapacity && readCount <= readCapacity / 2) ||
           ensureCapacity(cellsRead, readCapacity, readCount, readCount + 1);
}

void Life106Reader::tidyCells() {
    if (clipping()) {
        size_t kept = 0;
        for (size_t i = 0; i < readCount; ++i) {
            if (withinLimit(cellsRead[i].x, cellsRead[i].y)) {
                cellsRead[kept++] = cellsRead[i];
            }
        }
        readCount = kept;
    }
    std::sort(cellsRead, cellsRead + readCount);
    readCount = static_cast<size_t>(std::unique(cellsRead, cellsRead + readCount) - cellsRead);
}

bool Life106Reader::placeCells() {
    tidyCells();
    if (clipping() && anyCell) {
        // Spans of up to 2^32 - 1 cells; the whole size says at most that.
        const uint32_t spanX = static_cast<uint32_t>(maxX) - static_cast<uint32_t>(minX);
        const uint32_t spanY = static_cast<uint32_t>(maxY) - static_cast<uint32_t>(minY);
        describe(spanX + (spanX < 0xffffffffu ? 1 : 0), spanY + (spanY < 0xffffffffu ? 1 : 0));
    }
    for (size_t i = 0; i < readCount; ++i) {
        const uint32_t x = static_cast<uint32_t>(cellsRead[i].x) - static_cast<uint32_t>(minX);
        const uint32_t y = static_cast<uint32_t>(cellsRead[i].y) - static_cast<uint32_t>(minY);
        if (!pattern.addCell(x, y)) {
            return outOfMemory();
        }
    }
    pattern.finishCells();
    return true;
}

} // namespace

bool readLife106(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                 PatternError& error, Point* wholeSize) {
    Life106Reader reader(in, source, limit, pattern, error, wholeSize);
    return reader.read();
}

void writeLife106(std::ostream& out, const Pattern& pattern) {
    out << "#Life 1.06\n";
    writeComments(out, pattern, "#N ", "#O ", "#D ");
    for (uint32_t i = 0; i < pattern.getPopulation(); ++i) {
        const Point cell = pattern.getCell(i);
        out << cell.x << ' ' << cell.y << '\n';
    }
}
