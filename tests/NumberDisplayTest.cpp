// The population line in the top bar, drawn on SDL's dummy display and
// compared pixel for pixel with the text rendered in the game's font.
#include "NumberDisplay.h"

#include "support/GameFixture.h"
#include "support/SdlSupport.h"
#include "support/TtfSpy.h"

#include <algorithm>
#include <cstdlib>
#include <string>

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

    // Draws the line over white and tells whether the bar area shows exactly
    // `text` rendered in the game's font at (115, 3).
    bool shows(NumberDisplay& display, uint32_t value, uint32_t total, const char* text) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
        display.draw(value, total);
        SDL_Surface* expected =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 20, 16, screen->format->Rmask,
                                 screen->format->Gmask, screen->format->Bmask, 0);
        SDL_FillRect(expected, nullptr, SDL_MapRGB(expected->format, 255, 255, 255));
        TTF_Font* font = TTF_OpenFont("font/VeraMono.ttf", 10);
        const SDL_Color black = {0, 0, 0, 0};
        SDL_Surface* rendered = TTF_RenderText_Solid(font, text, black);
        SDL_Rect at = {115, 3, 0, 0};
        SDL_BlitSurface(rendered, nullptr, expected, &at);
        bool same = true;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 320; ++x) {
                same = same && pixelAt(screen, x, y) == pixelAt(expected, x, y);
            }
        }
        SDL_FreeSurface(rendered);
        TTF_CloseFont(font);
        SDL_FreeSurface(expected);
        return same;
    }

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
        {0, 75000, "    0 of 75000"},
        {42, 75000, "   42 of 75000"},
        {75000, 75000, "75000 of 75000"},
        {123456, 75000, "123456 of 75000"}, // the width is a minimum, never a cut
        {42, 1200, "   42 of 1200"},
        // The largest counts a world may have are shown as they are, unsigned.
        {3000000000u, 4294967295u, "3000000000 of 4294967295"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(shows(display, c.value, c.total, c.text)) << c.text;
        EXPECT_FALSE(shows(display, c.value, c.total, "   41 of 75000")) << c.text;
    }
}

TEST_F(NumberDisplayTest, RendersOnlyWhenANumberChanges) {
    NumberDisplay display(screen, Point(115, 3));
    const struct {
        uint32_t value, total;
        int renders;
    } frames[] = {{42, 75000, 1}, {42, 75000, 1}, {42, 75001, 2}, {43, 75001, 3}, {43, 75001, 3}};
    for (const auto& frame : frames) {
        display.draw(frame.value, frame.total);
        EXPECT_EQ(frame.renders, renderCalls());
    }
}

// Nothing is rendered for a first 0 of 0, so there is nothing to blit: the
// failed blit is told once, not in every frame.
TEST_F(NumberDisplayTest, FirstDrawOfZeroOfZeroHasNoTextToBlit) {
    NumberDisplay display(screen, Point(115, 3));
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        display.draw(0, 0);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(0, renderCalls());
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
