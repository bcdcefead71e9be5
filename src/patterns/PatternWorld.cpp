#include "patterns/PatternWorld.h"

void findLiveArea(const World& world, Point& topLeft, Point& size) {
    CellBox live;
    if (!world.getCells().liveExtent(live)) {
        topLeft = Point(0, 0);
        size = Point(0, 0);
        return;
    }
    topLeft = Point(live.minX - 1, live.minY - 1);
    size = Point(live.maxX - live.minX + 1, live.maxY - live.minY + 1);
}

bool captureLiveArea(const World& world, Pattern& pattern) {
    Point topLeft, size;
    findLiveArea(world, topLeft, size);
    return captureArea(world, topLeft, size, pattern);
}

bool captureArea(const World& world, const Point& topLeft, const Point& size, Pattern& pattern) {
    pattern.clear();
    if (size.x > Pattern::MAX_SIDE || size.y > Pattern::MAX_SIDE) {
        return false;
    }
    pattern.setSize(size);
    // Only the part inside the grid is read; the rest stays dead.
    const Point grid = world.getSize();
    const uint32_t columns =
        topLeft.x >= grid.x ? 0 : (size.x < grid.x - topLeft.x ? size.x : grid.x - topLeft.x);
    const uint32_t rows =
        topLeft.y >= grid.y ? 0 : (size.y < grid.y - topLeft.y ? size.y : grid.y - topLeft.y);
    for (uint32_t y = 0; y < rows; ++y) {
        BitRowReader cells(world.getCells(), topLeft.y + y + 1, topLeft.x + 1);
        for (uint32_t x = 0; x < columns; ++x, cells.next()) {
            if (cells.isAlive() && !pattern.addCell(x, y)) {
                pattern.clear();
                return false;
            }
        }
    }
    pattern.finishCells();
    return true;
}

namespace {

// Where a pattern's cells land along one axis of `size` grid cells: the
// pattern's first cell `skip` cells before the grid (the first `skip` cells
// of the pattern fall outside) or at grid position `at`; one of the two is 0.
struct Axis {
    uint32_t skip;
    uint32_t at;
    uint32_t size;

    // Whether pattern cell `cell` lands in the grid, and where (counted from 1).
    bool place(uint32_t cell, uint32_t& position) const {
        // Compared as distances from the far edge, which cannot overflow.
        if (cell < skip || at >= size || cell - skip >= size - at) {
            return false;
        }
        position = at + (cell - skip) + 1;
        return true;
    }
};

Axis axisFrom(int32_t origin, uint32_t size) {
    const Axis axis = {origin < 0 ? 0u - static_cast<uint32_t>(origin) : 0u,
                       origin < 0 ? 0u : static_cast<uint32_t>(origin), size};
    return axis;
}

// Makes the rectangle of `cells` pattern cells along each axis dead where it
// lands in the grid.
void clearBeneath(World& world, const Point& cells, const Axis& across, const Axis& down) {
    uint32_t left = 0, top = 0;
    if (!across.place(across.skip, left) || !down.place(down.skip, top)) {
        return; // the rectangle lies wholly beyond the grid
    }
    const uint32_t columns = cells.x - across.skip;
    const uint32_t rows = cells.y - down.skip;
    const uint32_t right =
        left + (columns < across.size - across.at ? columns : across.size - across.at);
    const uint32_t bottom = top + (rows < down.size - down.at ? rows : down.size - down.at);
    for (uint32_t y = top; y < bottom; ++y) {
        BitRowReader row(world.getCells(), y, left);
        for (uint32_t x = left; x < right; ++x, row.next()) {
            if (row.isAlive()) {
                world.setCell(x, y, false);
            }
        }
    }
}

uint32_t place(World& world, const Pattern& pattern, const Axis& across, const Axis& down) {
    uint32_t dropped = 0;
    for (uint32_t i = 0; i < pattern.getPopulation(); ++i) {
        const Point cell = pattern.getCell(i);
        uint32_t x = 0, y = 0;
        if (!across.place(cell.x, x) || !down.place(cell.y, y)) {
            ++dropped;
        } else if (!world.isAlive(x, y)) {
            world.toggleCell(x, y);
        }
    }
    return dropped;
}

// Grid position `origin` (any distance before or past the grid) brought
// around a torus's axis of `size` cells: 0..size-1.
uint32_t aroundAxis(int64_t origin, uint32_t size) {
    const int64_t at = origin % static_cast<int64_t>(size);
    return static_cast<uint32_t>(at < 0 ? at + size : at);
}

// Where pattern cell `cell` lands on that axis when the pattern's first cell
// lands on `start` (0..size-1): around the axis, counted from 1.
uint32_t wrapped(uint32_t start, uint32_t cell, uint32_t size) {
    const uint32_t along = cell % size;
    return (size - start > along ? start + along : along - (size - start)) + 1;
}

// Placing on a torus: every cell lands, around the edges; a stamp first
// clears its rectangle (at most the whole grid) around them too.
void placeAround(World& world, const Pattern& pattern, int64_t leftEdge, int64_t topEdge,
                 PlaceMode mode) {
    const Point grid = world.getSize();
    const uint32_t left = aroundAxis(leftEdge, grid.x);
    const uint32_t top = aroundAxis(topEdge, grid.y);
    if (mode == PLACE_STAMP) {
        const Point size = pattern.getSize();
        const uint32_t columns = size.x < grid.x ? size.x : grid.x;
        const uint32_t rows = size.y < grid.y ? size.y : grid.y;
        for (uint32_t j = 0; j < rows; ++j) {
            const uint32_t y = wrapped(top, j, grid.y);
            for (uint32_t i = 0; i < columns; ++i) {
                world.setCell(wrapped(left, i, grid.x), y, false);
            }
        }
    }
    for (uint32_t i = 0; i < pattern.getPopulation(); ++i) {
        const Point cell = pattern.getCell(i);
        world.setCell(wrapped(left, cell.x, grid.x), wrapped(top, cell.y, grid.y), true);
    }
}

} // namespace

uint32_t placePattern(World& world, const Pattern& pattern, const Point& at) {
    if (world.getTopology() == TOPOLOGY_TORUS) {
        placeAround(world, pattern, at.x, at.y, PLACE_OVER);
        return 0;
    }
    const Point grid = world.getSize();
    const Axis across = {0, at.x, grid.x};
    const Axis down = {0, at.y, grid.y};
    return place(world, pattern, across, down);
}

uint32_t placePattern(World& world, const Pattern& pattern, int32_t left, int32_t top,
                      PlaceMode mode) {
    if (world.getTopology() == TOPOLOGY_TORUS) {
        placeAround(world, pattern, left, top, mode);
        return 0;
    }
    const Point grid = world.getSize();
    const Axis across = axisFrom(left, grid.x);
    const Axis down = axisFrom(top, grid.y);
    if (mode == PLACE_STAMP) {
        const Point size = pattern.getSize();
        if (size.x > across.skip && size.y > down.skip) {
            clearBeneath(world, size, across, down);
        }
    }
    return place(world, pattern, across, down);
}
