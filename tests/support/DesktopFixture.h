// A whole Game in the desktop's window (DesktopFrontend) on SDL's dummy video
// driver, built afresh for each test in a scratch copy of the runtime folder
// (no save in slot 1), with the tests' clock at tick 1000; and the mouse's
// events, in window pixels.
#ifndef LIFE_TESTS_DESKTOP_FIXTURE_H
#define LIFE_TESTS_DESKTOP_FIXTURE_H

#include "FakeClock.h"
#include "GameFixture.h"
#include "SdlSupport.h"
#include "desktop/DesktopFrontend.h"
#include "game/Game.h"
#include "game/Menu.h"
#include "game/WorldView.h"

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

namespace lifetest {

inline void pushMouseButton(Uint8 button, bool down, int x, int y) {
    SDL_Event event = SDL_Event();
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = Uint16(x);
    event.button.y = Uint16(y);
    SDL_PushEvent(&event);
}

// A move to (x, y) with the left button down or up.
inline void pushMouseMotion(int x, int y, bool leftDown, Uint8 otherButtons = 0) {
    SDL_Event event = SDL_Event();
    event.type = SDL_MOUSEMOTION;
    event.motion.state = Uint8((leftDown ? SDL_BUTTON_LMASK : 0) | otherButtons);
    event.motion.x = Uint16(x);
    event.motion.y = Uint16(y);
    SDL_PushEvent(&event);
}

inline void pushClick(int x, int y) {
    pushMouseButton(SDL_BUTTON_LEFT, true, x, y);
    pushMouseButton(SDL_BUTTON_LEFT, false, x, y);
}

class DesktopFixture : public ::testing::Test {
protected:
    // The window's scale, and the screen the window believes it is on.
    explicit DesktopFixture(int32_t scale = 2) : windowScale(scale) {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setTicks(1000);
        const desktop::Size screen = {1000, 700};
        frontend.reset(new desktop::DesktopFrontend(windowScale, screen));
        game.reset(new Game(frontend.get()));
        drainEvents();
        ::testing::internal::CaptureStderr();
        game->start(); // no slot 1 here: its line is dropped
        ::testing::internal::GetCapturedStderr();
    }
    void TearDown() override {
        game.reset(); // the Game borrows the frontend
        frontend.reset();
    }

    const WorldView& view() const { return game->getWorldView(); }
    const Menu& menu() const { return game->getMenu(); }
    const desktop::Window& window() const { return frontend->getWindow(); }

    // One frame, then time for the next.
    void frame() {
        game->frame();
        advanceTicks(100);
    }

    // The window pixel at the middle of game pixel (x, y).
    int windowX(int x) const { return window().placement().left + x * scale() + scale() / 2; }
    int windowY(int y) const { return window().placement().top + y * scale() + scale() / 2; }
    int scale() const { return window().placement().scale; }

    ScratchFolder folder;
    std::unique_ptr<desktop::DesktopFrontend> frontend;
    std::unique_ptr<Game> game;

private:
    int32_t windowScale;
};

} // namespace lifetest

#endif
