// Counts the game's calls into SDL_ttf's text rendering. The test binary
// defines TTF_RenderText_Solid itself, counts, and forwards to the library's.
#ifndef LIFE_TESTS_TTF_SPY_H
#define LIFE_TESTS_TTF_SPY_H

namespace lifetest {

// Calls of TTF_RenderText_Solid since the last reset.
int renderCalls();
void resetRenderCalls();

} // namespace lifetest

#endif
