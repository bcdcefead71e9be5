// The game's world files as patterns, through the world's own stream
// operators: the pattern is the world's live area, and a pattern is written
// as a world holding it.
#include "patterns/PatternFormat.h"
#include "patterns/PatternText.h"
#include "patterns/PatternWorld.h"
#include "world/World.h"
#include "world/WorldFormat.h"

#include <istream>
#include <ostream>

namespace {

// The world reader refuses smaller worlds and says so on standard error, so
// they are refused here before it sees them.
const uint32_t smallestWorld = 25;

} // namespace

bool readSav(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
             PatternError& error) {
    pattern.clear();
    error.clear();
    const Point largest = patterntext::clampLimit(limit);
    const std::streampos start = in.tellg();
    Point size;
    in >> size;
    if (in.bad() || in.fail()) {
        error.set(source, 1, "expected the world's size \"<width>,<height>\"");
        return false;
    }
    if (size.x < smallestWorld || size.y < smallestWorld) {
        error.set(source, 1, "world of %u x %u cells is smaller than %u x %u", size.x, size.y,
                  smallestWorld, smallestWorld);
        return false;
    }
    in.clear();
    in.seekg(start);
    if (start == std::streampos(-1) || in.fail()) {
        error.set(source, 0, "cannot go back to the start of the world");
        return false;
    }
    // A world of another size than the file's: the reader takes memory as the
    // cells arrive and builds the file's size only once they are all there.
    World world(Point(2, 2));
    in >> world;
    if (in.bad()) {
        error.set(source, 0, "expected a world of %u x %u cells, '.' or 'x' each", size.x, size.y);
        return false;
    }
    Point topLeft, area;
    findLiveArea(world, topLeft, area);
    if (area.x > largest.x || area.y > largest.y) {
        error.set(source, 0, "live area of %u x %u cells is larger than %u x %u", area.x, area.y,
                  largest.x, largest.y);
        error.markTooLarge();
        return false;
    }
    if (!captureLiveArea(world, pattern)) {
        error.set(source, 0, "not enough memory");
        return false;
    }
    // A world file names a rule and its grid only by its rule line.
    if (!world.getRule().isConway() || world.getTopology() != TOPOLOGY_BOUNDED) {
        pattern.setRule(world.getRule());
        pattern.setGrid(world.getTopology(), world.getSize());
    }
    return true;
}

bool writeSav(std::ostream& out, const Pattern& pattern, const Point& worldSize, const Point& at) {
    const Point size = pattern.getSize();
    if (worldSize.x < smallestWorld || worldSize.y < smallestWorld || at.x > worldSize.x ||
        at.y > worldSize.y || size.x > worldSize.x - at.x || size.y > worldSize.y - at.y) {
        return false;
    }
    World world(worldSize);
    world.setRule(pattern.getRule());
    if (pattern.hasGrid()) {
        world.setTopology(pattern.getGridTopology());
    }
    placePattern(world, pattern, at);
    out << world;
    return true;
}
