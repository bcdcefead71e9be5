// The desktop's window on SDL's dummy video driver: its size at each scale,
// every game pixel as an exact square block of its own colour, full screen
// with black bars, and the way back.
#include "desktop/Window.h"

#include "support/SdlSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

// A different 16-bit colour for nearly every game pixel, so any pixel taken
// from the wrong place shows.
Uint16 patternAt(int x, int y) {
    return Uint16(x * 37 + y * 1031 + 5);
}

void paintPattern(SDL_Surface* game) {
    for (int y = 0; y < game->h; ++y) {
        Uint16* row =
            reinterpret_cast<Uint16*>(static_cast<Uint8*>(game->pixels) + y * game->pitch);
        for (int x = 0; x < game->w; ++x) {
            row[x] = patternAt(x, y);
        }
    }
}

// The window's colour for a 5-6-5 game pixel: each channel widened by
// repeating its top bits, so full white stays full white.
Uint32 widened(SDL_Surface* window, Uint16 pixel) {
    const Uint8 r = Uint8((pixel >> 11) << 3 | (pixel >> 13));
    const Uint8 g = Uint8(((pixel >> 5) & 63) << 2 | ((pixel >> 9) & 3));
    const Uint8 b = Uint8((pixel & 31) << 3 | ((pixel & 31) >> 2));
    return SDL_MapRGB(window->format, r, g, b);
}

// The window pixels (32 bits each) that do not show what they should: the
// game pixel they stand on inside the frame, black in the bars.
int wrongPixels(SDL_Surface* window, const Placement& p) {
    EXPECT_EQ(32, window->format->BitsPerPixel);
    const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
    // The padding byte is no colour, whatever it holds.
    const Uint32 colour = window->format->Rmask | window->format->Gmask | window->format->Bmask;
    int wrong = 0;
    for (int y = 0; y < window->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(window->pixels) +
                                                            y * window->pitch);
        for (int x = 0; x < window->w; ++x) {
            const int gx = x - p.left, gy = y - p.top;
            const bool inFrame = gx >= 0 && gy >= 0 && gx < 320 * p.scale && gy < 240 * p.scale;
            const Uint32 expected =
                inFrame ? widened(window, patternAt(gx / p.scale, gy / p.scale)) : black;
            wrong += (row[x] & colour) != expected;
        }
    }
    return wrong;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
    }
    void TearDown() override { SDL_Quit(); }

    lifetest::ScratchFolder folder; // with the window's icon
};

TEST_F(WindowTest, EachGamePixelIsASquareBlockAtEveryScale) {
    const Size screen = {4000, 3000};
    for (int32_t scale = smallestScale; scale <= largestScale; ++scale) {
        SCOPED_TRACE(scale);
        Window window(scale, screen);
        SDL_Surface* game = window.open();
        ASSERT_NE(nullptr, game);
        EXPECT_EQ(320, game->w);
        EXPECT_EQ(240, game->h);
        EXPECT_EQ(16, game->format->BitsPerPixel);
        SDL_Surface* shown = window.windowSurface();
        EXPECT_EQ(320 * scale, shown->w);
        EXPECT_EQ(240 * scale, shown->h);
        paintPattern(game);
        window.present();
        EXPECT_EQ(0, wrongPixels(shown, window.placement()));
    }
}

TEST_F(WindowTest, WithoutAScaleTheScreenDecides) {
    const Size screen = {1440, 900};
    Window window(0, screen);
    ASSERT_NE(nullptr, window.open());
    EXPECT_EQ(3, window.placement().scale);
    EXPECT_EQ(960, window.windowSurface()->w);
}

