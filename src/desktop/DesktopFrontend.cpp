#include "desktop/DesktopFrontend.h"

namespace desktop {

DesktopFrontend::DesktopFrontend(int32_t scale, const Size& screen)
    : window(scale, screen), input(&window.placement()) {}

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

} // namespace desktop
