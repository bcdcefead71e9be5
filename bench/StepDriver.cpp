// Steps the benchmark's soup a given number of generations with World::step or
// with the cell-by-cell reference, for counting instructions under callgrind
// (bench/callgrind-step.sh collects only inside the two run functions below).
// "watched" steps with World::step and feeds the fate watch every generation
// (FateWatch.h): the soup does not settle in the generations counted, so the
// watch computes its signature and looks back over its last ones each time,
// as it does while a world lives.
// Usage: life_step_driver fast|reference|watched <generations> [rule [fingerprint]]
// A rule (as B3/S23) other than Conway's is followed by both; "fingerprint"
// asks World::step for the world's fingerprint after every generation.
#include "play/FateWatch.h"
#include "support/RandomSoup.h"
#include "support/ReferenceWorld.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

__attribute__((noinline)) uint32_t runWorldGenerations(World& world, int generations,
                                                       bool fingerprint, FateWatch* watch) {
    uint32_t prints = 0;
    for (int g = 0; g < generations; ++g) {
        world.step();
        if (fingerprint) {
            prints ^= world.fingerprint();
        }
        if (watch != nullptr) {
            watch->generationMade(world);
        }
    }
    return world.getPopulation() ^ prints;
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
    const bool known = argc >= 3 && argc <= 5;
    const bool fast = known && std::strcmp(argv[1], "fast") == 0;
    const bool plain = known && std::strcmp(argv[1], "reference") == 0;
    const bool watched = known && std::strcmp(argv[1], "watched") == 0;
    const int generations = known ? std::atoi(argv[2]) : 0;
    Rule rule;
    const bool ruleRead = argc < 4 || Rule::parse(argv[3], rule) == Rule::RULE_OK;
    const bool fingerprint = argc == 5 && std::strcmp(argv[4], "fingerprint") == 0;
    if (!(fast || plain || watched) || generations <= 0 || !ruleRead ||
        (argc == 5 && !fingerprint)) {
        std::cerr << "usage: " << argv[0]
                  << " fast|reference|watched <generations> [rule [fingerprint]]\n";
        return 2;
    }
    World world(lifetest::benchmarkSoupSize);
    world.setRule(rule);
    lifetest::plantBenchmarkSoup(world);
    if (fingerprint) {
        world.fingerprint();
    }
    FateWatch watch;
    watch.start(world);
    lifetest::ReferenceWorld reference(world);
    const uint32_t population =
        plain ? runReferenceGenerations(reference, generations)
              : runWorldGenerations(world, generations, fingerprint, watched ? &watch : nullptr);
    std::cout << "population after " << generations << " generations: " << population << "\n";
    return 0;
}
