#include "game/Joystick.h"

#include "game/Clock.h"
#include "world/Diagnostics.h"

namespace {

// The handheld's joystick driver numbers its 19 buttons 0..18; its directions
// run counter-clockwise from up. Pressing the stick (18) acts as Y.
const Button deviceButtons[] = {
    UP,                  // 0
    UP_LEFT,             // 1
    LEFT,                // 2
    DOWN_LEFT,           // 3
    DOWN,                // 4
    DOWN_RIGHT,          // 5
    RIGHT,               // 6
    UP_RIGHT,            // 7
    BUTTON_START,        // 8
    BUTTON_REWIND,       // 9: SELECT
    BUTTON_L,            // 10
    BUTTON_R,            // 11
    BUTTON_A,            // 12
    BUTTON_B,            // 13
    BUTTON_X,            // 14
    BUTTON_Y,            // 15
    BUTTON_FAST_FORWARD, // 16: volume up
    BUTTON_UNDO,         // 17: volume down
    BUTTON_Y,            // 18: the stick pressed
};
const unsigned deviceButtonCount = sizeof deviceButtons / sizeof deviceButtons[0];

Button deviceButton(Uint8 number) {
    return number < deviceButtonCount ? deviceButtons[number] : LAST;
}

// The placing buttons the shoulders and X press as well: R turns a floating
// pattern clockwise, L anticlockwise, X mirrors it.
Button placingButton(Button button) {
    switch (button) {
    case BUTTON_R:
        return BUTTON_TURN_CLOCKWISE;
    case BUTTON_L:
        return BUTTON_TURN_ANTICLOCKWISE;
    case BUTTON_X:
        return BUTTON_MIRROR;
    default:
        return LAST;
    }
}

struct KeyButton {
    SDLKey key;
    Button button;
};

const KeyButton keyButtons[] = {
    {SDLK_UP, UP},
    {SDLK_DOWN, DOWN},
    {SDLK_RIGHT, RIGHT},
    {SDLK_LEFT, LEFT},
    {SDLK_v, BUTTON_X},
    {SDLK_SPACE, BUTTON_B},
    {SDLK_l, BUTTON_R},
    {SDLK_r, BUTTON_L},
    {SDLK_p, BUTTON_A},
    {SDLK_s, BUTTON_Y},
    {SDLK_q, BUTTON_START},
    {SDLK_BACKSPACE, BUTTON_REWIND},
    {SDLK_z, BUTTON_UNDO},
    {SDLK_f, BUTTON_FAST_FORWARD},
    {SDLK_n, BUTTON_RANDOM},
    {SDLK_PERIOD, BUTTON_TURN_CLOCKWISE},
    {SDLK_COMMA, BUTTON_TURN_ANTICLOCKWISE},
    {SDLK_m, BUTTON_MIRROR},
};

Button keyButton(SDLKey key) {
    for (unsigned i = 0; i < sizeof keyButtons / sizeof keyButtons[0]; ++i) {
        if (keyButtons[i].key == key) {
            return keyButtons[i].button;
        }
    }
    return LAST;
}

bool isDirection(Button button) {
    return button < DIRECTIONS_END;
}
bool isHold(Button button) {
    return button > DIRECTIONS_END && button < HOLD_END;
}
bool isOneShot(Button button) {
    return button > HOLD_END && button < LAST;
}

} // namespace

Joystick::Joystick() : initialDelay(150), repeatInterval(40) {
    for (int i = 0; i < directionCount; ++i) {
        firstDeadline[i] = 0;
        repeatDeadline[i] = 0;
        tapped[i] = false;
    }
    for (int i = 0; i < LAST; ++i) {
        buttonState[i] = false;
    }
}

Joystick::~Joystick() {}

bool Joystick::pressed(Button button) {
    if (isDirection(button)) {
        if (!buttonState[button]) {
            const bool wasTapped = tapped[button];
            tapped[button] = false;
            return wasTapped;
        }
        const uint32_t now = currentTicks();
        if (firstDeadline[button] == 0) {
            firstDeadline[button] = now + initialDelay;
            tapped[button] = false;
            return true;
        }
        if (now <= firstDeadline[button] || now <= repeatDeadline[button]) {
            return false;
        }
        // Re-armed from now, not from the old deadline: a late query gets no
        // catch-up repeats.
        repeatDeadline[button] = now + repeatInterval;
        return true;
    }
    if (isHold(button)) {
        return buttonState[button];
    }
    if (isOneShot(button)) {
        const bool wasPressed = buttonState[button];
        buttonState[button] = false;
        return wasPressed;
    }
    switch (button) {
    case DIRECTIONS_END:
        printError("Joystick", 112, "DIRECTIONS_END is only a pseudo button, don't check it.");
        break;
    case HOLD_END:
        printError("Joystick", 109, "HOLD_END is only a pseudo button, don't check it.");
        break;
    case LAST:
        printError("Joystick", 115, "LAST is only a pseudo button, don't check it.");
        break;
    default:
        break;
    }
    return false;
}

void Joystick::clearOneShots() {
    for (int i = HOLD_END + 1; i < LAST; ++i) {
        buttonState[i] = false;
    }
    for (int i = 0; i < directionCount; ++i) {
        tapped[i] = false;
    }
}

void Joystick::press(Button button) {
    if (button < LAST) {
        buttonState[button] = true;
    }
}

void Joystick::release(Button button) {
    if (isDirection(button)) {
        // Pressed and released between two frames' queries: the press counts.
        if (buttonState[button] && firstDeadline[button] == 0) {
            tapped[button] = true;
        }
        buttonState[button] = false;
        firstDeadline[button] = 0;
        repeatDeadline[button] = 0;
    } else if (isHold(button)) {
        buttonState[button] = false;
    }
}

DeviceJoystick::DeviceJoystick() : joystick(0) {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    joystick = SDL_JoystickOpen(0);
}

DeviceJoystick::~DeviceJoystick() {
    SDL_JoystickClose(joystick);
}

void DeviceJoystick::poll() {
    clearOneShots();
    SDL_Event event;
    for (int taken = 0; taken < maxEventsPerPoll && SDL_PollEvent(&event); ++taken) {
        if (event.type == SDL_JOYBUTTONDOWN) {
            press(deviceButton(event.jbutton.button));
            press(placingButton(deviceButton(event.jbutton.button)));
        } else if (event.type == SDL_JOYBUTTONUP) {
            release(deviceButton(event.jbutton.button));
        }
    }
}

KeyboardJoystick::KeyboardJoystick() {}

KeyboardJoystick::~KeyboardJoystick() {}

bool KeyboardJoystick::claimEvent(const SDL_Event&) {
    return false;
}

void KeyboardJoystick::poll() {
    clearOneShots();
    SDL_Event event;
    for (int taken = 0; taken < maxEventsPerPoll && SDL_PollEvent(&event); ++taken) {
        if (claimEvent(event)) {
            continue;
        }
        if (event.type == SDL_KEYDOWN) {
            press(keyButton(event.key.keysym.sym));
        } else if (event.type == SDL_KEYUP) {
            release(keyButton(event.key.keysym.sym));
        } else if (event.type == SDL_QUIT) {
            // A desktop window has a close button; it leaves like q does.
            press(BUTTON_START);
        }
    }
}
