// The menu overlay, inside a real Game driven through whole frames with SDL
// events.
#include "game/Menu.h"

#include "support/GameFixture.h"
#include "support/WorldChecks.h"

#include <fstream>
#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

SDL_Surface* picture(const char* name) {
    return SDL_LoadBMP((std::string("img/") + name + ".bmp").c_str());
}

// The pixel (x, y) of `picture` as the screen stores it.
Uint32 onScreen(SDL_Surface* screen, SDL_Surface* picture, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(pixelAt(picture, x, y), picture->format, &r, &g, &b);
    return SDL_MapRGB(screen->format, r, g, b);
}

bool isBlue(SDL_Surface* picture, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(pixelAt(picture, x, y), picture->format, &r, &g, &b);
    return r == 0 && g == 0 && b == 255;
}

// A part of a picture, in the picture's own pixels.
struct Part {
    int left, top, width, height;
};

// With `picture` placed at (x, y), counts the pixels of `part` that the screen
// does not show; where the picture is blue (keyed), the screen must show
// `under`, placed at (underX, underY), instead.
int mismatches(SDL_Surface* screen, SDL_Surface* picture, int x, int y, Part part,
               SDL_Surface* under = nullptr, int underX = 0, int underY = 0) {
    int wrong = 0;
    for (int j = part.top; j < part.top + part.height; ++j) {
        for (int i = part.left; i < part.left + part.width; ++i) {
            Uint32 expected = onScreen(screen, picture, i, j);
            if (under != nullptr && isBlue(picture, i, j)) {
                expected = onScreen(screen, under, x + i - underX, y + j - underY);
            }
            wrong += pixelAt(screen, x + i, y + j) != expected;
        }
    }
    return wrong;
}

class MenuTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startQuietly();
    }

    // One press of a button, seen in one frame; released before the next.
    void press(Button button) {
        pushButton(button, true);
        game->frame();
        pushButton(button, false);
        advanceTicks(100);
    }
    // Several buttons pressed together in one frame.
    void pressTogether(std::initializer_list<Button> buttons) {
        for (Button b : buttons) {
            pushButton(b, true);
        }
        game->frame();
        for (Button b : buttons) {
            pushButton(b, false);
        }
        advanceTicks(100);
    }
    void openMenuAt(int entry) {
        if (!menu().isActive()) {
            press(BUTTON_L);
        }
        ASSERT_TRUE(menu().isActive());
        while (menu().selected(menu::OPTIONS_PAGE) != entry) {
            press(DOWN);
        }
    }
};

} // namespace

TEST_F(MenuTest, EntriesAndSlotLinesWrapAround) {
    press(BUTTON_L);
    const int last = menu::pages[menu::OPTIONS_PAGE].lineCount; // New
    ASSERT_EQ(14, last);
    const struct {
        Button button;
        int option;
    } moves[] = {{UP, last},     {DOWN, 1},      {DOWN, 2},      {UP, 1},
                 {UP, last},     {UP, last - 1}, {UP, last - 2}, {UP, last - 3},
                 {UP, last - 4}, {UP, last - 5}, {UP, last - 6}, {UP, 7}};
    for (const auto& move : moves) {
        press(move.button);
        EXPECT_EQ(move.option, menu().selected(menu::OPTIONS_PAGE));
    }
    press(BUTTON_B); // Save: its page opens on slot 1
    ASSERT_EQ(menu::SAVE_PAGE, menu().openPage());
    EXPECT_EQ(1, menu().selected(menu::SAVE_PAGE));
    const struct {
        Button button;
        int slot;
    } slotMoves[] = {{UP, 6}, {DOWN, 1}, {DOWN, 2}, {RIGHT, 2}, {LEFT, 2}};
    for (const auto& move : slotMoves) {
        press(move.button);
        EXPECT_EQ(move.slot, menu().selected(menu::SAVE_PAGE));
    }
}

TEST_F(MenuTest, HeldDirectionRepeatsThroughTheEntries) {
    press(BUTTON_L);
    pushButton(DOWN, true);
    game->frame(); // 2
    advanceTicks(151);
    game->frame(); // 3
    advanceTicks(41);
    game->frame(); // 4
    EXPECT_EQ(4, menu().selected(menu::OPTIONS_PAGE));
}

