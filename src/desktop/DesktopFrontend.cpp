/*
 * Ties the window, the translator and the clipboard into one Frontend and passes the game's calls
 * on to them. The translator is given pointers to the other two, so they are declared, and thus
 * constructed, before it.
 */
#include "desktop/DesktopFrontend.h"

namespace desktop {

DesktopFrontend::DesktopFrontend(int32_t scale, const Size& screen)
    : window(scale, screen), clipboard(), input(&window.placement(), &clipboard) {}

DesktopFrontend::~DesktopFrontend() {}

Joystick& DesktopFrontend::buttons() {
    return input;
}

SDL_Surface* DesktopFrontend::openDisplay() {
    SDL_Surface* screen = window.open();
    // Key presses carry the character they type, for the name line.
    SDL_EnableUNICODE(1);
    // The clipboard needs the window SDL has just made. Its result is not used: without a
    // clipboard the game still plays.
    if (screen != 0) {
        clipboard.open();
    }
    return screen;
}

void DesktopFrontend::showFrame() {
    window.present();
}

void DesktopFrontend::toggleFullScreen() {
    window.toggleFullScreen();
}

ClipboardOutcome DesktopFrontend::offerText(const std::string& text, std::string& why) {
    return clipboard.offer(text, why);
}

ClipboardOutcome DesktopFrontend::fetchText(std::string& text, std::string& why) {
    return clipboard.fetch(text, why);
}

} // namespace desktop
