// The game's buttons: the two builds' tables as their translators read them,
// the three kinds of button, and auto-repeat on the millisecond clock.
#include "support/EventFlood.h"
#include "support/FakeClock.h"
#include "support/SdlSupport.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// Which buttons report a press now (each asked once, in the order of their
// values; the pseudo buttons are none).
template <class Translator>
std::vector<Button> reporting(Translator& joystick) {
    std::vector<Button> result;
    for (int value = 0; value < LAST; ++value) {
        const Button button = static_cast<Button>(value);
        if (button != DIRECTIONS_END && button != HOLD_END && joystick.pressed(button)) {
            result.push_back(button);
        }
    }
    return result;
}

// Floods the translator with presses and releases of one button: each poll
// ends after no more events than SDL's queue holds, and reports the button.
// Then the flood stops, and a press behind a burst of other events still counts.
template <class Translator>
void expectFloodsEndEachPoll(Translator& joystick, const SDL_Event& press, const SDL_Event& release,
                             const SDL_Event& other, Button button) {
    startFlood(press, release);
    for (int poll = 0; poll < 3; ++poll) {
        const long before = floodEvents();
        joystick.poll();
        EXPECT_LE(floodEvents() - before, 128) << "events taken in one poll";
        EXPECT_TRUE(joystick.pressed(button));
    }
    stopFlood();
    joystick.poll();
    for (int i = 0; i < 100; ++i) {
        SDL_Event copy = other;
        SDL_PushEvent(&copy);
    }
    SDL_Event copy = press;
    SDL_PushEvent(&copy);
    copy = release;
    SDL_PushEvent(&copy);
    joystick.poll();
    EXPECT_TRUE(joystick.pressed(button));
}

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        dummyScreen();
        drainEvents();
        setTicks(5000);
    }
};

} // namespace

// Each key or joystick button pressed gives the buttons of its row; held a
// second later, directions repeat and hold buttons stay down while one-shot
// presses were used up; released, nothing is left.
template <class Translator>
void expectPressHoldAndRelease(const SDL_Event& press, const SDL_Event& release,
                               const std::vector<Button>& expected) {
    Translator joystick;
    SDL_Event copy = press;
    SDL_PushEvent(&copy);
    joystick.poll();
    EXPECT_EQ(expected, reporting(joystick));
    advanceTicks(1000);
    joystick.poll();
    std::vector<Button> held;
    for (Button button : expected) {
        if (button < HOLD_END) {
            held.push_back(button);
        }
    }
    EXPECT_EQ(held, reporting(joystick));
    copy = release;
    SDL_PushEvent(&copy);
    advanceTicks(1000);
    joystick.poll();
    EXPECT_EQ(std::vector<Button>(), reporting(joystick));
}

TEST_F(JoystickTest, DeviceTableMapsAllNineteenButtons) {
    const struct {
        Uint8 number;
        std::vector<Button> press;
    } rows[] = {
        {0, {UP}},
        {1, {UP_LEFT}},
        {2, {LEFT}},
        {3, {DOWN_LEFT}},
        {4, {DOWN}},
        {5, {DOWN_RIGHT}},
        {6, {RIGHT}},
        {7, {UP_RIGHT}},
        {8, {BUTTON_START}},
        {9, {BUTTON_REWIND, BUTTON_CLEAR_INSIDE}}, // SELECT
        {10, {BUTTON_L, BUTTON_TURN_ANTICLOCKWISE}},
        {11, {BUTTON_R, BUTTON_TURN_CLOCKWISE}},
        {12, {BUTTON_A, BUTTON_CUT}},
        {13, {BUTTON_B, BUTTON_COPY}},
        {14, {BUTTON_X, BUTTON_MIRROR}},
        {15, {BUTTON_Y, BUTTON_DROP_SELECTION}},
        {16, {BUTTON_FAST_FORWARD, BUTTON_CLEAR_OUTSIDE}}, // volume up, held
        {17, {BUTTON_UNDO}},                               // volume down
        {18, {BUTTON_Y, BUTTON_SOUP_INSIDE}},              // the stick pressed
        {19, {}},                                          // no such button
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.number));
        expectPressHoldAndRelease<DeviceJoystick>(joystickButtonEvent(row.number, true),
                                                  joystickButtonEvent(row.number, false),
                                                  row.press);
    }
}

