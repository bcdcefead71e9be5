/*
 * Turns queued SDL events into plain events and button state, which the game then reads through
 * pressed. A translator's poll runs beginPoll, passes the events it uses to take, and finishes
 * with endPoll; the order matters because presses are stamped with the time beginPoll read. The
 * table form of take finds the bound buttons and hands each to the plain form, which records the
 * event and calls press or release. Queries change what they read: taps are counted down,
 * one-shots cleared and repeat deadlines moved.
 */
#include "game/Joystick.h"

#include "game/Bindings.h"
#include "game/Clock.h"
#include "world/Diagnostics.h"

namespace {

// These three tests rest on the order of the Button values: directions first, then holds, then
// one-shots. Directions also index the per-direction arrays.
bool isDirection(Button button) {
    return button < DIRECTIONS_END;
}
bool isHold(Button button) {
    return button > DIRECTIONS_END && button < HOLD_END;
}
bool isOneShot(Button button) {
    return button > HOLD_END && button < LAST;
}

// The directions in the order directionMove asks them, with their moves.
struct Direction {
    Button button;
    int dx;
    int dy;
};
const Direction directions[] = {
    {UP_LEFT, -1, -1},  {UP, 0, -1},  {UP_RIGHT, 1, -1},  {RIGHT, 1, 0},
    {DOWN_RIGHT, 1, 1}, {DOWN, 0, 1}, {DOWN_LEFT, -1, 1}, {LEFT, -1, 0},
};

} // namespace

bool directionMove(Joystick& joystick, Point& move) {
    for (unsigned i = 0; i < sizeof directions / sizeof directions[0]; ++i) {
        if (joystick.pressed(directions[i].button)) {
            // A step of -1 becomes 4294967295, which in 32-bit unsigned addition moves back by
            // one.
            move = Point(static_cast<uint32_t>(directions[i].dx),
                         static_cast<uint32_t>(directions[i].dy));
            return true;
        }
    }
    return false;
}

Joystick::Joystick()
    : pollTime(0), directionAsked(false), initialDelay(150), repeatInterval(40), count(0) {
    for (int i = 0; i < directionCount; ++i) {
        heldUntil[i] = 0;
        repeatDeadline[i] = 0;
        pendingTaps[i] = 0;
    }
    for (int i = 0; i < LAST; ++i) {
        buttonState[i] = false;
    }
}

Joystick::~Joystick() {}

bool Joystick::pressed(Button button) {
    if (isDirection(button)) {
        directionAsked = true;
        if (pendingTaps[button] > 0) {
            --pendingTaps[button];
            return true;
        }
        // Compared as a difference, which stays right when the clock wraps.
        if (!buttonState[button] ||
            static_cast<int32_t>(heldUntil[button] - repeatDeadline[button]) <= 0) {
            // Pressed at 1000 with the 150 ms delay, the deadline is 1150: held until 1150 gives
            // nothing, held until 1170 gives a repeat and moves the deadline to 1210.
            return false;
        }
        // Re-armed from the time it was last seen held, not from the old
        // deadline: no catch-up repeats.
        repeatDeadline[button] = heldUntil[button] + repeatInterval;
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

void Joystick::beginPoll() {
    pollTime = currentTicks();
    count = 0;
    // Only the one-shots are cleared; directions and holds stay down across polls until a release
    // arrives.
    for (int i = HOLD_END + 1; i < LAST; ++i) {
        buttonState[i] = false;
    }
    if (!directionAsked) {
        for (int i = 0; i < directionCount; ++i) {
            pendingTaps[i] = 0;
        }
    }
    directionAsked = false;
}

void Joystick::endPoll() {
    for (int i = 0; i < directionCount; ++i) {
        if (buttonState[i]) {
            heldUntil[i] = pollTime;
        }
    }
}

void Joystick::take(const InputEvent& event) {
    // A full list leaves the event out of the record, yet the button state below still follows it,
    // so a release is not missed.
    if (count < maxPlainEvents) {
        events[count++] = event;
    }
    if (event.kind == InputEvent::BUTTON_DOWN) {
        press(event.button);
    } else if (event.kind == InputEvent::BUTTON_UP) {
        release(event.button);
    }
}

void Joystick::take(const Binding* table, unsigned rows, int code, Modifier held, bool down) {
    // The first pass looks for a row with exactly the held modifier. Given a plain row and a row
    // for one modifier, holding that modifier presses only its own button, while a modifier
    // without a row falls back to the plain one.
    Modifier wanted = NO_MODIFIER;
    for (unsigned i = 0; i < rows; ++i) {
        if (table[i].code == code && table[i].modifier == held) {
            wanted = held;
        }
    }
    for (unsigned i = 0; i < rows; ++i) {
        if (table[i].code == code && (!down || table[i].modifier == wanted)) {
            take(buttonEvent(table[i].button, down));
        }
    }
}

void Joystick::press(Button button) {
    if (isDirection(button)) {
        // At eight waiting taps a further press adds none, but still restarts the hold time below.
        if (pendingTaps[button] < maxPendingTaps) {
            ++pendingTaps[button];
        }
        // The time held counts from this poll's time (held until it, so far).
        heldUntil[button] = pollTime;
        repeatDeadline[button] = pollTime + initialDelay;
    }
    if (button < LAST) {
        buttonState[button] = true;
    }
}

void Joystick::release(Button button) {
    // A one-shot stays set, so a press and release within one poll still reach the query that
    // follows.
    if (isDirection(button) || isHold(button)) {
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
    beginPoll();
    unsigned rows = 0;
    const Binding* table = joystickBindings(rows);
    SDL_Event event;
    // The limit is tested first, so reaching it does not take an event off the queue and lose it.
    for (int taken = 0; taken < maxEventsPerPoll && SDL_PollEvent(&event); ++taken) {
        if (event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP) {
            take(table, rows, event.jbutton.button, NO_MODIFIER, event.type == SDL_JOYBUTTONDOWN);
        }
    }
    endPoll();
}

KeyboardJoystick::KeyboardJoystick() {}

KeyboardJoystick::~KeyboardJoystick() {}

bool KeyboardJoystick::claimEvent(const SDL_Event&) {
    return false;
}

void KeyboardJoystick::poll() {
    beginPoll();
    unsigned rows = 0;
    const Binding* table = keyBindings(rows);
    SDL_Event event;
    for (int taken = 0; taken < maxEventsPerPoll && SDL_PollEvent(&event); ++taken) {
        if (claimEvent(event)) {
            // A claimed event still counts toward the poll's limit.
            continue;
        }
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
            take(table, rows, event.key.keysym.sym, modifierOf(event.key.keysym.mod),
                 event.type == SDL_KEYDOWN);
        } else if (event.type == SDL_QUIT) {
            // A desktop window has a close button; it leaves like q does.
            take(buttonEvent(BUTTON_START, true));
            take(closeEvent());
        }
    }
    endPoll();
}
