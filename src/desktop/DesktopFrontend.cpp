#include "desktop/DesktopFrontend.h"

namespace desktop {

DesktopFrontend::DesktopFrontend(int32_t scale, const Size& screen)
    : window(scale, screen), input(&window.placement()), controls() {}

DesktopFrontend::~DesktopFrontend() {}

Joystick& DesktopFrontend::buttons() {
    return input;
}

SDL_Surface* DesktopFrontend::openDisplay() {
    return window.open();
}

void DesktopFrontend::showFrame() {
    window.present();
}

void DesktopFrontend::toggleFullScreen() {
    window.toggleFullScreen();
}

void DesktopFrontend::handleInput(Game& game, WorldView& view, Menu& menu) {
    for (unsigned i = 0; i < input.eventCount(); ++i) {
        controls.apply(input.event(i), input, game, view, menu);
    }
}

} // namespace desktop