TEST_F(MenuTest, BarsStopAtTheEndsOfTheirRanges) {
    openMenuAt(1);
    const struct {
        int entry;
        Button button;
        uint32_t speed, zoom;
    } steps[] = {
        {1, RIGHT, 4, 1}, {1, RIGHT, 5, 1},
        {1, RIGHT, 6, 1}, {1, RIGHT, 7, 1},
        {1, RIGHT, 8, 1}, {1, RIGHT, 8, 1}, // speed 8, flat out, is the top: refused
        {1, LEFT, 7, 1},  {1, LEFT, 6, 1},
        {1, LEFT, 5, 1},  {1, LEFT, 4, 1},
        {1, LEFT, 3, 1},  {1, LEFT, 2, 1},
        {1, LEFT, 1, 1},  {1, LEFT, 0, 1},
        {1, LEFT, 0, 1},  {2, RIGHT, 0, 2},
        {2, RIGHT, 0, 3}, {2, RIGHT, 0, 4},
        {2, RIGHT, 0, 5}, {2, RIGHT, 0, 6},
        {2, RIGHT, 0, 7}, {2, RIGHT, 0, 7}, // 4 x 4 cells a pixel is the top
        {2, LEFT, 0, 6},  {2, LEFT, 0, 5},
        {2, LEFT, 0, 4},  {2, LEFT, 0, 3},
        {2, LEFT, 0, 2},  {2, LEFT, 0, 1},
        {2, LEFT, 0, 0},  {2, LEFT, 0, 0},
        {3, RIGHT, 0, 0}, {3, LEFT, 0, 0}, // other entries ignore left and right
    };
    for (const auto& step : steps) {
        while (menu().selected(menu::OPTIONS_PAGE) != step.entry) {
            press(DOWN);
        }
        press(step.button);
        EXPECT_EQ(step.speed, game->speed());
        EXPECT_EQ(step.zoom, game->zoom());
    }
}

// The Step line's bar sets the generations of a step, which the step button
// then makes, one rewind point for all of them.
TEST_F(MenuTest, StepBarSetsTheGenerationsOfAStep) {
    openMenuAt(8);
    ASSERT_EQ(menu::STEP_BAR, menu::optionLines[7].action);
    const uint32_t sizes[] = {1, 10, 100, 1000};
    const struct {
        Button button;
        uint32_t step;
    } steps[] = {{RIGHT, 1}, {RIGHT, 2}, {RIGHT, 3}, {RIGHT, 3}, {LEFT, 2}, {RIGHT, 3}};
    for (const auto& step : steps) {
        press(step.button);
        EXPECT_EQ(step.step, game->step());
        EXPECT_EQ(sizes[step.step], view().getStepSize());
    }
    press(BUTTON_L); // the menu closes
    ASSERT_FALSE(menu().isActive());
    press(BUTTON_Y);
    EXPECT_EQ(1000u, view().generation());
    press(BUTTON_Y);
    EXPECT_EQ(2000u, view().generation());
    press(BUTTON_REWIND); // back before the first step
    EXPECT_EQ(0u, view().generation());
    press(BUTTON_UNDO);
    EXPECT_EQ(2000u, view().generation());
    EXPECT_FALSE(game->setStep(4));
    EXPECT_EQ(3u, game->step());
}

