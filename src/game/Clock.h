// The game's millisecond clock: ticks since SDL started, compared as unsigned
// 32-bit values. The game links Clock.cpp (SDL_GetTicks and SDL_Delay); the
// tests link a clock they control instead, so that timing rules can be checked
// tick by tick.
#ifndef LIFE_CLOCK_H
#define LIFE_CLOCK_H

#include <stdint.h>

// Milliseconds since SDL started.
uint32_t currentTicks();
// Sleeps for `ms` milliseconds (0 returns at once).
void waitTicks(uint32_t ms);

#endif
