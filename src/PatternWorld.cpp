/*
 * Copies live cells from a world into a pattern, cropped to their bounding box, and places a
 * pattern's cells into a world. World cells count from 1 while patterns and positions count from
 * 0, hence the ones added and subtracted.
 */
#include "PatternWorld.h"

void findLiveArea(const World& world, Point& topLeft, Point& size) {
    CellBox live;
    if (!world.getCells().liveExtent(live)) {
        topLeft = Point(0, 0);
        size = Point(0, 0);
        return;
    }
    topLeft = Point(live.minX - 1, live.minY - 1);
    // Both ends count: live columns 3 to 5 give a left edge of 2 and a width of 3.
    size = Point(live.maxX - live.minX + 1, live.maxY - live.minY + 1);
}

// An empty world succeeds with an empty pattern; false also leaves the pattern empty.
bool captureLiveArea(const World& world, Pattern& pattern) {
    pattern.clear();
    Point topLeft, size;
    findLiveArea(world, topLeft, size);
    if (size.x > Pattern::MAX_SIDE || size.y > Pattern::MAX_SIDE) {
        return false;
    }
    pattern.setSize(size);
    for (uint32_t y = 0; y < size.y; ++y) {
        BitRowReader cells(world.getCells(), topLeft.y + y + 1, topLeft.x + 1);
        for (uint32_t x = 0; x < size.x; ++x, cells.next()) {
            if (cells.isAlive() && !pattern.addCell(x, y)) {
                pattern.clear();
                return false;
            }
        }
    }
    pattern.finishCells();
    return true;
}

uint32_t placePattern(World& world, const Pattern& pattern, const Point& at) {
    const Point grid = world.getSize();
    uint32_t dropped = 0;
    for (uint32_t i = 0; i < pattern.getPopulation(); ++i) {
        const Point cell = pattern.getCell(i);
        // Compared as distances from the far edge, which cannot overflow.
        if (at.x >= grid.x || at.y >= grid.y || cell.x >= grid.x - at.x ||
            cell.y >= grid.y - at.y) {
            ++dropped;
            continue;
        }
        const uint32_t x = at.x + cell.x + 1;
        const uint32_t y = at.y + cell.y + 1;
        // Toggling a cell that is already alive would kill it.
        if (!world.isAlive(x, y)) {
            world.toggleCell(x, y);
        }
    }
    return dropped;
}