TEST_F(MenuTest, PagesBarsAndArrowLandWhereThePicturesExpectThem) {
    SDL_Surface* screen = game->getScreen();
    SDL_Surface* background = picture("MenuBackground");
    SDL_Surface* options = picture("Options");
    SDL_Surface* savePage = picture("SaveGame");
    SDL_Surface* speed = picture("SpeedImage");
    SDL_Surface* size = picture("SizeImage");
    SDL_Surface* arrow = picture("Arrow");
    SDL_Surface* rules = picture("Rules");
    ASSERT_TRUE(background && options && savePage && speed && size && arrow && rules);

    // The population text is drawn over the bar from x 58 to 142, the
    // generation's "0" from x 177 to 182, from y 3 down to the top of the
    // view; once the message of the start is gone, everything else shows the
    // pictures.
    advanceTicks(Game::messageMs);
    game->frame(); // menu hidden: only the bar over the view
    EXPECT_EQ(0, mismatches(screen, background, 0, 0, Part{0, 0, 58, background->h}));
    EXPECT_EQ(0, mismatches(screen, background, 0, 0, Part{143, 0, 34, background->h}));
    EXPECT_EQ(0, mismatches(screen, background, 0, 0, Part{183, 0, 137, background->h}));

    openMenuAt(2);
    press(RIGHT); // zoom 2
    press(UP);    // back on Speed; speed 3 as at the start
    const int x = 320 - options->w;
    // The title's rows, above the scroll bar of a page that scrolls.
    EXPECT_EQ(0,
              mismatches(screen, options, x, 15, Part{0, 5, options->w, layout::bandTop(1) - 5}));
    const int step = layout::barStep, sizeStep = layout::sizeBarStep;
    EXPECT_EQ(
        0, mismatches(screen, speed, x + 75, 60, Part{0, 0, 4 * step, speed->h}, options, x, 15));
    EXPECT_EQ(
        0, mismatches(screen, size, x + 75, 80, Part{0, 0, 3 * sizeStep, size->h}, options, x, 15));
    EXPECT_NE(
        0, mismatches(screen, speed, x + 75, 60, Part{4 * step, 0, step, speed->h}, options, x, 15))
        << "the speed bar shows no more than four steps at speed 3";
    EXPECT_EQ(0,
              mismatches(screen, arrow, x + 7, 59, Part{0, 0, arrow->w, arrow->h}, options, x, 15));

    openMenuAt(7);
    press(BUTTON_B);
    press(DOWN);
    press(DOWN); // slot 3
    press(BUTTON_R);
    const int saveX = 320 - savePage->w;
    EXPECT_EQ(0, mismatches(screen, background, 0, 0, Part{0, 0, 58, 15}));
    EXPECT_EQ(0, mismatches(screen, rules, 0, 15, Part{0, 5, saveX, rules->h - 5}));
    EXPECT_EQ(0, mismatches(screen, arrow, saveX + 7, 99, Part{0, 0, arrow->w, arrow->h}, savePage,
                            saveX, 15));
    for (SDL_Surface* s : {background, options, savePage, speed, size, arrow, rules}) {
        SDL_FreeSurface(s);
    }
}

// A lone live cell shows whether the paused world was stepped: it dies.
TEST_F(MenuTest, OptionsPageTakesBAndLeavesYToTheGame) {
    press(BUTTON_B);
    openMenuAt(1);
    pressTogether({BUTTON_B, BUTTON_Y}); // B on Speed does nothing; Y steps
    EXPECT_TRUE(menu().isActive());
    EXPECT_EQ(0u, view().population());
}

TEST_F(MenuTest, YClosesTheMenuWithoutSteppingTheWorld) {
    press(BUTTON_B);
    openMenuAt(1);
    press(BUTTON_Y);
    EXPECT_FALSE(menu().isActive());
    EXPECT_EQ(1u, view().population());
}

TEST_F(MenuTest, ClosingAndLInOneFrameOpensTheMenuAgain) {
    openMenuAt(1);
    pressTogether({BUTTON_Y, BUTTON_L});
    EXPECT_TRUE(menu().isActive());
}

TEST_F(MenuTest, PlayFrameWithLAndBOpensTheMenuAndSwitchesTheCell) {
    pressTogether({BUTTON_L, BUTTON_B});
    EXPECT_TRUE(menu().isActive());
    EXPECT_EQ(1u, view().population());
}

TEST_F(MenuTest, PauseAndExitStillWorkInTheMenu) {
    openMenuAt(1);
    EXPECT_TRUE(view().isPaused());
    press(BUTTON_A);
    EXPECT_FALSE(view().isPaused());
    tapButton(BUTTON_START);
    EXPECT_LEAVES_GAME(game->frame());
}

TEST_F(MenuTest, SlotPageActsOnBEvenWhenYClosesIt) {
    openMenuAt(7);
    press(BUTTON_B);
    pressTogether({BUTTON_Y, BUTTON_B}); // closes, and still saves slot 1
    EXPECT_NE(menu::SAVE_PAGE, menu().openPage());
    std::ifstream saved("saves/savegame1.sav");
    EXPECT_TRUE(saved.good());
}

