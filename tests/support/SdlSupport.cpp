/*
 * Gives tests a display without a window, input to feed the game and a way to check what was
 * drawn. A test gets its surface from dummyScreen, queues events through the push functions, and
 * reads the result back with the pixel functions. Buttons are looked up in the game's own binding
 * tables, so tests follow a changed binding. ScratchFolder moves the whole process into its
 * folder, so relative paths resolve there while it lives.
 */
#include "SdlSupport.h"

#include "game/Bindings.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

namespace lifetest {

SDL_Surface* dummyScreen() {
    // SDL reads this when video starts, so it must come before SDL_Init; the 1 replaces a value
    // already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_Init(SDL_INIT_VIDEO);
    }
    // A display that is already set is reused, so surfaces from earlier calls stay valid.
    SDL_Surface* screen = SDL_GetVideoSurface();
    return screen != 0 ? screen : SDL_SetVideoMode(320, 240, 16, 0);
}

void drainEvents() {
    SDL_Event ignored;
    while (SDL_PollEvent(&ignored)) {
    }
}

SDL_Event keyEvent(SDLKey key, bool down) {
    // Zeroed first, so fields not set here, such as the modifier, read as none.
    SDL_Event event = SDL_Event();
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event joystickButtonEvent(Uint8 number, bool down) {
    SDL_Event event = SDL_Event();
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = 0;
    event.jbutton.button = number;
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

void pushKey(SDLKey key, bool down) {
    SDL_Event event = keyEvent(key, down);
    SDL_PushEvent(&event);
}

void pushJoystickButton(Uint8 number, bool down) {
    SDL_Event event = joystickButtonEvent(number, down);
    SDL_PushEvent(&event);
}

bool buttonEvent(Button button, bool down, SDL_Event& event) {
    // The first key or joystick button of this build's table that gives it.
    unsigned count = 0;
#if defined(LIFE_HANDHELD)
    const Binding* table = joystickBindings(count);
#else
    const Binding* table = keyBindings(count);
#endif
    for (unsigned i = 0; i < count; ++i) {
        if (table[i].button == button) {
#if defined(LIFE_HANDHELD)
            event = joystickButtonEvent(static_cast<Uint8>(table[i].code), down);
#else
            event = keyEvent(static_cast<SDLKey>(table[i].code), down);
            // A pushed event leaves SDL's own modifier state alone, so the held modifier has to
            // travel in the event.
            event.key.keysym.mod = table[i].modifier == CTRL    ? KMOD_LCTRL
                                   : table[i].modifier == SHIFT ? KMOD_LSHIFT
                                                                : KMOD_NONE;
#endif
            return true;
        }
    }
    return false;
}

bool pushButton(Button button, bool down) {
    SDL_Event event;
    // Without a binding `event` is left unset, so it must not be pushed.
    if (!buttonEvent(button, down, event)) {
        return false;
    }
    SDL_PushEvent(&event);
    return true;
}

void tapButton(Button button) {
    pushButton(button, true);
    pushButton(button, false);
}

Uint32 pixelAt(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    // The pitch is in bytes and may include padding: with a pitch of 640 and 2-byte pixels, (3, 2)
    // lies at 2 * 640 + 3 * 2 = 1286.
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                     x * surface->format->BytesPerPixel;
    Uint32 value = 0;
    switch (surface->format->BytesPerPixel) {
    case 1:
        value = *p;
        break;
    case 2:
        value = *reinterpret_cast<const Uint16*>(p);
        break;
    case 3:
        // No integer type is three bytes wide, so the value is put together by byte order: 11 22
        // 33 (hex) gives 0x332211 on a little-endian machine.
        value = SDL_BYTEORDER == SDL_LIL_ENDIAN ? (p[0] | p[1] << 8 | p[2] << 16)
                                                : (p[2] | p[1] << 8 | p[0] << 16);
        break;
    default:
        value = *reinterpret_cast<const Uint32*>(p);
    }
    SDL_UnlockSurface(surface);
    return value;
}

bool pixelIs(SDL_Surface* surface, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
    // Both sides are in the surface's format, so colours it cannot tell apart match: with five
    // bits of red, 250 and 255 are both 31.
    return pixelAt(surface, x, y) == SDL_MapRGB(surface->format, r, g, b);
}

std::string colourName(SDL_Surface* surface, int x, int y) {
    // Paired with `names` by index; the loop's 6 must match both.
    const Uint8 probes[][3] = {{255, 255, 255}, {204, 204, 204}, {0, 0, 0},
                               {255, 0, 0},     {168, 168, 168}, {190, 0, 200}};
    const char* const names[] = {"white", "grey", "black", "red", "edge", "selection"};
    for (int i = 0; i < 6; ++i) {
        if (pixelIs(surface, x, y, probes[i][0], probes[i][1], probes[i][2])) {
            return names[i];
        }
    }
    std::ostringstream text;
    text << "another colour at (" << x << "," << y << ")";
    return text.str();
}

ScratchFolder::ScratchFolder() {
    char buffer[4096];
    // Saved before the move, for the destructor to return to.
    previous = getcwd(buffer, sizeof buffer) != 0 ? buffer : ".";
    EXPECT_EQ(0, chdir(folder.path().c_str()));
    // Runs after chdir because its targets are relative; the final `true` lets a test go on
    // without img or font.
    EXPECT_EQ(0, system("mkdir -p saves && cp -r " LIFE_TEST_RUNTIME_DIR
                        "/img " LIFE_TEST_RUNTIME_DIR "/font . 2>/dev/null; true"));
}

ScratchFolder::~ScratchFolder() {
    // Members are destroyed after this body, so the process has left the folder before it is
    // removed.
    EXPECT_EQ(0, chdir(previous.c_str()));
}

} // namespace lifetest
