// An input device gone mad: while a flood is on, every SDL_PollEvent call in
// the test binary answers with another event of the flood, for ever, however
// fast it is asked. The test binary defines SDL_PollEvent itself, and hands
// the call to SDL's own while no flood is on.
#ifndef LIFE_TESTS_EVENT_FLOOD_H
#define LIFE_TESTS_EVENT_FLOOD_H

#include <SDL.h>

namespace lifetest {

// Starts a flood of `press` and `release`, one after the other, press first.
// So that a poll that never stops cannot hang the test, the flood stops by
// itself after a million events.
void startFlood(const SDL_Event& press, const SDL_Event& release);
void stopFlood();
// Events the flood has handed out since it started.
long floodEvents();

} // namespace lifetest

#endif
