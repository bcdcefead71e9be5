// Feeds arbitrary bytes to the world reader, into a world of the input's own
// header size (when that is small enough to build) and into one of another
// size, and checks that the invariants hold and that the world changed only
// as a whole: completely to the input's content, or not at all.
#include "../support/WorldChecks.h"
#include "world/WorldFormat.h"

#include <cstdio>
#include <cstdlib>

using namespace lifetest;

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "world reader fuzzer: %s\n", what);
        std::abort();
    }
}

void readAndCheck(const std::string& text, const Point& worldSize) {
    World world(worldSize);
    setAlive(world, pattern(std::vector<std::string>(1, "xxx"), 2, 2));
    world.setRule(Rule::namedAt(1));
    world.setTopology(TOPOLOGY_TORUS);
    const CellSet cellsBefore = liveCells(world);
    const Box boxBefore = boxOf(world);

    Point header;
    std::istringstream headerIn(text);
    headerIn >> header;
    const bool headerReadable = !headerIn.bad() && !headerIn.fail();

    std::istringstream in(text);
    in >> world;
    require(worldInvariantsHold(world), "invariants broken after a read");
    if (!in.bad()) {
        require(headerReadable && world.getSize() == header, "accepted a size it did not read");
        // An accepted input is a header, cells and whitespace: every x is a cell.
        size_t crosses = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            crosses += text[i] == 'x';
        }
        require(world.getPopulation() == crosses, "population differs from the x count");
        return;
    }
    require(world.getSize() == worldSize && liveCells(world) == cellsBefore &&
                boxOf(world) == boxBefore && world.getRule() == Rule::namedAt(1) &&
                world.getTopology() == TOPOLOGY_TORUS,
            "a failed read changed the world");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Point header;
    std::istringstream in(text);
    in >> header;
    if (!in.bad() && !in.fail() && header.x >= 2 && header.y >= 2 && header.x <= 300 &&
        header.y <= 300) {
        readAndCheck(text, header);
    }
    readAndCheck(text, header == Point(40, 31) ? Point(33, 29) : Point(40, 31));
    return 0;
}
