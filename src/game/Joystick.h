// The game's buttons (Button.h) as the player presses them: the only view of
// the keys and joystick buttons the rest of the game has.
//
// A translator (DeviceJoystick for the handheld's joystick buttons,
// KeyboardJoystick for a desktop keyboard) takes in the frame's SDL events once
// per frame with poll(), turning each into the game's plain events
// (InputEvent.h) through its build's table (Bindings.h). It keeps them in
// the order they came, for the game to read the pointer's and the wheel's,
// and the buttons' events set the buttons' state, which everyone asks with
// pressed(button). There are three kinds of button:
//   - directions report each press once, to a query of its own, however
//     short the press (taps pressed and released between two frames report
//     one a query, up to maxPendingTaps of them), then repeat while held,
//     first after initialDelay ms, then every repeatInterval ms, one repeat
//     a query at most (never catching up). Held means held by the events:
//     from the poll that took the press to the last poll that found the
//     button still down, SDL 1.2's events carrying no time of their own.
//     So a late frame makes no repeat for a press whose release it takes in,
//     and a press and release taken in by one poll are one step; taps no
//     query asks for (no direction asked since the last poll) are dropped;
//   - the hold buttons BUTTON_X and BUTTON_FAST_FORWARD report their level;
//   - one-shot buttons report each press once, to the first query that asks,
//     and a press nobody asks for is dropped at the next poll.
// Because queries consume presses and arm repeat deadlines, the order and
// number of pressed() calls in a frame are part of the game's behaviour.
#ifndef LIFE_JOYSTICK_H
#define LIFE_JOYSTICK_H

#include "game/Bindings.h"
#include "game/Button.h"
#include "game/InputEvent.h"
#include "world/Point.h"

#include <stdint.h>

#include <SDL.h>

class Joystick {
public:
    // The most SDL events one poll() takes in. SDL 1.2's queue holds 128, so a
    // poll takes in all that was queued when it began, and nothing a player
    // presses waits for a second poll; yet a flood that refills the queue as
    // fast as it is read can no longer hold the frame (the rest waits).
    enum { maxEventsPerPoll = 128 };
    // The most plain events one poll keeps: a key or joystick button that
    // gives two of the game's buttons makes two.
    enum { maxPlainEvents = 2 * maxEventsPerPoll };
    // The most presses of one direction kept for queries to report.
    enum { maxPendingTaps = 8 };

    // All buttons up; initial delay 150 ms, repeat interval 40 ms. No SDL call.
    Joystick();
    virtual ~Joystick();

    // Takes in every pending SDL event (see the translators below).
    virtual void poll() = 0;

    // The last poll's plain events, in the order they came.
    unsigned eventCount() const { return count; }
    const InputEvent& event(unsigned index) const { return events[index]; }

    // Whether `button` counts as pressed now (see the kinds above). Asking for
    // a pseudo button writes a diagnostic line and returns false; values above
    // LAST return false silently. Reads no clock: a direction's time held
    // is the polls' (see above).
    bool pressed(Button button);

    void setInitialDelay(uint32_t ms) { initialDelay = ms; }
    void setRepeatInterval(uint32_t ms) { repeatInterval = ms; }
    uint32_t getInitialDelay() const { return initialDelay; }
    uint32_t getRepeatInterval() const { return repeatInterval; }

protected:
    // Each poll starts here, reading the millisecond clock once: the time
    // of every event it takes in. The last poll's events go, and every
    // one-shot press not yet asked for is dropped, as are the directions'
    // taps when no direction was asked since the last poll.
    void beginPoll();
    // And ends here: the directions still down were held until the poll's time.
    void endPoll();
    // Keeps `event`; a button's goes down or up.
    void take(const InputEvent& event);
    // A press (`down`) of the key or button `code` with modifier `held`
    // (Bindings.h): of each button the `rows` rows of `table` bind to it
    // with that modifier, or without one when it has no such row. A release
    // lets go of the buttons of all its rows, whatever is held: the modifier
    // may have come up first.
    void take(const Binding* table, unsigned rows, int code, Modifier held, bool down);
    // A press event for `button` (LAST: the event has no button).
    void press(Button button);
    // A release event: a direction goes up and stops repeating (a press no
    // query reported yet is still reported), a hold button goes up, and
    // one-shot buttons ignore it.
    void release(Button button);

private:
    enum { directionCount = DIRECTIONS_END };

    uint32_t pollTime;                       // when the last poll began
    uint32_t heldUntil[directionCount];      // the last poll that found it down
    uint32_t repeatDeadline[directionCount]; // held past this, it repeats
    unsigned pendingTaps[directionCount];    // presses no query reported yet
    bool directionAsked;                     // since the last poll
    bool buttonState[LAST];
    uint32_t initialDelay;
    uint32_t repeatInterval;
    InputEvent events[maxPlainEvents];
    unsigned count;

    Joystick(const Joystick&);
    Joystick& operator=(const Joystick&);
};

// The first direction pressed this frame (asked in the order up-left, up,
// up-right, right, down-right, down, down-left, left; the first that reports
// gives it) as a move of -1, 0 or +1 each way; false when none is.
bool directionMove(Joystick& joystick, Point& move);

// The handheld's joystick 0 (19 buttons) as the game's buttons, by the
// handheld's table (joystickBindings). Where a joystick button gives two of
// the game's (R, L and X also turn and mirror a floating pattern), each
// press counts for both, and the game asks for the one its mode uses. Owns
// the SDL joystick handle; constructing it starts SDL's joystick subsystem,
// which may happen before the video subsystem. Without a joystick nothing is
// ever pressed and the game runs on.
class DeviceJoystick : public Joystick {
public:
    DeviceJoystick();
    ~DeviceJoystick();

    // Takes in the pending SDL events, at most maxEventsPerPoll of them;
    // events other than joystick button presses and releases (the quit event
    // included) are dropped.
    void poll();

private:
    SDL_Joystick* joystick; // owned; may be null

    DeviceJoystick(const DeviceJoystick&);
    DeviceJoystick& operator=(const DeviceJoystick&);
};

// The desktop keyboard as the game's buttons, by the desktop's table
// (keyBindings). No key gives a diagonal. Closing the window counts as
// pressing q.
class KeyboardJoystick : public Joystick {
public:
    KeyboardJoystick();
    ~KeyboardJoystick();

    // Takes in the pending SDL events, at most maxEventsPerPoll of them; keys
    // without a button are dropped.
    void poll();

protected:
    // The first look at each polled event, for a translator built on this one:
    // true when it took the event, which then means nothing here. This one
    // takes none.
    virtual bool claimEvent(const SDL_Event& event);

private:
    KeyboardJoystick(const KeyboardJoystick&);
    KeyboardJoystick& operator=(const KeyboardJoystick&);
};

#endif
