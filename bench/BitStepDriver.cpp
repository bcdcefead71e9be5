// Steps the benchmark's soup a given number of generations with the bit step
// (BitGrid::step), with World::step or with the cell-by-cell reference, for
// counting instructions (bench/callgrind-bitstep.sh, bench/qemu-arm-bitstep.sh).
// Usage: life_bitstep_driver bits|words|reference <generations>
#include "Soup.h"
#include "support/BitCopy.h"
#include "support/ReferenceWorld.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Kept out of line so that the loop stays a function of its own, which a counting tool can single
// out from the set-up in main. The result is what the last step returned.
__attribute__((noinline)) uint32_t runBitGenerations(BitGrid& grid, CellBox& box, int generations) {
    uint32_t population = 0;
    for (int g = 0; g < generations; ++g) {
        population = grid.step(box);
    }
    return population;
}

// The population is asked for once, after the loop, so the request adds nothing to each
// generation.
__attribute__((noinline)) uint32_t runWorldGenerations(World& world, int generations) {
    for (int g = 0; g < generations; ++g) {
        world.step();
    }
    return world.getPopulation();
}

__attribute__((noinline)) uint32_t runReferenceGenerations(lifetest::ReferenceWorld& reference,
                                                           int generations) {
    for (int g = 0; g < generations; ++g) {
        reference.step();
    }
    return reference.getPopulation();
}

} // namespace

int main(int argc, char** argv) {
    // With a wrong number of arguments the kind is empty and the count 0, so the check below
    // refuses them and argv[1] and argv[2] are not read.
    const char* kind = argc == 3 ? argv[1] : "";
    const int generations = argc == 3 ? std::atoi(argv[2]) : 0;
    const bool bits = std::strcmp(kind, "bits") == 0;
    const bool words = std::strcmp(kind, "words") == 0;
    const bool plain = std::strcmp(kind, "reference") == 0;
    // atoi gives 0 for text that starts with no number, so "bits x" ends here too, while "12x"
    // runs 12 generations.
    if (!(bits || words || plain) || generations <= 0) {
        std::cerr << "usage: " << argv[0] << " bits|words|reference <generations>\n";
        return 2;
    }
    World world(lifebench::soupSize);
    lifebench::plantSoup(world);
    // Built after planting, so that it starts from the soup and not from an empty world.
    lifetest::ReferenceWorld reference(world);
    BitGrid grid;
    CellBox box;
    if (!lifetest::copyIntoBits(world, grid, box)) {
        std::cerr << "no memory for the bit grid\n";
        return 1;
    }
    // Just the chosen kind is stepped, though all are set up.
    const uint32_t population = bits    ? runBitGenerations(grid, box, generations)
                                : words ? runWorldGenerations(world, generations)
                                        : runReferenceGenerations(reference, generations);
    std::cout << "population after " << generations << " generations: " << population << "\n";
    return 0;
}
