#include "desktop/Input.h"

namespace desktop {

namespace {

struct KeyEvent {
    SDLKey key;
    Event::Kind kind;
};

const KeyEvent keyEvents[] = {
    {SDLK_ESCAPE, Event::BACK},         {SDLK_RETURN, Event::SELECT},
    {SDLK_KP_ENTER, Event::SELECT},     {SDLK_PLUS, Event::LARGER_CELLS},
    {SDLK_EQUALS, Event::LARGER_CELLS}, {SDLK_KP_PLUS, Event::LARGER_CELLS},
    {SDLK_MINUS, Event::SMALLER_CELLS}, {SDLK_KP_MINUS, Event::SMALLER_CELLS},
    {SDLK_F11, Event::FULL_SCREEN},
};

bool isRulesKey(SDLKey key) {
    return key == SDLK_F1 || key == SDLK_h;
}

} // namespace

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

bool Input::claimKey(const SDL_KeyboardEvent& key) {
    const bool down = key.type == SDL_KEYDOWN;
    if (isRulesKey(key.keysym.sym)) {
        if (down) {
            press(BUTTON_R);
        }
        return true;
    }
    for (unsigned i = 0; i < sizeof keyEvents / sizeof keyEvents[0]; ++i) {
        if (keyEvents[i].key == key.keysym.sym) {
            if (down) {
                add(keyEvents[i].kind, 0, 0);
            }
            return true;
        }
    }
    return false;
}

bool Input::claimEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return claimKey(event.key);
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
