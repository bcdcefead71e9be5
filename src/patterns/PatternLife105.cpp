// Life 1.05: the line "#Life 1.05", then "#D" description lines, a rule line
// ("#N" for Conway's rule, or "#R <survival>/<birth>"), and blocks of cells:
// "#P <x> <y>" puts the block's top-left cell at (x, y), either negative, and
// each line after it is a row of '.' dead and '*' alive, trailing dead cells
// left out (an empty line is a row of dead cells). Rows before any "#P" start
// at (0, 0). The pattern's top-left cell is the least x and the least y of
// its live cells. Blocks must not give a cell twice.
#include "patterns/CellStore.h"
#include "patterns/PatternFormat.h"
#include "patterns/PatternText.h"

#include <istream>
#include <ostream>

using namespace patterntext;

namespace {

const int64_t firstPosition = -2147483647 - 1;
const int64_t lastPosition = 2147483647;

class Life105Reader : private TextReader {
public:
    Life105Reader(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                  PatternError& error, bool headerRead)
        : TextReader(in, source, limit, pattern, error, 0, headerRead ? 2 : 1),
          headerRead(headerRead), cells(this->limit), blockX(0), blockY(0), row(0) {}

    bool read() { return finish(readAll()); }

private:
    bool readAll();
    bool takeHashLine(const char* hashLine, size_t length);
    bool takeBlockStart(const char* numbers, const char* end);
    bool takeRow(const char* cellsText, size_t length);
    // Says that a cell is given twice, and returns false.
    bool overlap();

    const bool headerRead; // the first line was taken before
    CellStore cells;
    // The current block's top-left cell, and the row the next line is.
    int32_t blockX, blockY;
    int64_t row;
};

bool Life105Reader::readAll() {
    if (!headerRead) {
        if (!readLine()) {
            return false;
        }
        const char* first = line.getText();
        const char* end = first + line.getLength();
        const bool header = takeWord(first, end, "#life") && takeWord(first, end, "1.05");
        skipBlanks(first, end);
        if (!header || first != end) {
            error.set(source, 1, "expected \"#Life 1.05\" on the first line");
            return false;
        }
    }
    while (text.peek() != TextSource::END) {
        if (!readLine()) {
            return false;
        }
        const char* start = line.getText();
        const size_t length = line.getLength();
        const bool ok = length > 0 && start[0] == '#' ? takeHashLine(start + 1, length - 1)
                                                      : takeRow(start, length);
        if (!ok) {
            return false;
        }
    }
    if (!cells.moveInto(pattern)) {
        return outOfMemory();
    }
    return !cells.hasRepeat() || overlap();
}

bool Life105Reader::takeHashLine(const char* hashLine, size_t length) {
    if (length == 0) {
        return true;
    }
    const char kind = hashLine[0];
    const char* rest = hashLine + 1;
    const char* end = hashLine + length;
    switch (kind) {
    case 'D':
    case 'C':
        return keepComment(Pattern::DESCRIPTION, rest, length - 1);
    case 'O':
        return keepComment(Pattern::AUTHOR, rest, length - 1);
    case 'R': {
        skipBlanks(rest, end);
        const char* ruleEnd = end;
        while (ruleEnd != rest && isBlank(static_cast<unsigned char>(ruleEnd[-1]))) {
            --ruleEnd;
        }
        return readRule(rest, static_cast<size_t>(ruleEnd - rest),
                        static_cast<size_t>(ruleEnd - rest));
    }
    case 'P':
        return takeBlockStart(rest, end);
    default:
        // "#N", Conway's own rule, and lines that say nothing the game keeps.
        return true;
    }
}

bool Life105Reader::takeBlockStart(const char* numbers, const char* end) {
    const char* p = numbers;
    skipBlanks(p, end);
    int32_t x = 0, y = 0;
    bool good = readSignedNumber(p, end, x);
    const char* gap = p;
    skipBlanks(p, end);
    good = good && p != gap && readSignedNumber(p, end, y);
    skipBlanks(p, end);
    if (!good || p != end) {
        error.set(source, text.getLine(), "expected a block \"#P <x> <y>\", two whole numbers");
        return false;
    }
    blockX = x;
    blockY = y;
    row = 0;
    return true;
}

bool Life105Reader::takeRow(const char* cellsText, size_t length) {
    const int64_t y = static_cast<int64_t>(blockY) + row;
    ++row;
    const char* end = cellsText + length;
    while (end != cellsText && isBlank(static_cast<unsigned char>(end[-1]))) {
        --end;
    }
    for (const char* p = cellsText; p != end; ++p) {
        if (*p == '.') {
            continue;
        }
        if (*p != '*') {
            return stray(static_cast<unsigned char>(*p));
        }
        const int64_t x = static_cast<int64_t>(blockX) + (p - cellsText);
        if (x > lastPosition || y > lastPosition || x < firstPosition) {
            error.set(source, text.getLine(), "cell beyond the 32-bit positions");
            return false;
        }
        if (!takeStoreAdding(cells.add(static_cast<int32_t>(x), static_cast<int32_t>(y)))) {
            return false;
        }
        if (cells.hasRepeat()) {
            return overlap();
        }
    }
    return true;
}

bool Life105Reader::overlap() {
    const CellStore::Cell cell = cells.firstRepeat();
    error.set(source, 0, "blocks overlap: cell %d, %d is given twice", static_cast<int>(cell.x),
              static_cast<int>(cell.y));
    return false;
}

} // namespace

bool readLife105(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                 PatternError& error) {
    Life105Reader reader(in, source, limit, pattern, error, false);
    return reader.read();
}

bool readLife105Body(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                     PatternError& error) {
    Life105Reader reader(in, source, limit, pattern, error, true);
    return reader.read();
}

void writeLife105(std::ostream& out, const Pattern& pattern) {
    out << "#Life 1.05\n";
    writeComments(out, pattern, "#D ", "#D ", "#D ");
    out << "#N\n";
    const Point size = pattern.getSize();
    const uint32_t population = pattern.getPopulation();
    if (population == 0) {
        return;
    }
    // The block's corner as Life 1.05 files have it: the pattern's middle at
    // (0, 0).
    out << "#P " << -static_cast<int32_t>(size.x / 2) << ' ' << -static_cast<int32_t>(size.y / 2)
        << '\n';
    const uint32_t lastRow = pattern.getCell(population - 1).y;
    uint32_t index = 0;
    for (uint32_t y = 0; y <= lastRow; ++y) {
        uint32_t column = 0;
        for (; index < population && pattern.getCell(index).y == y; ++index) {
            for (; column < pattern.getCell(index).x; ++column) {
                out << '.';
            }
            out << '*';
            ++column;
        }
        out << (column == 0 ? ".\n" : "\n");
    }
}
