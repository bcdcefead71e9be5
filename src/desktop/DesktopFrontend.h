// The desktop build's frontend (Frontend.h): the window (Window.h), the
// keyboard and mouse translator (Input.h) and the X clipboard (Clipboard.h),
// whose events the translator hands it. The game's full screen button
// switches the window to full screen and back.
//
// Owns its window, translator and clipboard; the Game borrows it and must go
// before it.
#ifndef LIFE_DESKTOP_DESKTOP_FRONTEND_H
#define LIFE_DESKTOP_DESKTOP_FRONTEND_H

#include "desktop/Clipboard.h"
#include "desktop/Input.h"
#include "desktop/Window.h"
#include "game/Frontend.h"

namespace desktop {

class DesktopFrontend : public Frontend {
public:
    // See Window: `scale` 0 is the screen's default, `screen` 0 x 0 asks SDL.
    DesktopFrontend(int32_t scale, const Size& screen);
    ~DesktopFrontend();

    Joystick& buttons();
    SDL_Surface* openDisplay();
    void showFrame();
    void toggleFullScreen();
    // Through the clipboard, opened with the display (none but under X11).
    ClipboardOutcome offerText(const std::string& text, std::string& why);
    ClipboardOutcome fetchText(std::string& text, std::string& why);

    const Window& getWindow() const { return window; }
    const Clipboard& getClipboard() const { return clipboard; }

private:
    Window window;
    Clipboard clipboard;
    Input input;

    DesktopFrontend(const DesktopFrontend&);
    DesktopFrontend& operator=(const DesktopFrontend&);
};

} // namespace desktop

#endif
