// The world used alone: this program includes only the world's headers and
// links only the world library, so it builds only while the world, its step
// and its text format need no SDL. It reads a blinker, steps it, writes it
// back and checks each stage; the exit status says whether all held.
#include "world/World.h"
#include "world/WorldFormat.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace {

// A 25 x 25 world with a blinker lying across the centre.
std::string blinkerWorld(bool upright) {
    std::ostringstream text;
    text << "25,25\n";
    for (int y = 1; y <= 25; ++y) {
        for (int x = 1; x <= 25; ++x) {
            const bool alive =
                upright ? x == 13 && y >= 12 && y <= 14 : y == 13 && x >= 12 && x <= 14;
            text << (alive ? 'x' : '.');
        }
        text << '\n';
    }
    return text.str();
}

bool check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "world without SDL: %s\n", what);
    }
    return condition;
}

} // namespace

int main() {
    World world(Point(30, 30));
    std::istringstream in(blinkerWorld(false));
    in >> world;
    bool ok = check(!in.bad(), "the blinker was not read");
    ok = check(world.getSize() == Point(25, 25) && world.getPopulation() == 3,
               "the read world is not a 25 x 25 world of three cells") &&
         ok;

    world.step();
    std::ostringstream once;
    once << world;
    ok =
        check(once.str() == blinkerWorld(true), "one step does not turn the blinker upright") && ok;

    world.step();
    std::ostringstream twice;
    twice << world;
    ok = check(twice.str() == blinkerWorld(false), "two steps do not bring the blinker back") && ok;

    if (ok) {
        std::printf("the world reads, steps and writes a blinker without SDL\n");
    }
    return ok ? 0 : 1;
}