TEST_F(WindowTest, FullScreenLetterboxesAndComesBackToTheWindow) {
    const Size screen = {1000, 700};
    Window window(1, screen);
    SDL_Surface* game = window.open();
    ASSERT_NE(nullptr, game);
    paintPattern(game);

    window.toggleFullScreen();
    ASSERT_TRUE(window.isFullScreen());
    SDL_Surface* full = window.windowSurface();
    EXPECT_EQ(1000, full->w);
    EXPECT_EQ(700, full->h);
    EXPECT_EQ(2, window.placement().scale);
    EXPECT_EQ(180, window.placement().left);
    EXPECT_EQ(110, window.placement().top);
    window.present();
    EXPECT_EQ(0, wrongPixels(full, window.placement()));

    window.toggleFullScreen();
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_EQ(320, window.windowSurface()->w);
    EXPECT_EQ(1, window.placement().scale);
    EXPECT_EQ(0, window.placement().left);
    window.present();
    EXPECT_EQ(0, wrongPixels(window.windowSurface(), window.placement()));
}

TEST_F(WindowTest, WithoutTheScreensSizeFullScreenIsRefusedAndTheWindowStays) {
    const Size unknown = {0, 0}; // as SDL's dummy driver reports it
    Window window(0, unknown);
    SDL_Surface* game = window.open();
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(1, window.placement().scale);
    ::testing::internal::CaptureStderr();
    window.toggleFullScreen();
    EXPECT_EQ("ERROR (Window, Line 20): Could not switch to full screen: the screen's size is not "
              "known\n",
              ::testing::internal::GetCapturedStderr());
    EXPECT_FALSE(window.isFullScreen());
    paintPattern(game);
    window.present();
    EXPECT_EQ(0, wrongPixels(window.windowSurface(), window.placement()));
}

namespace {

// The process's address space in use, in bytes; 0 when unknown.
size_t addressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, 7, "VmSize:") == 0) {
            return size_t(std::stoul(line.substr(7))) * 1024;
        }
    }
    return 0;
}

} // namespace

// Under a memory limit (prlimit --as) that leaves no room for the full
// screen's pixels, F11 says so and keeps the window it had, its picture too,
// and the game runs on. SDL was asked anyway and gave up the window first:
// the game ended with "Could not go back to the window", the world lost.
TEST_F(WindowTest, AFullScreenWithoutMemoryForItKeepsTheWindowItHad) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory fits under no such limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's shadow memory fits under no such limit";
#endif
#endif
    const Size screen = {8000, 6000}; // 183 MiB of 32-bit pixels
    Window window(1, screen);
    SDL_Surface* game = window.open();
    ASSERT_NE(nullptr, game);
    paintPattern(game);
    window.present();
    const std::string errFile = folder.path() + "/err";
    const pid_t child = fork();
    if (child == 0) {
        dup2(open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        const rlim_t room = addressSpaceInUse() + 32 * 1024 * 1024;
        const rlimit limit = {room, room};
        if (room == 32 * 1024 * 1024 || setrlimit(RLIMIT_AS, &limit) != 0) {
            _exit(3);
        }
        window.toggleFullScreen();
        // The window as it was, its picture still there before a new frame.
        bool kept = !window.isFullScreen() && window.windowSurface()->w == 320 &&
                    wrongPixels(window.windowSurface(), window.placement()) == 0;
        paintPattern(game);
        window.present(); // and the game's frames still show
        kept = kept && wrongPixels(window.windowSurface(), window.placement()) == 0;
        _exit(kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status)) << "the window test ended by a signal";
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the window or its picture was lost";
    EXPECT_EQ("ERROR (Window, Line 20): Could not switch to full screen: Out of memory\n",
              lifetest::fileText(errFile));
}

TEST_F(WindowTest, MissingIconIsReportedAndTheWindowOpensWithout) {
    ASSERT_EQ(0, std::remove("img/Icon.bmp"));
    const Size screen = {1000, 700};
    Window window(2, screen);
    ::testing::internal::CaptureStderr();
    EXPECT_NE(nullptr, window.open());
    EXPECT_EQ("ERROR (Window, Line 10): Could not load './img/Icon.bmp': the window goes without "
              "its icon.\n",
              ::testing::internal::GetCapturedStderr());
}

} // namespace