TEST_F(JoystickTest, KeyboardTableMapsEveryKey) {
    // A key's Ctrl or Shift rows when it has them, else its plain ones.
    const SDLMod none = KMOD_NONE, ctrl = KMOD_RCTRL, shift = KMOD_LSHIFT;
    const struct {
        SDLKey key;
        SDLMod mod;
        std::vector<Button> press;
    } rows[] = {
        {SDLK_UP, none, {UP}},
        {SDLK_DOWN, none, {DOWN}},
        {SDLK_RIGHT, none, {RIGHT}},
        {SDLK_LEFT, none, {LEFT}},
        {SDLK_v, none, {BUTTON_X}},
        {SDLK_SPACE, none, {BUTTON_B}},
        {SDLK_RETURN, none, {BUTTON_SELECT}},
        {SDLK_KP_ENTER, none, {BUTTON_SELECT}},
        {SDLK_l, none, {BUTTON_R}},
        {SDLK_F1, none, {BUTTON_R}},
        {SDLK_h, none, {BUTTON_R}},
        {SDLK_r, none, {BUTTON_L}},
        {SDLK_ESCAPE, none, {BUTTON_BACK, BUTTON_DROP_SELECTION}},
        {SDLK_p, none, {BUTTON_A}},
        {SDLK_s, none, {BUTTON_Y}},
        {SDLK_q, none, {BUTTON_START}},
        {SDLK_BACKSPACE, none, {BUTTON_REWIND}},
        {SDLK_z, none, {BUTTON_UNDO}},
        {SDLK_f, none, {BUTTON_FAST_FORWARD}},
        {SDLK_n, none, {BUTTON_RANDOM, BUTTON_SOUP_INSIDE}},
        {SDLK_PERIOD, none, {BUTTON_TURN_CLOCKWISE}},
        {SDLK_COMMA, none, {BUTTON_TURN_ANTICLOCKWISE}},
        {SDLK_m, none, {BUTTON_MIRROR}},
        {SDLK_PLUS, none, {BUTTON_LARGER}},
        {SDLK_EQUALS, none, {BUTTON_LARGER}},
        {SDLK_KP_PLUS, none, {BUTTON_LARGER}},
        {SDLK_MINUS, none, {BUTTON_SMALLER}},
        {SDLK_KP_MINUS, none, {BUTTON_SMALLER}},
        {SDLK_F11, none, {BUTTON_FULL_SCREEN}},
        {SDLK_DELETE, none, {BUTTON_CLEAR_INSIDE}},
        {SDLK_t, none, {BUTTON_STAMP}},
        {SDLK_a, ctrl, {BUTTON_SELECT_ALL}},
        {SDLK_c, ctrl, {BUTTON_COPY}},
        {SDLK_x, ctrl, {BUTTON_CUT}},
        {SDLK_v, ctrl, {BUTTON_PASTE}},
        {SDLK_s, ctrl, {BUTTON_SAVE_GRAPH, BUTTON_SAVE_SELECTION}},
        {SDLK_s, SDLMod(KMOD_LCTRL | KMOD_LSHIFT), {BUTTON_SAVE_GRAPH, BUTTON_SAVE_SELECTION}},
        {SDLK_DELETE, shift, {BUTTON_CLEAR_OUTSIDE}},
        {SDLK_RIGHT, shift, {RIGHT, BUTTON_SELECT_HERE}},
        {SDLK_q, ctrl, {BUTTON_START}},                       // no Ctrl row: the plain one
        {SDLK_n, shift, {BUTTON_RANDOM, BUTTON_SOUP_INSIDE}}, // no Shift row
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << SDL_GetKeyName(row.key) << " with " << row.mod);
        SDL_Event press = keyEvent(row.key, true), release = keyEvent(row.key, false);
        press.key.keysym.mod = row.mod;
        expectPressHoldAndRelease<KeyboardJoystick>(press, release, row.press);
    }

    // A key let go after its modifier lets go of what its press gave: v
    // held for scrolling, then Ctrl pressed before v comes up.
    {
        KeyboardJoystick held;
        pushKey(SDLK_v, true);
        held.poll();
        ASSERT_TRUE(held.pressed(BUTTON_X));
        SDL_Event release = keyEvent(SDLK_v, false);
        release.key.keysym.mod = KMOD_LCTRL;
        SDL_PushEvent(&release);
        held.poll();
        EXPECT_FALSE(held.pressed(BUTTON_X));
    }

    // Other keys and events mean nothing...
    KeyboardJoystick joystick;
    pushKey(SDLK_a, true);
    pushKey(SDLK_x, true);
    pushJoystickButton(13, true);
    joystick.poll();
    EXPECT_EQ(std::vector<Button>(), reporting(joystick));

    // ...except the window's close button, which leaves like q.
    SDL_Event quit = SDL_Event();
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    joystick.poll();
    EXPECT_EQ(std::vector<Button>(1, BUTTON_START), reporting(joystick));
}

