// Changes and generations made to a world the way the view makes them, so
// that the history's tests drive a History as the game does.
#ifndef LIFE_TEST_HISTORY_PLAY_H
#define LIFE_TEST_HISTORY_PLAY_H

#include "world/History.h"
#include "world/World.h"

namespace lifetest {

// A change the player makes: the cell (x, y) switched, as an undo step.
inline void toggle(History& history, World& world, uint32_t x, uint32_t y) {
    history.prepare(world);
    world.toggleCell(x, y);
    history.commit();
}

// Generations as the view makes them, the rewind point taken when due.
inline void run(History& history, World& world, int generations) {
    for (int i = 0; i < generations; ++i) {
        history.beforeGeneration(world);
        world.step();
    }
}

} // namespace lifetest

#endif
