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
        {9, {BUTTON_REWIND}}, // SELECT
        {10, {BUTTON_L, BUTTON_TURN_ANTICLOCKWISE}},
        {11, {BUTTON_R, BUTTON_TURN_CLOCKWISE}},
        {12, {BUTTON_A}},
        {13, {BUTTON_B}},
        {14, {BUTTON_X, BUTTON_MIRROR}},
        {15, {BUTTON_Y}},
        {16, {BUTTON_FAST_FORWARD}}, // volume up, held
        {17, {BUTTON_UNDO}},         // volume down
        {18, {BUTTON_Y}},            // the stick pressed
        {19, {}},                    // no such button
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.number));
        expectPressHoldAndRelease<DeviceJoystick>(joystickButtonEvent(row.number, true),
                                                  joystickButtonEvent(row.number, false),
                                                  row.press);
    }
}

TEST_F(JoystickTest, KeyboardTableMapsEveryKey) {
    const struct {
        SDLKey key;
        Button press;
    } rows[] = {
        {SDLK_UP, UP},
        {SDLK_DOWN, DOWN},
        {SDLK_RIGHT, RIGHT},
        {SDLK_LEFT, LEFT},
        {SDLK_v, BUTTON_X},
        {SDLK_SPACE, BUTTON_B},
        {SDLK_RETURN, BUTTON_SELECT},
        {SDLK_KP_ENTER, BUTTON_SELECT},
        {SDLK_l, BUTTON_R},
        {SDLK_F1, BUTTON_R},
        {SDLK_h, BUTTON_R},
        {SDLK_r, BUTTON_L},
        {SDLK_ESCAPE, BUTTON_BACK},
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
        {SDLK_PLUS, BUTTON_LARGER},
        {SDLK_EQUALS, BUTTON_LARGER},
        {SDLK_KP_PLUS, BUTTON_LARGER},
        {SDLK_MINUS, BUTTON_SMALLER},
        {SDLK_KP_MINUS, BUTTON_SMALLER},
        {SDLK_F11, BUTTON_FULL_SCREEN},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(SDL_GetKeyName(row.key));
        expectPressHoldAndRelease<KeyboardJoystick>(keyEvent(row.key, true),
                                                    keyEvent(row.key, false), {row.press});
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
    // (ms after the first report, reported?) for one query at each moment.
    const struct {
        uint32_t at;
        bool reported;
    } timeline[] = {
        {0, true},    {0, false},   {100, false}, {150, false}, {151, true},
        {151, false}, {191, false}, {192, true},  {200, false}, {232, false},
        {300, true},  {340, false}, {341, true},
    };
    const uint32_t start = 5000;
    for (const auto& moment : timeline) {
        setTicks(start + moment.at);
        EXPECT_EQ(moment.reported, joystick.pressed(RIGHT)) << "at +" << moment.at << " ms";
    }
    // Released and pressed again: reported at once, the delays start afresh.
    pushKey(SDLK_RIGHT, false);
    pushKey(SDLK_RIGHT, true);
    joystick.poll();
    EXPECT_TRUE(joystick.pressed(RIGHT));
    setTicks(start + 341 + 150);
    EXPECT_FALSE(joystick.pressed(RIGHT));
}

// A press and its release between two polls (a tap shorter than a frame, or
// any press while a busy machine holds a frame up) count once, for every kind
// of button, to the first query that asks; a press nobody asks for is dropped
// at the next poll. Directions once lost such a press altogether.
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
    EXPECT_FALSE(joystick.pressed(LEFT)); // nobody asked in its frame: dropped
    EXPECT_FALSE(joystick.pressed(BUTTON_A));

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