TEST_F(MenuTest, HiddenWithAPageOpenComesBackOnThatPage) {
    openMenuAt(6);
    press(BUTTON_B);
    press(DOWN);
    press(BUTTON_L);
    EXPECT_FALSE(menu().isActive());
    press(BUTTON_L);
    EXPECT_EQ(menu::LOAD_PAGE, menu().openPage());
    EXPECT_EQ(2, menu().selected(menu::LOAD_PAGE));
    press(UP);
    press(UP); // the last line: Back
    ::testing::internal::CaptureStderr();
    press(BUTTON_B);
    EXPECT_EQ("", ::testing::internal::GetCapturedStderr()); // no load was tried
    EXPECT_NE(menu::LOAD_PAGE, menu().openPage());
    EXPECT_EQ(6, menu().selected(menu::OPTIONS_PAGE));
}

// Draw a pattern, save it in slot 3 from the menu, clear the world, load slot
// 3: the world is the same. Then the menu's Exit leaves.
TEST_F(MenuTest, SaveClearLoadThroughTheMenu) {
    press(BUTTON_B);
    press(RIGHT);
    press(BUTTON_B);
    press(DOWN);
    press(BUTTON_B);
    const CellSet drawn = liveCells(view().getWorld());
    ASSERT_EQ(3u, drawn.size());

    openMenuAt(7); // Save
    press(BUTTON_B);
    press(DOWN);
    press(DOWN);
    press(BUTTON_B); // slot 3
    EXPECT_EQ(menu::SAVE_PAGE, menu().openPage());
    press(BUTTON_Y);
    while (menu().selected(menu::OPTIONS_PAGE) != 3) {
        press(UP);
    }
    press(BUTTON_B); // Clear
    EXPECT_EQ(0u, view().population());
    press(DOWN);
    press(DOWN);
    press(DOWN);
    press(BUTTON_B); // Load, on Last played
    press(DOWN);
    press(DOWN);
    press(DOWN);
    press(BUTTON_B); // slot 3
    EXPECT_EQ(drawn, liveCells(view().getWorld()));
    EXPECT_EQ(menu::LOAD_PAGE, menu().openPage());

    press(BUTTON_Y);
    while (menu::optionLines[menu().selected(menu::OPTIONS_PAGE) - 1].action != menu::EXIT_GAME) {
        press(DOWN); // to Exit
    }
    pushButton(BUTTON_B, true);
    EXPECT_LEAVES_GAME(game->frame());
}

// The options page's Random fills the whole world with a soup, whose count
// starts from 0, and undo takes it back.
TEST_F(MenuTest, RandomEntryMakesASoupThatUndoTakesBack) {
    press(BUTTON_B);
    press(BUTTON_Y); // one cell, one generation: it died
    ASSERT_EQ(1u, view().generation());
    openMenuAt(4);
    press(BUTTON_B);
    const World& world = view().getWorld();
    // (W x H) / 3 - 1 draws over the whole grid.
    EXPECT_GT(view().population(), 300u * 250 / 5);
    EXPECT_LT(view().population(), 300u * 250 / 3);
    EXPECT_EQ(0u, view().generation());
    EXPECT_TRUE(worldInvariantsHold(world));
    bool corners[4] = {};
    for (uint32_t y = 1; y <= 250; ++y) {
        for (uint32_t x = 1; x <= 300; ++x) {
            if (world.isAlive(x, y)) {
                corners[(x > 150 ? 1 : 0) + (y > 125 ? 2 : 0)] = true;
            }
        }
    }
    EXPECT_TRUE(corners[0] && corners[1] && corners[2] && corners[3]) << "not over the whole world";
    press(BUTTON_UNDO);
    EXPECT_EQ(0u, view().population());
    EXPECT_EQ(1u, view().generation());
}

// Each picture the menu cannot load ends the game with its own line; on the
// desktop that is a failure status, on the handheld the launcher's turn.
TEST(MenuPictures, AMissingPictureIsFatalWithItsOwnLine) {
    const struct {
        const char* file;
        const char* line;
    } pictures[] = {
        {"MenuBackground", "ERROR \\(Menu, Line 53\\): Could not load './img/MenuBackground.bmp'"},
        {"Rules", "ERROR \\(Menu, Line 58\\): Could not load './img/Rules.bmp'"},
        {"Options", "ERROR \\(Menu, Line 63\\): Could not load './img/Options.bmp'"},
        {"SaveGame", "ERROR \\(Menu, Line 68\\): Could not load './img/SaveGame.bmp'"},
        {"LoadGame", "ERROR \\(Menu, Line 73\\): Could not load './img/LoadGame.bmp'"},
        {"SpeedImage", "ERROR \\(Menu, Line 78\\): Could not load './img/SpeedImage.bmp'"},
        {"SizeImage", "ERROR \\(Menu, Line 84\\): Could not load './img/SizeImage.bmp'"},
        {"Arrow", "ERROR \\(Menu, Line 90\\): Could not load './img/Arrow.bmp'"},
        {"Patterns", "ERROR \\(Menu, Line 96\\): Could not load './img/Patterns.bmp'"},
    };
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.file);
        ScratchFolder folder;
        ASSERT_EQ(0, unlink((std::string("img/") + picture.file + ".bmp").c_str()));
