// Writes the starter world in the game's save format, so a new player's first
// start shows life.
//
//   make-starter-world FILE
#include "StarterWorld.h"
#include "world/WorldFormat.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-starter-world FILE\n");
        return 2;
    }
    World world(starter::gridSize);
    starter::build(world);
    std::ofstream file(argv[1], std::ios::out | std::ios::trunc);
    file << world;
    file.close();
    if (!file) {
        std::fprintf(stderr, "make-starter-world: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
