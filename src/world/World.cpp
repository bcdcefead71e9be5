#include "world/World.h"

#include "world/Diagnostics.h"

#include <algorithm>
#include <new>
#include <stdlib.h>
#include <time.h>

namespace {

const unsigned outOfMemoryLine = 37;

} // namespace

World::World(const Point& worldSize)
    : grid(), rule(), topology(TOPOLOGY_BOUNDED), population(0), populationKnown(true), hash(0),
      hashKnown(false), hashWanted(false), generation(0), minX(0), minY(0), maxX(0), maxY(0) {
    if (!grid.allocate(worldSize)) {
        fatalError("World", outOfMemoryLine, "Not enough memory for a world of %ux%u cells.",
                   static_cast<unsigned>(worldSize.x), static_cast<unsigned>(worldSize.y));
    }
    resetBounds();
}

World::World()
    : grid(), rule(), topology(TOPOLOGY_BOUNDED), population(0), populationKnown(true), hash(0),
      hashKnown(false), hashWanted(false), generation(0), minX(0), minY(0), maxX(0), maxY(0) {}

World::~World() {}

bool World::copyFrom(const World& source) {
    if (!grid.copyFrom(source.grid)) {
        return false;
    }
    rule = source.rule;
    topology = source.topology;
    population = source.population;
    populationKnown = source.populationKnown;
    hash = source.hash;
    hashKnown = source.hashKnown;
    generation = source.generation;
    minX = source.minX;
    minY = source.minY;
    maxX = source.maxX;
    maxY = source.maxY;
    return true;
}

World* World::copyOf(const World& source) {
    World* copy = new (std::nothrow) World();
    if (copy != 0 && !copy->copyFrom(source)) {
        delete copy;
        copy = 0;
    }
    return copy;
}

void World::swap(World& other) {
    grid.swap(other.grid);
    std::swap(population, other.population);
    std::swap(populationKnown, other.populationKnown);
    std::swap(rule, other.rule);
    std::swap(topology, other.topology);
    std::swap(hash, other.hash);
    std::swap(hashKnown, other.hashKnown);
    std::swap(hashWanted, other.hashWanted);
    std::swap(generation, other.generation);
    std::swap(minX, other.minX);
    std::swap(minY, other.minY);
    std::swap(maxX, other.maxX);
    std::swap(maxY, other.maxY);
}

void World::resetBounds() {
    Point center = getCenter();
    minX = maxX = center.x;
    minY = maxY = center.y;
}

bool World::setSize(const Point& newSize) {
    // The new grid is had before the old one goes, so running out of memory
    // leaves the world as it was.
    BitGrid fresh;
    if (!isAddressable(newSize) || !fresh.allocate(newSize)) {
        return false;
    }
    grid.swap(fresh);
    population = 0;
    populationKnown = true;
    hashKnown = false;
    generation = 0;
    resetBounds();
    return true;
}

void World::growBounds(uint32_t x, uint32_t y) {
    const Point size = getSize();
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
    // The scan region is the box fixed before the step; the grid grows it
    // exactly as growBounds would around every new live cell.
    if (rule.birthsOnNone()) {
        // Every dead cell may come to life.
        minX = 1;
        minY = 1;
        maxX = getSize().x;
        maxY = getSize().y;
    }
    if (topology == TOPOLOGY_TORUS) {
        // Cells on an edge touch the opposite one: the box spans the axis.
        const Point size = getSize();
        if (minX == 1 || maxX == size.x) {
            minX = 1;
            maxX = size.x;
        }
        if (minY == 1 || maxY == size.y) {
            minY = 1;
            maxY = size.y;
        }
    }
    CellBox box = {minX, minY, maxX, maxY};
    grid.step(box, rule, hashWanted ? &hash : 0, topology);
    populationKnown = false;
    hashKnown = hashWanted;
    ++generation;
    minX = box.minX;
    minY = box.minY;
    maxX = box.maxX;
    maxY = box.maxY;
}

void World::clear() {
    resetBounds();
    grid.clear();
    population = 0;
    populationKnown = true;
    hashKnown = false;
    generation = 0;
}

void World::recomputeBounds() {
    resetBounds();
    // Growing the box around every live cell in turn leaves the same box as
    // growing it around the first and last live column and row alone. Take
    // the columns (rows work alike): growBounds(x) sets minX to max(x-1, 1)
    // when x <= minX and leaves it otherwise. After any sequence of calls
    // whose least column is lo, minX = g(m, lo), where m is minX before the
    // sequence and g(m, lo) = max(lo-1, 1) if lo <= m, else m. By induction
    // on the calls, with a next column x:
    //   - x < lo: if lo > m, minX = m and the call gives g(m, x) by its
    //     definition; if lo <= m, minX = max(lo-1, 1) >= x, so the call sets
    //     max(x-1, 1) = g(m, x), as x < lo <= m.
    //   - x >= lo: if lo > m, minX = m < x stays; if lo <= m, minX =
    //     max(lo-1, 1) is below x and stays, except lo = x = 1, where the call
    //     sets max(0, 1) = 1 = minX again.
    // So minX depends only on the least live column, and maxX (mirrored) only
    // on the greatest. BitGrid::step grows the box by the same rule.
    CellBox extent;
    if (grid.liveExtent(extent)) {
        growBounds(extent.minX, extent.minY);
        growBounds(extent.maxX, extent.maxY);
    }
}

void World::fillRandom(uint32_t divisor) {
    const Point size = getSize();
    const uint32_t count = size.x * size.y / divisor;
    srand(static_cast<unsigned>(time(0)));
    clear();
    for (uint32_t i = 1; i < count; ++i) {
        uint32_t y = static_cast<uint32_t>(rand()) % size.y + 1;
        uint32_t x = static_cast<uint32_t>(rand()) % size.x + 1;
        grid.setCell(x, y, true);
    }
    recomputeBounds();
    populationKnown = false;
    hashKnown = false;
}

void World::toggleCell(uint32_t x, uint32_t y) {
    const Point size = getSize();
    if (x >= 1 && x <= size.x && y >= 1 && y <= size.y) {
        setCell(x, y, !isAlive(x, y));
    }
}

void World::setCell(uint32_t x, uint32_t y, bool alive) {
    const Point size = getSize();
    if (x < 1 || x > size.x || y < 1 || y > size.y || isAlive(x, y) == alive) {
        return;
    }
    grid.setCell(x, y, alive);
    if (alive) {
        growBounds(x, y);
    }
    if (populationKnown) {
        population = alive ? population + 1 : population - 1;
    }
    hashKnown = false;
}

uint32_t World::getPopulation() const {
    if (!populationKnown) {
        population = grid.countLive(minY, maxY);
        populationKnown = true;
    }
    return population;
}

uint32_t World::fingerprint() const {
    hashWanted = true;
    if (!hashKnown) {
        hash = grid.fingerprint(minY, maxY);
        hashKnown = true;
    }
    return hash;
}
