// The tests' millisecond clock: it stands still until a test moves it, and a
// frame's sleep moves it by exactly the time slept. A test may also make it
// move on by a few milliseconds at every reading, as work takes time.
#ifndef LIFE_TESTS_FAKE_CLOCK_H
#define LIFE_TESTS_FAKE_CLOCK_H

#include <stdint.h>

namespace lifetest {

void setTicks(uint32_t ticks);
void advanceTicks(uint32_t ms);
// The length of the last sleep the game asked for.
uint32_t lastSleep();
// Every reading from now on moves the clock on by `ms` after it (0, as at
// the start: it stands still).
void setTicksPerRead(uint32_t ms);

} // namespace lifetest

#endif