#if defined(LIFE_HANDHELD)
        EXPECT_EXIT(Game(), ::testing::ExitedWithCode(1),
                    std::string("^") + picture.line + "\nERROR \\(Diagnostics, Line 60\\)");
#else
        EXPECT_EXIT(Game(), ::testing::ExitedWithCode(1), std::string("^") + picture.line + "\n$");
#endif
    }
}

// The New page: each choice steps with right and left (and with B), its
// value shows beside its label, and "Make it" replaces the world with an
// empty one as chosen, one change that undo takes back; a save keeps it.
TEST_F(MenuTest, TheNewPageMakesAnEmptyWorldAsChosenAndUndoTakesItBack) {
    openMenuAt(menu::pages[menu::OPTIONS_PAGE].lineCount);
    press(BUTTON_B);
    ASSERT_EQ(menu::NEW_PAGE, menu().openPage());
    const NewWorldChoice& choice = game->getNewWorldChoice();
    press(RIGHT);
    press(RIGHT);
    press(LEFT);
    press(RIGHT);
    EXPECT_EQ(Point(600, 500), choice.size());
    press(LEFT);
    press(LEFT);
    press(LEFT); // around to the last
    EXPECT_EQ(Point(1000, 1000), choice.size());
    press(RIGHT);
    press(RIGHT);
    press(RIGHT);
    press(DOWN);
    press(BUTTON_B);
    EXPECT_EQ(TOPOLOGY_TORUS, choice.topology());
    press(DOWN);
    press(RIGHT);
    EXPECT_EQ(Rule::namedAt(1), choice.rule());

    // The choices' texts are drawn on the page's paper, right of the labels.
    SDL_Surface* screen = game->getScreen();
    const int pageLeft = layout::screenWidth - layout::pageWidth;
    for (int line = 1; line <= 3; ++line) {
        SCOPED_TRACE(line);
        const int middle =
            layout::pageTop + layout::arrowTop + layout::lineHeight * line + layout::arrowSize / 2;
        bool inked = false;
        for (int y = middle - 5; y <= middle + 5; ++y) {
            for (int x = pageLeft + layout::choiceLeft; x < pageLeft + layout::pageWidth - 9; ++x) {
                inked = inked || pixelAt(screen, x, y) == SDL_MapRGB(screen->format, 0, 0, 0);
            }
        }
        EXPECT_TRUE(inked);
    }

    press(DOWN); // Make it
    press(BUTTON_B);
    EXPECT_FALSE(menu().isActive());
    const World& world = game->getWorldView().getWorld();
    EXPECT_EQ(Point(600, 500), world.getSize());
    EXPECT_EQ(Rule::namedAt(1), world.getRule());
    EXPECT_EQ(TOPOLOGY_TORUS, world.getTopology());
    EXPECT_EQ(0u, world.getPopulation());
    EXPECT_EQ(0u, world.getGeneration());
    EXPECT_EQ("New 600 x 500 world", game->message());

    // Saved and loaded back with its rule and topology.
    ASSERT_TRUE(game->saveGame(2));
    press(BUTTON_UNDO);
    EXPECT_EQ(Point(300, 250), world.getSize());
    EXPECT_TRUE(world.getRule().isConway());
    EXPECT_EQ(TOPOLOGY_BOUNDED, world.getTopology());
    ASSERT_TRUE(game->loadGame(2));
    EXPECT_EQ(Point(600, 500), world.getSize());
    EXPECT_EQ(Rule::namedAt(1), world.getRule());
    EXPECT_EQ(TOPOLOGY_TORUS, world.getTopology());
}
