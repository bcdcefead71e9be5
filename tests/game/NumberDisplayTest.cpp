// The top bar's texts, drawn on SDL's dummy display and compared pixel for
// pixel with the whole text rendered by SDL_ttf in the game's font and
// blitted there: the numbers, composed from glyphs rendered once, must land
// exactly as SDL_ttf's own picture of the text would.
#include "game/NumberDisplay.h"

#include "game/Layout.h"
#include "support/GameFixture.h"
#include "support/SdlSupport.h"
#include "support/TtfSpy.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

class NumberDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = dummyScreen();
        resetRenderCalls();
    }

    // Draws the line and tells whether the bar area shows exactly `text`
    // rendered in the game's font at (115, 3).
    bool shows(NumberDisplay& display, uint32_t value, uint32_t total, const char* text) {
        clear();
        display.draw(value, total);
        return barIs(expectedBar({}, {{text, 115, black}}));
    }

    // Not white, which is what SDL_ttf's key colour shows for black text: a
    // picture that lost its colour key would cover the background.
    Uint32 background() const { return SDL_MapRGB(screen->format, 90, 160, 200); }
    void clear() { SDL_FillRect(screen, nullptr, background()); }

    // A text of the top bar: what, where, in which colour.
    struct Text {
        std::string text;
        int x;
        SDL_Color colour;
    };
    // The top 20 rows as they should be: the background, the rectangles filled in
    // their colours in turn, then the texts rendered in the game's font at
    // y 3, clipped to `clip` when it is given.
    SDL_Surface* expectedBar(std::vector<std::pair<SDL_Rect, Uint32> > fills,
                             std::vector<Text> texts, SDL_Rect* clip = nullptr) {
        SDL_Surface* expected =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 20, 16, screen->format->Rmask,
                                 screen->format->Gmask, screen->format->Bmask, 0);
        SDL_FillRect(expected, nullptr, background());
        for (auto& fill : fills) {
            SDL_FillRect(expected, &fill.first, fill.second);
        }
        SDL_SetClipRect(expected, clip);
        TTF_Font* font = TTF_OpenFont("font/VeraMono.ttf", 10);
        for (const Text& t : texts) {
            SDL_Surface* rendered = TTF_RenderText_Solid(font, t.text.c_str(), t.colour);
            SDL_Rect at = {Sint16(t.x), 3, 0, 0};
            SDL_BlitSurface(rendered, nullptr, expected, &at);
            SDL_FreeSurface(rendered);
        }
        TTF_CloseFont(font);
        return expected;
    }

    // Whether the screen's top 20 rows are `expected`'s (which it frees).
    bool barIs(SDL_Surface* expected) {
        bool same = true;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 320; ++x) {
                same = same && pixelAt(screen, x, y) == pixelAt(expected, x, y);
            }
        }
        SDL_FreeSurface(expected);
        return same;
    }

    const SDL_Color black = {0, 0, 0, 0};
    ScratchFolder folder;
    SDL_Surface* screen = nullptr;
};

} // namespace