TEST_F(JoystickTest, DeviceDropsTheQuitEventAndKeys) {
    DeviceJoystick joystick;
    SDL_Event quit = SDL_Event();
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    pushKey(SDLK_q, true);
    joystick.poll();
    EXPECT_EQ(std::vector<Button>(), reporting(joystick));
}

TEST_F(JoystickTest, HeldDirectionRepeatsAfterTheInitialDelayThenEveryInterval) {
    KeyboardJoystick joystick;
    pushKey(SDLK_RIGHT, true);
    joystick.poll();
    // (ms after the press was polled, reported?) for one query at each
    // moment, a poll first wherever the time moved (the key still down).
    const struct {
        uint32_t at;
        bool reported;
    } timeline[] = {
        {0, true},    {0, false},   {100, false}, {150, false}, {151, true},
        {151, false}, {191, false}, {192, true},  {200, false}, {232, false},
        {300, true},  {340, false}, {341, true},
    };
    const uint32_t start = 5000;
    uint32_t polled = 0;
    for (const auto& moment : timeline) {
        if (moment.at != polled) {
            setTicks(start + moment.at);
            joystick.poll();
            polled = moment.at;
        }
        EXPECT_EQ(moment.reported, joystick.pressed(RIGHT)) << "at +" << moment.at << " ms";
    }
    // Released and pressed again: reported at once, the delays start afresh.
    pushKey(SDLK_RIGHT, false);
    pushKey(SDLK_RIGHT, true);
    joystick.poll();
    EXPECT_TRUE(joystick.pressed(RIGHT));
    setTicks(start + 341 + 150);
    joystick.poll();
    EXPECT_FALSE(joystick.pressed(RIGHT));
}

// A direction steps for each press and repeats only for as long as its
// events say it was held, from the poll that took its press to the last
// that found it down: a frame held up by a busy machine adds no repeat to a
// press whose release it takes in, and a press and release inside one late
// frame are one step. Once, a 0.1 s press on a loaded machine moved two or
// three steps, and taps between two frames counted once together.
TEST_F(JoystickTest, DirectionStepsByPressesAndRepeatsByTheTimeHeld) {
    // Each step: the key's events ('d' down, 'u' up) pushed, then a poll at
    // `at` ms, then, when `ask`, one query as a frame makes.
    struct Step {
        const char* events;
        uint32_t at;
        bool ask;
        bool reported;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"released in a late frame", {{"d", 0, true, true}, {"u", 500, true, false}}},
        {"pressed and released in a late frame",
         {{"", 0, true, false}, {"du", 500, true, true}, {"", 560, true, false}}},
        {"held through a late frame: one repeat, no catching up",
         {{"d", 0, true, true},
          {"", 500, true, true},
          {"", 540, true, false},
          {"", 560, true, true},
          {"u", 620, true, false}}},
        {"three taps 10 ms apart in one frame",
         {{"dududu", 0, true, true},
          {"", 60, true, true},
          {"", 120, true, true},
          {"", 180, true, false}}},
        {"taps in a frame that asks no direction are dropped",
         {{"dudu", 0, false, false}, {"", 60, true, false}}},
        {"a tap kept while held past the delay",
         {{"dud", 0, true, true}, {"", 60, true, true}, {"", 151, true, true}}},
    };
    const uint32_t start = 5000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTicks(start);
        KeyboardJoystick joystick;
        for (const Step& step : c.steps) {
            for (const char* event = step.events; *event != 0; ++event) {
                pushKey(SDLK_LEFT, *event == 'd');
            }
            setTicks(start + step.at);
            joystick.poll();
            if (step.ask) {
                EXPECT_EQ(step.reported, joystick.pressed(LEFT)) << "at +" << step.at << " ms";
            }
        }
        pushKey(SDLK_LEFT, false);
        joystick.poll();
    }
}

