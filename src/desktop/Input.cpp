#include "desktop/Input.h"

namespace desktop {

Input::Input(const Placement* windowPlacement) : placement(windowPlacement), count(0) {}

Input::~Input() {}

void Input::poll() {
    count = 0;
    KeyboardJoystick::poll();
}

void Input::add(Event::Kind kind, Uint16 x, Uint16 y) {
    const Position window = {x, y};
    const Event event = {kind, gamePixelAt(*placement, window)};
    if (count < capacity) {
        events[count++] = event;
    } else if ((kind == Event::POINTER_DRAG || kind == Event::POINTER_MOVE) &&
               events[count - 1].kind == kind) {
        events[count - 1] = event; // the controls join drags' positions with a line
    }
}

bool Input::claimEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            add(Event::POINTER_PRESS, event.button.x, event.button.y);
        } else if (event.button.button == SDL_BUTTON_WHEELUP) {
            add(Event::LARGER_CELLS, event.button.x, event.button.y);
        } else if (event.button.button == SDL_BUTTON_WHEELDOWN) {
            add(Event::SMALLER_CELLS, event.button.x, event.button.y);
        }
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            add(Event::POINTER_RELEASE, event.button.x, event.button.y);
        }
        return true;
    case SDL_MOUSEMOTION:
        add((event.motion.state & SDL_BUTTON_LMASK) != 0 ? Event::POINTER_DRAG
                                                         : Event::POINTER_MOVE,
            event.motion.x, event.motion.y);
        return true;
    default:
        return false;
    }
}

} // namespace desktop
