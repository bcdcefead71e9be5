// The world the game was last left with: every way out writes it beside the
// slots before leaving, a failed write never stops the way out, and the Load
// page's first line brings it back.
#include "support/GameFixture.h"
#include "support/ScratchFiles.h"

#include <sstream>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

const char* const lastPlayed = "saves/lastplayed.sav";

class LastPlayedTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startQuietly();
    }

    std::string worldText() const {
        std::ostringstream text;
        text << view();
        return text.str();
    }

    // Opens the menu on the options page's line `line` (from any page).
    void openMenuAt(int line) {
        if (!menu().isActive()) {
            tap(BUTTON_L);
        }
        for (int taps = 0; taps < 20 && menu().openPage() != menu::OPTIONS_PAGE; ++taps) {
            tap(BUTTON_Y);
        }
        for (int taps = 0; taps < 20 && menu().selected(menu::OPTIONS_PAGE) != line; ++taps) {
            tap(line > menu().selected(menu::OPTIONS_PAGE) ? DOWN : UP);
        }
        ASSERT_EQ(line, menu().selected(menu::OPTIONS_PAGE));
    }

    // Back to play with the menu on its options page.
    void closeMenu() {
        for (int taps = 0; taps < 20 && menu().openPage() != menu::OPTIONS_PAGE; ++taps) {
            tap(BUTTON_Y);
        }
        if (menu().isActive()) {
            tap(BUTTON_L);
        }
        ASSERT_FALSE(menu().isActive());
    }

    // The options page's line (from 1) doing `action` with `value`.
    static int lineOf(menu::Action action, int value = 0) {
        const menu::PageTable& options = menu::pages[menu::OPTIONS_PAGE];
        for (int i = 0; i < options.lineCount; ++i) {
            if (options.lines[i].action == action && options.lines[i].value == value) {
                return i + 1;
            }
        }
        ADD_FAILURE() << "no such line on the options page";
        return 1;
    }

    // Opens the Load page and chooses its first line, Last played.
    void chooseLastPlayed() {
        openMenuAt(lineOf(menu::OPEN_PAGE, menu::LOAD_PAGE));
        tap(BUTTON_B);
        ASSERT_EQ(menu::LOAD_PAGE, menu().openPage());
        ASSERT_EQ(menu::LOAD_LAST, menu::pages[menu::LOAD_PAGE].lines[0].action);
        tap(BUTTON_B);
    }
};

// The event that ends the way out, sent in the frame the game leaves in.
void pushQuit() {
    SDL_Event quit = SDL_Event();
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

} // namespace

TEST_F(LastPlayedTest, EveryWayOutKeepsTheWorldAndTheLoadPageBringsItBack) {
    // Nothing kept before the first way out.
    ::testing::internal::CaptureStderr();
    chooseLastPlayed();
    EXPECT_NE("", ::testing::internal::GetCapturedStderr());
    EXPECT_EQ("Last played is empty", game->message());
    closeMenu();

    struct WayOut {
        const char* name;
        bool inMenu;   // the menu open on its Exit line first
        Button button; // the last press, or LAST for the window's close button
    };
    const WayOut ways[] = {
        {"START or q in play", false, BUTTON_START},
        {"START or q with the menu open", true, BUTTON_START},
        {"the menu's Exit", true, BUTTON_B},
#if !defined(LIFE_HANDHELD)
        {"the window's close button", false, LAST},
#endif
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        tap(BUTTON_B); // the world differs from the last way out's
        tap(RIGHT);
        const std::string world = worldText();
        if (way.inMenu) {
            openMenuAt(lineOf(menu::EXIT_GAME));
        }
        if (way.button == LAST) {
            EXPECT_LEAVES_GAME({
                pushQuit();
                game->frame();
            });
        } else {
            EXPECT_LEAVES_GAME({
                pushButton(way.button, true);
                game->frame();
            });
        }
        EXPECT_EQ(world, fileText(lastPlayed));
        closeMenu();
    }

    // Back in this game: cleared, then the Load page's first line.
    const std::string kept = fileText(lastPlayed);
    openMenuAt(lineOf(menu::CLEAR_WORLD));
    tap(BUTTON_B);
    ASSERT_EQ(0u, view().population());
    chooseLastPlayed();
    EXPECT_EQ("Loaded last played", game->message());
    EXPECT_EQ(kept, worldText());
}

// A world that cannot be written is one line on standard error, and the game
// leaves all the same.
TEST_F(LastPlayedTest, AFailedWriteStillLeaves) {
    ASSERT_EQ(0, mkdir(lastPlayed, 0700)); // a folder where the file would go
    tap(BUTTON_B);
#if defined(LIFE_HANDHELD)
    EXPECT_EXIT(
        {
            pushButton(BUTTON_START, true);
            game->frame();
        },
        ::testing::ExitedWithCode(1),
        "lastplayed\\.sav[^\n]*\n(.*\n)*.*Could not start the launcher");
#else
    EXPECT_EXIT(
        {
            pushButton(BUTTON_START, true);
            game->frame();
        },
        ::testing::ExitedWithCode(0),
        "^ERROR \\(Game, Line [0-9]+\\): [^\n]*'saves/lastplayed\\.sav'");
#endif
    struct stat status;
    ASSERT_EQ(0, stat(lastPlayed, &status));
    EXPECT_TRUE(S_ISDIR(status.st_mode)); // nothing replaced
}
