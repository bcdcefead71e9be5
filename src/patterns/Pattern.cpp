#include "patterns/Pattern.h"

#include "patterns/Capacity.h"

#include <algorithm>
#include <new>
#include <string.h>

namespace {

const size_t maxSize = static_cast<size_t>(-1);

uint32_t pack(uint32_t x, uint32_t y) {
    return y << 16 | x;
}
uint32_t columnOf(uint32_t cell) {
    return cell & 0xffffu;
}
uint32_t rowOf(uint32_t cell) {
    return cell >> 16;
}

// The part of `text` left after white space is dropped from both ends.
void trim(const char*& text, size_t& length) {
    while (length > 0 && Pattern::isSpace(static_cast<unsigned char>(text[0]))) {
        ++text;
        --length;
    }
    while (length > 0 && Pattern::isSpace(static_cast<unsigned char>(text[length - 1]))) {
        --length;
    }
}

// Copies `length` bytes to `out`, tabs as spaces and other control bytes as
// '?', and ends them with a NUL.
void copyClean(const char* text, size_t length, char* out) {
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out[i] = c == '\t' ? ' ' : (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    out[length] = '\0';
}

} // namespace

bool Pattern::isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

Pattern::Pattern()
    : size(0, 0), rule(), ruleGiven(false), gridTopology(TOPOLOGY_BOUNDED), gridSize(0, 0),
      gridGiven(false), cells(0), cellCount(0), cellCapacity(0), name(0), commentText(0),
      commentBytes(0), commentTextCapacity(0), commentStarts(0), commentCount(0),
      commentStartCapacity(0) {}

Pattern::~Pattern() {
    clear();
}

void Pattern::clear() {
    delete[] cells;
    delete[] name;
    delete[] commentText;
    delete[] commentStarts;
    size = Point(0, 0);
    rule = Rule();
    ruleGiven = false;
    gridTopology = TOPOLOGY_BOUNDED;
    gridSize = Point(0, 0);
    gridGiven = false;
    cells = 0;
    cellCount = 0;
    cellCapacity = 0;
    name = 0;
    commentText = 0;
    commentBytes = 0;
    commentTextCapacity = 0;
    commentStarts = 0;
    commentCount = 0;
    commentStartCapacity = 0;
}

bool Pattern::assign(const Pattern& other) {
    bool copied =
        copyCellsFrom(other) && (other.name == 0 || setName(other.name, strlen(other.name)));
    for (uint32_t i = 0; copied && i < other.commentCount; ++i) {
        const char* comment = other.getComment(i);
        copied = addComment(other.getCommentKind(i), comment, strlen(comment));
    }
    if (!copied) {
        clear();
        return false;
    }
    rule = other.rule;
    ruleGiven = other.ruleGiven;
    gridTopology = other.gridTopology;
    gridSize = other.gridSize;
    gridGiven = other.gridGiven;
    return true;
}

bool Pattern::isAlive(uint32_t x, uint32_t y) const {
    return x < size.x && y < size.y && std::binary_search(cells, cells + cellCount, pack(x, y));
}

uint32_t Pattern::firstCellFrom(uint32_t x, uint32_t y) const {
    return static_cast<uint32_t>(std::lower_bound(cells, cells + cellCount, pack(x, y)) - cells);
}

bool Pattern::addCell(uint32_t x, uint32_t y) {
    if (!ensureCapacity(cells, cellCapacity, cellCount, static_cast<size_t>(cellCount) + 1)) {
        return false;
    }
    cells[cellCount++] = pack(x, y);
    return true;
}

void Pattern::finishCells() {
    bool ordered = true;
    for (uint32_t i = 1; ordered && i < cellCount; ++i) {
        ordered = cells[i - 1] < cells[i];
    }
    if (!ordered) {
        std::sort(cells, cells + cellCount);
        cellCount = static_cast<uint32_t>(std::unique(cells, cells + cellCount) - cells);
    }
    for (uint32_t i = 0; i < cellCount; ++i) {
        size.x = std::max(size.x, columnOf(cells[i]) + 1);
    }
    if (cellCount > 0) {
        size.y = std::max(size.y, rowOf(cells[cellCount - 1]) + 1);
    }
}

bool Pattern::copyCellsFrom(const Pattern& source, const Point& limit) {
    if (limit >= source.size) {
        return copyCellsFrom(source);
    }
    clear();
    uint32_t kept = 0;
    for (uint32_t i = 0; i < source.cellCount; ++i) {
        const Point cell = source.getCell(i);
        kept += cell.x < limit.x && cell.y < limit.y ? 1 : 0;
    }
    if (kept > 0) {
        cells = new (std::nothrow) uint32_t[kept];
        if (cells == 0) {
            return false;
        }
    }
    for (uint32_t i = 0; i < source.cellCount; ++i) {
        const Point cell = source.getCell(i);
        if (cell.x < limit.x && cell.y < limit.y) {
            cells[cellCount++] = source.cells[i];
        }
    }
    cellCapacity = kept;
    size = Point(source.size.x < limit.x ? source.size.x : limit.x,
                 source.size.y < limit.y ? source.size.y : limit.y);
    return true;
}

bool Pattern::copyCellsFrom(const Pattern& source) {
    clear();
    if (source.cellCount > 0) {
        cells = new (std::nothrow) uint32_t[source.cellCount];
        if (cells == 0) {
            return false;
        }
        memcpy(cells, source.cells, source.cellCount * sizeof cells[0]);
    }
    cellCount = source.cellCount;
    cellCapacity = source.cellCount;
    size = source.size;
    return true;
}

void Pattern::trimToCells() {
    if (cellCount == 0) {
        size = Point(0, 0);
        return;
    }
    uint32_t left = size.x;
    uint32_t right = 0;
    for (uint32_t i = 0; i < cellCount; ++i) {
        left = std::min(left, columnOf(cells[i]));
        right = std::max(right, columnOf(cells[i]));
    }
    const uint32_t top = rowOf(cells[0]);
    // Moving every cell by the same amount keeps their order.
    for (uint32_t i = 0; i < cellCount; ++i) {
        cells[i] = pack(columnOf(cells[i]) - left, rowOf(cells[i]) - top);
    }
    size = Point(right - left + 1, rowOf(cells[cellCount - 1]) + 1);
}

bool Pattern::setName(const char* text, size_t length) {
    trim(text, length);
    char* fresh = length < maxSize ? new (std::nothrow) char[length + 1] : 0;
    if (fresh == 0) {
        return false;
    }
    copyClean(text, length, fresh);
    delete[] name;
    name = fresh;
    return true;
}

bool Pattern::addComment(CommentKind kind, const char* text, size_t length) {
    trim(text, length);
    // A kind byte, the text and a NUL, at an offset that fits commentStarts.
    if (length > 0xffffffffu - 2 - commentBytes ||
        !ensureCapacity(commentText, commentTextCapacity, commentBytes,
                        commentBytes + length + 2) ||
        !ensureCapacity(commentStarts, commentStartCapacity, commentCount,
                        static_cast<size_t>(commentCount) + 1)) {
        return false;
    }
    commentStarts[commentCount++] = static_cast<uint32_t>(commentBytes);
    commentText[commentBytes] = kind == AUTHOR ? 'A' : 'D';
    copyClean(text, length, commentText + commentBytes + 1);
    commentBytes += length + 2;
    return true;
}

bool Pattern::rotateClockwise() {
    return rotate(true);
}

bool Pattern::rotateAnticlockwise() {
    return rotate(false);
}

bool Pattern::rotate(bool clockwise) {
    const Point turned(size.y, size.x);
    if (cellCount == 0) {
        size = turned;
        return true;
    }
    // The new rows are the old columns. Clockwise, a new row runs left to
    // right as the old column runs bottom to top, so the old cells are taken
    // last to first; anticlockwise, first to last, with the rows reversed.
    // Counting on the new row keeps that order within each row.
    uint32_t* turnedCells = new (std::nothrow) uint32_t[cellCount];
    uint32_t* rowStarts = new (std::nothrow) uint32_t[static_cast<size_t>(size.x) + 1];
    if (turnedCells == 0 || rowStarts == 0) {
        delete[] turnedCells;
        delete[] rowStarts;
        return false;
    }
    for (uint32_t row = 0; row <= size.x; ++row) {
        rowStarts[row] = 0;
    }
    for (uint32_t i = 0; i < cellCount; ++i) {
        const uint32_t x = columnOf(cells[i]);
        ++rowStarts[(clockwise ? x : size.x - 1 - x) + 1];
    }
    for (uint32_t row = 1; row <= size.x; ++row) {
        rowStarts[row] += rowStarts[row - 1];
    }
    for (uint32_t n = 0; n < cellCount; ++n) {
        const uint32_t cell = cells[clockwise ? cellCount - 1 - n : n];
        const uint32_t x = columnOf(cell);
        const uint32_t y = rowOf(cell);
        const uint32_t newRow = clockwise ? x : size.x - 1 - x;
        const uint32_t newColumn = clockwise ? size.y - 1 - y : y;
        turnedCells[rowStarts[newRow]++] = pack(newColumn, newRow);
    }
    delete[] rowStarts;
    delete[] cells;
    cells = turnedCells;
    cellCapacity = cellCount;
    size = turned;
    return true;
}

void Pattern::mirrorLeftRight() {
    // Each row's cells, mirrored, run right to left: reverse them row by row.
    uint32_t rowStart = 0;
    for (uint32_t i = 0; i < cellCount; ++i) {
        cells[i] = pack(size.x - 1 - columnOf(cells[i]), rowOf(cells[i]));
        if (i + 1 == cellCount || rowOf(cells[i + 1]) != rowOf(cells[i])) {
            std::reverse(cells + rowStart, cells + i + 1);
            rowStart = i + 1;
        }
    }
}

void Pattern::mirrorTopBottom() {
    // Reversing the whole store puts the rows in order again but each row's
    // cells right to left; a second reversal within each row mends that.
    for (uint32_t i = 0; i < cellCount; ++i) {
        cells[i] = pack(columnOf(cells[i]), size.y - 1 - rowOf(cells[i]));
    }
    std::reverse(cells, cells + cellCount);
    uint32_t rowStart = 0;
    for (uint32_t i = 0; i < cellCount; ++i) {
        if (i + 1 == cellCount || rowOf(cells[i + 1]) != rowOf(cells[i])) {
            std::reverse(cells + rowStart, cells + i + 1);
            rowStart = i + 1;
        }
    }
}
