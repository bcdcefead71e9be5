/*
 * Defines the game's clock functions over a counter that tests set and step.
 */
#include "FakeClock.h"

#include "game/Clock.h"

namespace {
uint32_t now = 0;
uint32_t slept = 0;
uint32_t stepPerRead = 0;
} // namespace

uint32_t currentTicks() {
    // Read before the step: at 1000 with a step of 5, this returns 1000, then 1005.
    const uint32_t read = now;
    now += stepPerRead;
    return read;
}

void waitTicks(uint32_t ms) {
    slept = ms;
    now += ms;
}

namespace lifetest {

void setTicks(uint32_t ticks) {
    now = ticks;
}
void advanceTicks(uint32_t ms) {
    now += ms;
}
uint32_t lastSleep() {
    return slept;
}
void setTicksPerRead(uint32_t ms) {
    stepPerRead = ms;
}

} // namespace lifetest