// A press and its release between two polls (a tap shorter than a frame, or
// any press while a busy machine holds a frame up) count once, for every kind
// of button, to the first query that asks; a one-shot press nobody asks for
// is dropped at the next poll, a direction's while the frames ask none.
// Directions once lost such a press altogether.
TEST_F(JoystickTest, TapsBetweenPollsCountOnceForEveryKindOfButton) {
    KeyboardJoystick joystick;
    pushKey(SDLK_SPACE, true);
    pushKey(SDLK_SPACE, false);
    pushKey(SDLK_UP, true);
    pushKey(SDLK_UP, false);
    pushKey(SDLK_LEFT, true);
    pushKey(SDLK_LEFT, false);
    pushKey(SDLK_p, true);
    pushKey(SDLK_p, false);
    joystick.poll();
    EXPECT_TRUE(joystick.pressed(UP));
    EXPECT_FALSE(joystick.pressed(UP)); // the first asker took it
    EXPECT_TRUE(joystick.pressed(BUTTON_B));
    EXPECT_FALSE(joystick.pressed(BUTTON_B));
    joystick.poll();
    EXPECT_TRUE(joystick.pressed(LEFT));      // a direction was asked: still counts
    EXPECT_FALSE(joystick.pressed(BUTTON_A)); // nobody asked in its frame: dropped

    // A direction held across polls and reported is not reported again on
    // its release.
    pushKey(SDLK_DOWN, true);
    joystick.poll();
    EXPECT_TRUE(joystick.pressed(DOWN));
    pushKey(SDLK_DOWN, false);
    joystick.poll();
    EXPECT_FALSE(joystick.pressed(DOWN));
}

TEST_F(JoystickTest, HoldButtonsReportTheirLevelWithoutBeingUsedUp) {
    const struct {
        SDLKey key;
        Button button;
    } holds[] = {{SDLK_v, BUTTON_X}, {SDLK_f, BUTTON_FAST_FORWARD}};
    for (const auto& hold : holds) {
        SCOPED_TRACE(SDL_GetKeyName(hold.key));
        KeyboardJoystick joystick;
        pushKey(hold.key, true);
        joystick.poll();
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(joystick.pressed(hold.button));
            joystick.poll();
        }
        pushKey(hold.key, false);
        joystick.poll();
        EXPECT_FALSE(joystick.pressed(hold.button));
    }
}

TEST_F(JoystickTest, PseudoButtonsSayTheyAreNotButtons) {
    const struct {
        int value;
        const char* line;
    } cases[] = {
        {DIRECTIONS_END, "ERROR (Joystick, Line 112): DIRECTIONS_END is only a pseudo button, "
                         "don't check it.\n"},
        {HOLD_END, "ERROR (Joystick, Line 109): HOLD_END is only a pseudo button, don't check "
                   "it.\n"},
        {LAST, "ERROR (Joystick, Line 115): LAST is only a pseudo button, don't check it.\n"},
        {LAST + 1, ""},
        {31, ""}, // the largest value a Button can hold
    };
    KeyboardJoystick joystick;
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(joystick.pressed(static_cast<Button>(c.value)));
        EXPECT_EQ(c.line, ::testing::internal::GetCapturedStderr());
    }
}

// A flood of events, however fast it comes, ends each poll after a bounded
// number of them, for either translator, and the presses in it still count.
// A poll once drained a flood for as long as it lasted, starving the frames.
TEST_F(JoystickTest, FloodOfEventsEndsEveryPoll) {
    KeyboardJoystick keyboard;
    expectFloodsEndEachPoll(keyboard, keyEvent(SDLK_p, true), keyEvent(SDLK_p, false),
                            keyEvent(SDLK_a, true), BUTTON_A);
    DeviceJoystick device;
    expectFloodsEndEachPoll(device, joystickButtonEvent(12, true), joystickButtonEvent(12, false),
                            joystickButtonEvent(16, true), BUTTON_A);
}
