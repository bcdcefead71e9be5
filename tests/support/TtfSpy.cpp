/*
 * Counts text renders in one shared counter and passes each on to the library.
 */
#include "TtfSpy.h"

#include <dlfcn.h>

#include <SDL_ttf.h>

namespace {
int calls = 0;
} // namespace

extern "C" SDL_Surface* TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg) {
    typedef SDL_Surface* (*Render)(TTF_Font*, const char*, SDL_Color);
    // RTLD_NEXT skips this definition, which would otherwise call itself; looked up once.
    static Render real = reinterpret_cast<Render>(dlsym(RTLD_NEXT, "TTF_RenderText_Solid"));
    ++calls;
    return real(font, text, fg);
}

namespace lifetest {

int renderCalls() {
    return calls;
}
void resetRenderCalls() {
    calls = 0;
}

} // namespace lifetest
