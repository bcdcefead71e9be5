#include "World.h"

#include "Diagnostics.h"
#include "WorldStep.h"

#include <new>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

namespace {

const unsigned outOfMemoryLine = 37;

const size_t maxSize = static_cast<size_t>(-1);

// The largest width or height whose border still counts in 32 bits, the
// world's own coordinates: columns and rows run up to W + 1 and H + 1.
const uint32_t maxSide = 0xfffffffdu;

// Byte counts of a cell buffer for `size`, or false when a side leaves no room
// for its border in 32 bits, the cell count W x H does not fit in 32 bits (the
// population and the view's count are 32-bit), or the buffer does not fit in
// size_t (a hostile header on a 32-bit machine, or an absurd one anywhere).
bool bufferDimensions(const Point& size, size_t& rowCount, size_t& rowBytes) {
    if (size.x > maxSide || size.y > maxSide) {
        return false;
    }
    if (size.x != 0 && size.y > 0xffffffffu / size.x) {
        return false;
    }
    rowCount = static_cast<size_t>(size.y) + 2;
    rowBytes = static_cast<size_t>(size.x) + 2;
    if (rowCount < 2 || rowBytes < 2) {
        return false; // the border wrapped around size_t
    }
    return rowCount <= maxSize / sizeof(unsigned char*) && rowBytes <= maxSize / rowCount;
}

} // namespace

World::World(const Point& worldSize)
    : nextCells(0), cells(0), size(worldSize), population(0), minX(0), minY(0), maxX(0), maxY(0) {
    resetBounds();
    cells = allocateBuffer(size);
    nextCells = allocateBuffer(size);
    if (cells == 0 || nextCells == 0) {
        fatalError("World", outOfMemoryLine, "Not enough memory for a world of %ux%u cells.",
                   static_cast<unsigned>(size.x), static_cast<unsigned>(size.y));
    }
}

World::~World() {
    releaseBuffer(cells, size);
    releaseBuffer(nextCells, size);
}

World::CellBuffer World::allocateBuffer(const Point& bufferSize) {
    size_t rowCount = 0;
    size_t rowBytes = 0;
    if (!bufferDimensions(bufferSize, rowCount, rowBytes)) {
        return 0;
    }
    CellBuffer buffer = new (std::nothrow) unsigned char*[rowCount];
    if (buffer == 0) {
        return 0;
    }
    for (size_t y = 0; y < rowCount; ++y) {
        buffer[y] = new (std::nothrow) unsigned char[rowBytes];
        if (buffer[y] == 0) {
            for (size_t done = 0; done < y; ++done) {
                delete[] buffer[done];
            }
            delete[] buffer;
            return 0;
        }
        memset(buffer[y], 0, rowBytes);
    }
    return buffer;
}

void World::releaseBuffer(CellBuffer buffer, const Point& bufferSize) {
    if (buffer == 0) {
        return;
    }
    for (size_t y = 0; y < static_cast<size_t>(bufferSize.y) + 2; ++y) {
        delete[] buffer[y];
    }
    delete[] buffer;
}

void World::zeroBuffer(CellBuffer buffer, const Point& bufferSize) {
    for (size_t y = 0; y < static_cast<size_t>(bufferSize.y) + 2; ++y) {
        memset(buffer[y], 0, static_cast<size_t>(bufferSize.x) + 2);
    }
}

void World::resetBounds() {
    Point center = getCenter();
    minX = maxX = center.x;
    minY = maxY = center.y;
}

void World::swapBuffers() {
    CellBuffer previous = cells;
    cells = nextCells;
    nextCells = previous;
}

bool World::isAddressable(const Point& candidate) {
    size_t rowCount = 0;
    size_t rowBytes = 0;
    return bufferDimensions(candidate, rowCount, rowBytes);
}

bool World::setSize(const Point& newSize) {
    // Both new buffers are had before the old ones go, so running out of
    // memory leaves the world as it was.
    CellBuffer newCells = allocateBuffer(newSize);
    CellBuffer newNextCells = newCells != 0 ? allocateBuffer(newSize) : 0;
    if (newNextCells == 0) {
        releaseBuffer(newCells, newSize);
        return false;
    }
    releaseBuffer(cells, size);
    releaseBuffer(nextCells, size);
    size = newSize;
    cells = newCells;
    nextCells = newNextCells;
    population = 0;
    resetBounds();
    return true;
}

