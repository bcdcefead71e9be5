/*
 * Passes SDL's millisecond count and its delay on unchanged.
 */
#include "game/Clock.h"

#include <SDL.h>

uint32_t currentTicks() {
    return SDL_GetTicks();
}

void waitTicks(uint32_t ms) {
    SDL_Delay(ms);
}
