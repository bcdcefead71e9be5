#include "World.h"

#include "Diagnostics.h"

#include <istream>
#include <new>
#include <ostream>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

namespace {

const unsigned outOfMemoryLine = 37;
const unsigned sizeTooSmallLine = 210;

// The smallest size the reader accepts along either axis.
const uint32_t minimumReadSize = 25;

const size_t maxSize = static_cast<size_t>(-1);

// Byte counts of a cell buffer for `size`, or false when they do not fit in
// size_t (a hostile header on a 32-bit machine, or an absurd one anywhere).
bool bufferDimensions(const Point& size, size_t& rowCount, size_t& rowBytes) {
    rowCount = static_cast<size_t>(size.y) + 2;
    rowBytes = static_cast<size_t>(size.x) + 2;
    if (rowCount < 2 || rowBytes < 2) {
        return false; // the border wrapped around
    }
    return rowCount <= maxSize / sizeof(unsigned char*) && rowBytes <= maxSize / rowCount;
}

// Cells read from a stream before the world takes them over. The store grows in
// fixed chunks as cells arrive, so what a read costs follows what the input
// really holds, not what its header promises.
class CellStaging {
public:
    CellStaging() : chunks(0), chunkCount(0), chunkCapacity(0), count(0) {}
    ~CellStaging() {
        for (size_t i = 0; i < chunkCount; ++i) {
            delete[] chunks[i];
        }
        delete[] chunks;
    }

    // Appends one cell (0 or 1); false when memory ran out.
    bool push(unsigned char cell) {
        if (count == chunkCount * chunkSize && !addChunk()) {
            return false;
        }
        chunks[count / chunkSize][count % chunkSize] = cell;
        ++count;
        return true;
    }

    // Copies `length` cells from position `start` on to `target`.
    void copyOut(size_t start, size_t length, unsigned char* target) const {
        while (length > 0) {
            size_t offset = start % chunkSize;
            size_t piece = chunkSize - offset;
            if (piece > length) {
                piece = length;
            }
            memcpy(target, chunks[start / chunkSize] + offset, piece);
            target += piece;
            start += piece;
            length -= piece;
        }
    }

private:
    enum { chunkSize = 64 * 1024 };

    bool addChunk() {
        if (chunkCount == chunkCapacity) {
            size_t newCapacity = chunkCapacity == 0 ? 16 : chunkCapacity * 2;
            unsigned char** grown = new (std::nothrow) unsigned char*[newCapacity];
            if (grown == 0) {
                return false;
            }
            for (size_t i = 0; i < chunkCount; ++i) {
                grown[i] = chunks[i];
            }
            delete[] chunks;
            chunks = grown;
            chunkCapacity = newCapacity;
        }
        unsigned char* chunk = new (std::nothrow) unsigned char[chunkSize];
        if (chunk == 0) {
            return false;
        }
        chunks[chunkCount++] = chunk;
        return true;
    }

    unsigned char** chunks;
    size_t chunkCount;
    size_t chunkCapacity;
    size_t count;