void World::growBounds(uint32_t x, uint32_t y) {
    if (x <= minX) {
        minX = x > 1 ? x - 1 : 1;
    }
    if (x >= maxX) {
        maxX = x < size.x ? x + 1 : size.x;
    }
    if (y <= minY) {
        minY = y > 1 ? y - 1 : 1;
    }
    if (y >= maxY) {
        maxY = y < size.y ? y + 1 : size.y;
    }
}

void World::step() {
    // The scan region is fixed before the box grows around new cells.
    const StepBox box = {minX, maxX, minY, maxY, size.x};
    const uint32_t none = static_cast<uint32_t>(-1);
    LiveTally tally = {0, none, 0, none, 0};
    if (!stepWithVectors(box, cells, nextCells, tally)) {
        stepWithWords(box, cells, nextCells, tally);
    }
    // Every live cell of the old generation lies in the box (invariant 5), so
    // clearing the box leaves the whole buffer zero.
    const size_t boxBytes = static_cast<size_t>(box.last - box.first) + 1;
    for (uint32_t y = box.top; y <= box.bottom; ++y) {
        memset(cells[y] + box.first, 0, boxBytes);
    }
    population = tally.population;

    // The box grows exactly as if growBounds had been called for every new
    // live cell in scan order, though with two calls only. Take the columns
    // (rows work alike): growBounds(x) sets minX to max(x-1, 1) when x <= minX
    // and leaves it otherwise. After any sequence of calls whose least column
    // is lo, minX = g(m, lo), where m is minX before the sequence and
    // g(m, lo) = max(lo-1, 1) if lo <= m, else m. By induction on the calls,
    // with a next column x:
    //   - x < lo: if lo > m, minX = m and the call gives g(m, x) by its
    //     definition; if lo <= m, minX = max(lo-1, 1) >= x, so the call sets
    //     max(x-1, 1) = g(m, x), as x < lo <= m.
    //   - x >= lo: if lo > m, minX = m < x stays; if lo <= m, minX =
    //     max(lo-1, 1) is below x and stays, except lo = x = 1, where the call
    //     sets max(0, 1) = 1 = minX again.
    // So minX depends only on the least live column, and maxX (mirrored) only
    // on the greatest; two calls carrying the least and greatest column, and
    // the first and last live row, leave the very same box.
    if (population != 0) {
        growBounds(tally.minX, tally.minY);
        growBounds(tally.maxX, tally.maxY);
    }
    swapBuffers();
}

void World::clear() {
    resetBounds();
    zeroBuffer(cells, size);
    zeroBuffer(nextCells, size);
    population = 0;
}

void World::recomputeBounds() {
    resetBounds();
    for (uint32_t y = 1; y <= size.y; ++y) {
        const unsigned char* row = cells[y];
        for (uint32_t x = 1; x <= size.x; ++x) {
            if (row[x] != 0) {
                growBounds(x, y);
            }
        }
    }
}

void World::fillRandom(uint32_t divisor) {
    const uint32_t count = size.x * size.y / divisor;
    srand(static_cast<unsigned>(time(0)));
    clear();
    for (uint32_t i = 1; i < count; ++i) {
        uint32_t y = static_cast<uint32_t>(rand()) % size.y + 1;
        uint32_t x = static_cast<uint32_t>(rand()) % size.x + 1;
        cells[y][x] = 1;
    }
    recomputeBounds();
    population = 0;
    for (uint32_t y = 1; y <= size.y; ++y) {
        for (uint32_t x = 1; x <= size.x; ++x) {
            population += cells[y][x];
        }
    }
}

void World::toggleCell(uint32_t x, uint32_t y) {
    if (x < 1 || x > size.x || y < 1 || y > size.y) {
        return;
    }
    setCell(x, y, cells[y][x] == 0);
}

void World::setCell(uint32_t x, uint32_t y, bool alive) {
    if (x < 1 || x > size.x || y < 1 || y > size.y || (cells[y][x] != 0) == alive) {
        return;
    }
    if (alive) {
        cells[y][x] = 1;
        ++population;
        growBounds(x, y);
    } else {
        cells[y][x] = 0;
        --population;
    }
}
