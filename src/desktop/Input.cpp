#include "desktop/Input.h"

namespace desktop {

Input::Input(const Placement* windowPlacement) : placement(windowPlacement) {}

Input::~Input() {}

void Input::takePointer(InputEvent::Kind kind, Uint16 x, Uint16 y, bool held) {
    const Position window = {x, y};
    const Position game = gamePixelAt(*placement, window);
    const Pixel at = {game.x, game.y};
    take(pointerEvent(kind, at, held));
}

bool Input::claimEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            takePointer(InputEvent::POINTER_DOWN, event.button.x, event.button.y, true);
        } else if (event.button.button == SDL_BUTTON_WHEELUP) {
            take(wheelEvent(1));
        } else if (event.button.button == SDL_BUTTON_WHEELDOWN) {
            take(wheelEvent(-1));
        }
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            takePointer(InputEvent::POINTER_UP, event.button.x, event.button.y, false);
        }
        return true;
    case SDL_MOUSEMOTION:
        takePointer(InputEvent::POINTER_MOVE, event.motion.x, event.motion.y,
                    (event.motion.state & SDL_BUTTON_LMASK) != 0);
        return true;
    default:
        return false;
    }
}

} // namespace desktop
