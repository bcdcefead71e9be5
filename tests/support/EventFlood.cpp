/*
 * Answers SDL_PollEvent from a stored pair of events during a flood, and otherwise forwards the
 * call.
 */
#include "EventFlood.h"

#include <dlfcn.h>

namespace {

const long floodLimit = 1000000;

bool flooding = false;
long handedOut = 0;
SDL_Event floodPair[2];

} // namespace

extern "C" int SDL_PollEvent(SDL_Event* event) {
    typedef int (*Poll)(SDL_Event*);
    // RTLD_NEXT looks past this definition, which would otherwise call itself.
    static Poll real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    if (!flooding || handedOut >= floodLimit) {
        return real(event);
    }
    // A null event still counts, so the next call gets the other of the pair.
    if (event != nullptr) {
        *event = floodPair[handedOut % 2];
    }
    ++handedOut;
    return 1;
}

namespace lifetest {

void startFlood(const SDL_Event& press, const SDL_Event& release) {
    floodPair[0] = press;
    floodPair[1] = release;
    handedOut = 0;
    flooding = true;
}

void stopFlood() {
    flooding = false;
}

long floodEvents() {
    return handedOut;
}

} // namespace lifetest
