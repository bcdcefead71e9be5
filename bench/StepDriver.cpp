// Steps the benchmark's soup a given number of generations with World::step or
// with the cell-by-cell reference, for counting instructions under callgrind
// (bench/callgrind-step.sh collects only inside the two run functions below).
// Usage: life_step_driver fast|reference <generations>
#include "support/RandomSoup.h"
#include "support/ReferenceWorld.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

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
    const bool fast = argc == 3 && std::strcmp(argv[1], "fast") == 0;
    const bool plain = argc == 3 && std::strcmp(argv[1], "reference") == 0;
    const int generations = argc == 3 ? std::atoi(argv[2]) : 0;
    if (!(fast || plain) || generations <= 0) {
        std::cerr << "usage: " << argv[0] << " fast|reference <generations>\n";
        return 2;
    }
    World world(lifetest::benchmarkSoupSize);
    lifetest::plantBenchmarkSoup(world);
    lifetest::ReferenceWorld reference(world);
    const uint32_t population = fast ? runWorldGenerations(world, generations)
                                     : runReferenceGenerations(reference, generations);
    std::cout << "population after " << generations << " generations: " << population << "\n";
    return 0;
}