    CellStaging(const CellStaging&);
    CellStaging& operator=(const CellStaging&);
};

// Replaces the stream's state with the bad flag alone: how the reader says no.
void markBad(std::istream& in) {
    in.clear(std::ios::badbit);
}

// Extracts one cell character, skipping whitespace before it. Returns 1 for
// 'x', 0 for '.', and -1 (stream marked bad) for anything else or no input.
int readCell(std::istream& in) {
    char c = 0;
    if (!(in >> c)) {
        markBad(in);
        return -1;
    }
    if (c == 'x') {
        return 1;
    }
    if (c == '.') {
        return 0;
    }
    markBad(in);
    return -1;
}

// After the last cell only whitespace may follow: the final extraction must
// find the end of the input.
bool finishRead(std::istream& in) {
    char c = 0;
    in >> c;
    return !in.bad() && in.eof();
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

void World::adopt(const Point& newSize, CellBuffer newCells, CellBuffer newNextCells,
                  uint32_t newPopulation) {
    releaseBuffer(cells, size);
    releaseBuffer(nextCells, size);
    size = newSize;
    cells = newCells;
    nextCells = newNextCells;
    population = newPopulation;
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
    const uint32_t x0 = minX;
    const uint32_t x1 = maxX;
    const uint32_t y0 = minY;
    const uint32_t y1 = maxY;
    population = 0;
    for (uint32_t y = y0; y <= y1; ++y) {
        const unsigned char* above = cells[y - 1];
        const unsigned char* here = cells[y];
        const unsigned char* below = cells[y + 1];
        unsigned char* next = nextCells[y];
        for (uint32_t x = x0; x <= x1; ++x) {
            unsigned neighbours = above[x - 1] + above[x] + above[x + 1] + here[x - 1] +
                                  here[x + 1] + below[x - 1] + below[x] + below[x + 1];
            if (neighbours == 3 || (neighbours == 2 && here[x] != 0)) {
                next[x] = 1;
                ++population;
                growBounds(x, y);
            }
        }
    }
    zeroBuffer(cells, size);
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
    if (cells[y][x] != 0) {
        cells[y][x] = 0;
        --population;
    } else {
        cells[y][x] = 1;
        ++population;
        growBounds(x, y);
    }
}

std::ostream& operator<<(std::ostream& out, const Point& point) {
    return out << point.x << ',' << point.y;
}

std::istream& operator>>(std::istream& in, Point& point) {
    uint32_t x = 0;
    uint32_t y = 0;
    char comma = 0;
    in >> x >> comma;
    if (comma == ',') {
        in >> y;
    } else {
        markBad(in);
    }
    if (!in.bad() && !in.fail()) {
        point = Point(x, y);
    }
    return in;
}

std::ostream& operator<<(std::ostream& out, const World& world) {
    const Point size = world.getSize();
    out << size << '\n';
    out.flush();
    for (uint32_t y = 1; y <= size.y; ++y) {
        const unsigned char* row = world.cellRow(y);
        for (uint32_t x = 1; x <= size.x; ++x) {
            out.put(row[x] != 0 ? 'x' : '.');
        }
        out.put('\n');
        out.flush();
    }
    return out;
}

std::istream& operator>>(std::istream& in, World& world) {
    Point size;
    in >> size;
    if (in.bad() || in.fail()) {
        markBad(in);
        return in;
    }
    if (size.x < minimumReadSize || size.y < minimumReadSize) {
        markBad(in);
        printError("World", sizeTooSmallLine, "Please choose a fieldsize bigger than 25x25.");
        // Reading goes on; every extraction from a bad stream fails, so the
        // read ends as a failed one below.
    }

    if (size != world.size) {
        // Another size: stage the cells and let the world take them over only
        // once the whole input has proved good.
        size_t rowCount = 0;
        size_t rowBytes = 0;
        bool good = !in.bad() && bufferDimensions(size, rowCount, rowBytes);
        CellStaging staging;
        uint32_t count = 0;
        for (uint32_t y = 1; good && y <= size.y; ++y) {
            for (uint32_t x = 1; good && x <= size.x; ++x) {
                int cell = readCell(in);
                good = cell >= 0 && staging.push(static_cast<unsigned char>(cell));
                count += cell > 0 ? 1 : 0;
            }
        }
        good = good && finishRead(in);
        World::CellBuffer newCells = good ? World::allocateBuffer(size) : 0;
        World::CellBuffer newNextCells = newCells != 0 ? World::allocateBuffer(size) : 0;
        if (newNextCells == 0) {
            World::releaseBuffer(newCells, size);
            markBad(in);
        } else {
            for (uint32_t y = 1; y <= size.y; ++y) {
                staging.copyOut(static_cast<size_t>(y - 1) * size.x, size.x, newCells[y] + 1);
            }
            world.adopt(size, newCells, newNextCells, count);
        }
    } else {
        // Same size: read in place; a failure leaves the world empty rather
        // than half overwritten.
        bool good = !in.bad();
        uint32_t count = 0;
        for (uint32_t y = 1; good && y <= size.y; ++y) {
            unsigned char* row = world.cells[y];
            for (uint32_t x = 1; good && x <= size.x; ++x) {
                int cell = readCell(in);
                good = cell >= 0;
                row[x] = cell > 0 ? 1 : 0;
                count += cell > 0 ? 1 : 0;
            }
        }
        if (good && finishRead(in)) {
            world.population = count;
        } else {
            markBad(in);
            world.clear();
        }
    }
    world.recomputeBounds();
    return in;
}