TEST_F(NumberDisplayTest, ShowsTheCountRightAlignedOfTheCells) {
    NumberDisplay display(screen, Point(115, 3));
    const struct {
        uint32_t value, total;
        const char* text;
    } cases[] = {
        {0, 0, "    0 of 0"}, // the first text, though the numbers start as 0 of 0
        {0, 75000, "    0 of 75000"},
        {7, 75000, "    7 of 75000"},
        {42, 75000, "   42 of 75000"},
        {123, 75000, "  123 of 75000"},
        {4567, 75000, " 4567 of 75000"},
        {99999, 99999, "99999 of 99999"},
        {75000, 75000, "75000 of 75000"},
        {42, 1200, "   42 of 1200"},
        {9, 9, "    9 of 9"},
        // Larger worlds: whole thousands from 100 000, whole millions from
        // 10 000 000, up to the largest counts a world may have.
        {99999, 300000, "99999 of 300K"},
        {100000, 300000, " 100K of 300K"},
        {123999, 1000000, " 123K of 1000K"},
        {9999999, 9999999, "9999K of 9999K"},
        {10000000, 16777216, "  10M of 16M"},
        {12, 100000000, "   12 of 100M"},
        {4294967295u, 4294967295u, "4294M of 4294M"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(shows(display, c.value, c.total, c.text)) << c.text;
        EXPECT_FALSE(shows(display, c.value, c.total, "   41 of 75000")) << c.text;
    }
}

// Every pair of neighbouring glyphs a number can show lands as SDL_ttf
// renders the whole text: the digits after each digit, the spaces and "of"
// around them, the thousands' "K" and the millions' "M".
TEST_F(NumberDisplayTest, EveryPairOfGlyphsComposesAsTheWholeText) {
    NumberDisplay display(screen, Point(115, 3));
    for (uint32_t digit = 0; digit < 10; ++digit) {
        EXPECT_TRUE(
            shows(display, digit, digit,
                  ("    " + std::to_string(digit) + " of " + std::to_string(digit)).c_str()))
            << digit;
        const std::string thousands = "10" + std::to_string(digit) + "K";
        EXPECT_TRUE(shows(display, (100 + digit) * 1000, (100 + digit) * 1000,
                          (" " + thousands + " of " + thousands).c_str()))
            << digit;
        clear();
        display.drawGeneration((10 + digit) * 1000000);
        EXPECT_TRUE(barIs(
            expectedBar({}, {{std::to_string(10 + digit) + "M", layout::generationLeft, black}})))
            << digit;
    }
    // 10 to 99 and 100 to 109: each digit after each digit.
    for (uint32_t generation = 10; generation < 110; ++generation) {
        clear();
        display.drawGeneration(generation);
        EXPECT_TRUE(
            barIs(expectedBar({}, {{std::to_string(generation), layout::generationLeft, black}})))
            << generation;
    }
}

// Changing numbers are composed from the glyphs rendered when the font
// opened: no call into SDL_ttf, however often they change.
TEST_F(NumberDisplayTest, ChangingNumbersRenderNothing) {
    NumberDisplay display(screen, Point(115, 3));
    EXPECT_LT(0, renderCalls());
    resetRenderCalls();
    for (uint32_t frame = 0; frame < 50; ++frame) {
        display.draw(frame * 997, 75000 + frame / 10);
        display.drawGeneration(frame * 300000);
    }
    EXPECT_EQ(0, renderCalls());
}

// A blit that fails (here on a locked screen) is told once, not in every
// frame, for the numbers and the message together.
TEST_F(NumberDisplayTest, FailedBlitIsToldOnce) {
    NumberDisplay display(screen, Point(115, 3));
    ASSERT_EQ(0, SDL_LockSurface(screen));
    ::testing::internal::CaptureStderr();
    for (uint32_t frame = 0; frame < 3; ++frame) {
        display.draw(frame, 75000);
        display.drawGeneration(frame);
        display.drawMessage("Saved in slot 3", false);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    SDL_UnlockSurface(screen);
    EXPECT_EQ("ERROR (NumberDisplay, Line 89): Blitting textSurface to screen failed: " +
                  std::string(SDL_GetError()) + "\n",
              err);
}

// A font that opens but cannot render (one changed byte in its table of
// tables) writes one line, then the game goes on without the line of text. It
// once wrote a line for every change of the numbers and another every frame.
TEST_F(NumberDisplayTest, FontThatCannotRenderWritesOneLineThenTheTextIsLeftOut) {
    std::string font = fileText("font/VeraMono.ttf");
    ASSERT_GT(font.size(), 76u);
    font[76] = static_cast<char>(font[76] ^ 0xff);
    writeFile("font/VeraMono.ttf", font);
    {
        // The fault as the game meets it: the font opens, rendering fails.
        ASSERT_EQ(0, TTF_Init());
        TTF_Font* damaged = TTF_OpenFont("font/VeraMono.ttf", 10);
        ASSERT_NE(nullptr, damaged);
        const SDL_Color black = {0, 0, 0, 0};
        ASSERT_EQ(nullptr, TTF_RenderText_Solid(damaged, "    0 of 75000", black));
        TTF_CloseFont(damaged);
        TTF_Quit();
        resetRenderCalls();
    }
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    ::testing::internal::CaptureStderr();
    {
        NumberDisplay display(screen, Point(115, 3));
        for (uint32_t frame = 0; frame < 20; ++frame) {
            display.draw(frame / 2, 75000);
        }
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, err.find("ERROR (NumberDisplay, Line 77): TTF_RenderText_Solid: ")) << err;
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
    EXPECT_EQ(1, renderCalls());
    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ("white", colourName(screen, x, 8)) << x;
    }
}

TEST_F(NumberDisplayTest, WithoutTheFontTheLineIsLeftOutQuietly) {
    ASSERT_EQ(0, system("rm -rf font"));
    ::testing::internal::CaptureStderr();
    {
        NumberDisplay display(screen, Point(115, 3));
        for (int i = 0; i < 3; ++i) {
            display.draw(i, 75000);
        }
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, err.find("ERROR (NumberDisplay, Line 47): TTF_OpenFont: "));
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
    EXPECT_EQ(0, renderCalls());
}

TEST_F(NumberDisplayTest, ShowsTheGenerationInFullUpToSevenDigitsThenInMillions) {
    NumberDisplay display(screen, Point(115, 3));
    const struct {
        uint32_t generation;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {42, "42"},
        {99999, "99999"},
        {9999999, "9999999"},   // fills the field
        {10000000, "10M"},      // whole millions, never cut
        {4294967295u, "4294M"}, // the count's largest
    };
    for (const auto& c : cases) {
        clear();
        display.drawGeneration(c.generation);
        EXPECT_TRUE(barIs(expectedBar({}, {{c.text, layout::generationLeft, black}}))) << c.text;
    }
}

// A message covers the bar's right part with a box of its own: the bar's
// outline, white inside, the text in black, or in red for a failure; a text
// longer than the box is cut at its edge. The generation takes its place
// again afterwards.
TEST_F(NumberDisplayTest, MessageShowsInItsBoxUntilTheGenerationIsBack) {
    NumberDisplay display(screen, Point(115, 3));
    const SDL_Color red = {204, 34, 34, 0};
    SDL_Rect box = {layout::messageLeft, layout::messageTop,
                    layout::messageRight - layout::messageLeft,
                    layout::messageBottom - layout::messageTop};
    SDL_Rect inside = {Sint16(box.x + 1), Sint16(box.y + 1), Uint16(box.w - 2), Uint16(box.h - 2)};
    const Uint32 outline = SDL_MapRGB(screen->format, 196, 196, 190);
    const Uint32 white = SDL_MapRGB(screen->format, 255, 255, 255);
    const struct {
        std::string text;
        bool failure;
    } cases[] = {
        {"Saved in slot 3", false},
        {"Slot 3 is damaged", true},
        {std::string(40, 'W'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clear();
        display.drawMessage(c.text, c.failure);
        EXPECT_TRUE(barIs(expectedBar({{box, outline}, {inside, white}},
                                      {{c.text, layout::messageTextLeft, c.failure ? red : black}},
                                      &inside)));
    }
    resetRenderCalls();
    display.drawMessage("Saved in slot 3", false);
    display.drawMessage("Saved in slot 3", false);
    EXPECT_EQ(1, renderCalls());
    display.drawMessage("Saved in slot 3", true);
    EXPECT_EQ(2, renderCalls());
    clear();
    display.drawGeneration(5);
    EXPECT_TRUE(barIs(expectedBar({}, {{"5", layout::generationLeft, black}})));
}

// While the world runs, the mark, a triangle pointing right, sits at the end
// of the generation's field while the generation leaves room for it; with a
// seven-digit generation, or with the rate, a box like the message's over the
// keys holds the mark and the rate after it.
TEST_F(NumberDisplayTest, RunningShowsTheMarkBesideTheGenerationOrInItsBoxWithTheRate) {
    NumberDisplay display(screen, Point(115, 3));
    SDL_Rect box = {layout::statusLeft, layout::messageTop,
                    layout::messageRight - layout::statusLeft,
                    layout::messageBottom - layout::messageTop};
    SDL_Rect inside = {Sint16(box.x + 1), Sint16(box.y + 1), Uint16(box.w - 2), Uint16(box.h - 2)};
    const std::vector<std::pair<SDL_Rect, Uint32> > boxFills = {
        {box, SDL_MapRGB(screen->format, 196, 196, 190)},
        {inside, SDL_MapRGB(screen->format, 255, 255, 255)}};
    // The triangle's rows, from its top: 1, 2, 3, 4, 5, 4, 3, 2, 1 pixels.
    auto mark = [&](int left) {
        const int widths[] = {1, 2, 3, 4, 5, 4, 3, 2, 1};
        std::vector<std::pair<SDL_Rect, Uint32> > rows;
        for (int row = 0; row < 9; ++row) {
            SDL_Rect line = {Sint16(left), Sint16(layout::statusMarkMiddle - 4 + row),
                             Uint16(widths[row]), 1};
            rows.push_back({line, SDL_MapRGB(screen->format, 0, 0, 0)});
        }
        return rows;
    };
    const struct {
        uint32_t generation;
        const char* generationText;
        bool showRate;
        uint32_t rate;
        const char* rateText; // null: the mark in the field, no box
    } cases[] = {
        {5, "5", false, 0, nullptr},
        {999999, "999999", false, 0, nullptr},
        {4294967295u, "4294M", false, 0, nullptr},
        {1234567, "1234567", false, 0, ""},
        {5, "5", true, 0, "0/s"},
        {5, "5", true, 48, "48/s"},
        {9999999, "9999999", true, 7000, "7000/s"},
        {5, "5", true, 4294967295u, "4294967295/s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.generationText) + " " + (c.rateText ? c.rateText : "-"));
        clear();
        display.drawGeneration(c.generation);
        display.drawRunning(c.showRate, c.rate);
        std::vector<std::pair<SDL_Rect, Uint32> > fills;
        std::vector<Text> texts = {{c.generationText, layout::generationLeft, black}};
        if (c.rateText == nullptr) {
            fills = mark(layout::fieldMarkLeft);
        } else {
            fills = boxFills;
            const auto boxed = mark(layout::statusMarkLeft);
            fills.insert(fills.end(), boxed.begin(), boxed.end());
            if (*c.rateText != '\0') {
                texts.push_back({c.rateText, layout::statusTextLeft, black});
            }
        }
        EXPECT_TRUE(barIs(expectedBar(fills, texts)));
    }
}

// At the widest numbers the texts stay in their own fields: the population
// line in its field, the generation in its field and the running box with
// the widest rate after it, each ending before the next begins.
TEST_F(NumberDisplayTest, TheWidestTextsStayInTheirFields) {
    NumberDisplay display(screen, Point(layout::populationLeft, layout::populationTop));
    // The columns a drawing changed, as [first, last].
    auto columns = [&](auto draw) {
        clear();
        draw();
        int first = 320, last = -1;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (pixelAt(screen, x, y) != background()) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return std::make_pair(first, last);
    };
    // The population's widest texts, in the game's world and in the largest.
    std::pair<int, int> population(320, -1);
    for (const uint32_t count :
         {uint32_t(layout::gridWidth * layout::gridHeight), 9999999u, 4294967295u, 4000000000u}) {
        const auto line = columns([&] { display.draw(count, count); });
        EXPECT_GT(line.first, layout::populationLeft - 5) << count;
        EXPECT_LT(line.second, layout::populationLeft + 90) << count;
        population.second = std::max(population.second, line.second);
    }
    for (uint32_t generation : {9999999u, 4294967295u}) {
        const auto numbers = columns([&] { display.drawGeneration(generation); });
        EXPECT_GT(numbers.first, population.second + 5) << generation;
        EXPECT_LT(numbers.second, layout::generationFieldRight - 1) << generation;
    }
    const auto running = columns([&] { display.drawRunning(true, 4294967295u); });
    EXPECT_EQ(layout::statusLeft, running.first);
    EXPECT_EQ(layout::messageRight - 1, running.second);
    // The rate's own text ends inside the box's white.
    const auto rate = columns([&] {
        display.drawRunning(true, 4294967295u);
        SDL_Rect left = {0, 0, Uint16(layout::statusTextLeft), 20};
        SDL_FillRect(screen, &left, background());
        for (int y = 0; y < 20; ++y) {
            for (int x = layout::statusTextLeft; x < 320; ++x) {
                if (pixelAt(screen, x, y) != SDL_MapRGB(screen->format, 0, 0, 0)) {
                    SDL_Rect dot = {Sint16(x), Sint16(y), 1, 1};
                    SDL_FillRect(screen, &dot, background());
                }
            }
        }
    });
    EXPECT_GE(rate.first, layout::statusTextLeft);
    EXPECT_LT(rate.second, layout::messageRight - 2);
}
