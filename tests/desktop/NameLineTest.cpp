// The name line that asks for a pattern's name before it is saved: its
// editing and what the top bar shows, alone; then through a whole Game in its
// window, typed as a player types (key presses carrying the character SDL
// gives them): the Patterns page's save asks for the name, Enter saves under
// it, Escape gives up, and no key does anything else meanwhile.
#include "desktop/NameLine.h"

#include "game/InputEvent.h"
#include "game/PatternPage.h"
#include "patterns/PatternFile.h"
#include "patterns/PatternList.h"
#include "support/ChildProcesses.h"
#include "support/DesktopFixture.h"
#include "support/PatternChecks.h"
#include "support/ScratchFiles.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace lifetest;
using desktop::NameLine;

namespace {

void typeAll(NameLine& line, const std::string& text) {
    for (char c : text) {
        EXPECT_EQ(line.type(uint32_t(c)), NameLine::TYPING) << c;
    }
}

Pattern& glider() {
    static Pattern pattern;
    if (pattern.getPopulation() == 0) {
        PatternError error;
        EXPECT_TRUE(readText("x = 3, y = 3\nbo$2bo$3o!", PATTERN_RLE, pattern, error));
    }
    return pattern;
}

} // namespace

TEST(NameLine, EditsTheTextAndShowsItsEndWithTheCursor) {
    NameLine line;
    EXPECT_EQ(line.type('a'), NameLine::TYPING) << "closed: nothing typed";
    ASSERT_TRUE(line.open(glider()));
    EXPECT_EQ(line.shown(), "Name: _");
    line.type(typedBackspace); // nothing to take away
    typeAll(line, "Glidx");
    line.type(typedBackspace);
    typeAll(line, "er 1!");
    line.type(0x7f);
    line.type('\t');
    line.type(0xe9);
    EXPECT_EQ(line.typed(), "Glider 1!");
    EXPECT_EQ(line.shown(), "Name: Glider 1!_");

    // Past the bar's 25 characters the start goes; the end and cursor stay.
    typeAll(line, " and its long tail");
    EXPECT_EQ(line.shown(), "Name: " + std::string("r 1! and its long tail").substr(4) + "_");
    EXPECT_EQ(line.shown().size(), size_t(NameLine::SHOWN_COLUMNS));
    typeAll(line, std::string(100, 'x'));
    EXPECT_EQ(line.typed().size(), size_t(NameLine::MAX_TYPED));

    EXPECT_EQ(line.type(typedEnter), NameLine::ENTERED);
    EXPECT_FALSE(line.isOpen());
    EXPECT_EQ(line.typed().size(), size_t(NameLine::MAX_TYPED)) << "kept for the save";
    EXPECT_EQ(picture(line.pattern()), picture(glider()));

    ASSERT_TRUE(line.open(glider()));
    EXPECT_EQ(line.typed(), "") << "a new line starts empty";
    typeAll(line, "gone");
    EXPECT_EQ(line.type(typedEscape), NameLine::GIVEN_UP);
    EXPECT_FALSE(line.isOpen());
    EXPECT_EQ(line.typed(), "");
    EXPECT_EQ(line.pattern().getPopulation(), 0u);
}

namespace {

class NameLineGame : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        ASSERT_EQ(0, mkdir("patterns", 0755));
    }

    // A key pressed and released as a player types `c` (SDL's UNICODE
    // translation gives the character with the press only).
    static void pushTyped(SDLKey sym, Uint16 unicode, SDLMod mod = KMOD_NONE) {
        SDL_Event down = keyEvent(sym, true);
        down.key.keysym.unicode = unicode;
        down.key.keysym.mod = mod;
        SDL_PushEvent(&down);
        SDL_Event up = keyEvent(sym, false);
        up.key.keysym.mod = mod;
        SDL_PushEvent(&up);
    }
    // Types `text` (printable ASCII), a frame for each character.
    void type(const std::string& text) {
        for (char c : text) {
            const bool capital = c >= 'A' && c <= 'Z';
            pushTyped(SDLKey(capital ? c - 'A' + 'a' : c), Uint16(c),
                      capital ? KMOD_LSHIFT : KMOD_NONE);
            frame();
        }
    }
    void press(SDLKey sym, Uint16 unicode) {
        pushTyped(sym, unicode);
        frame();
    }

    // Opens the Patterns page and chooses its save line, with the mouse.
    void askToSave() {
        press(SDLK_ESCAPE, typedEscape); // the menu
        pushClick(windowX(200), windowY(145));
        frame();
        ASSERT_EQ(menu::PATTERNS_PAGE, menu().openPage());
        pushClick(windowX(200), windowY(65));
        frame();
    }

    // Three live cells of the game's own, put there as a player does.
    void drawCells() {
        for (int x : {100, 106, 112}) {
            pushClick(windowX(x), windowY(100));
            frame();
        }
        ASSERT_EQ(view().population(), 3u);
    }

    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("patterns")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

// The Patterns page's save asks for the name; while it is typed no key does
// what it does in play or in the menu (q leaves, space switches a cell, n
// makes a soup, Backspace rewinds, Esc goes back), and Enter saves the live
// area under the name, which the page then lists.
TEST_F(NameLineGame, ThePatternsPageSaveAsksForANameAndSavesUnderIt) {
    drawCells();
    writeFile("patterns/Blinker_q_n.rle", "the player's own");
    askToSave();
    ASSERT_TRUE(game->isNaming());
    EXPECT_EQ(game->getNameLine().shown(), "Name: _");

    type("Blinkr");
    press(SDLK_BACKSPACE, typedBackspace);
    type("er q n. ");
    pushMouseButton(SDL_BUTTON_LEFT, true, windowX(100), windowY(100));
    pushMouseButton(SDL_BUTTON_LEFT, false, windowX(100), windowY(100));
    frame();
    EXPECT_EQ(game->getNameLine().shown(), "Name: Blinker q n. _");
    EXPECT_EQ(view().population(), 3u) << "a key or click changed the world";
    EXPECT_TRUE(menu().isActive());
    EXPECT_EQ(menu::PATTERNS_PAGE, menu().openPage());
    EXPECT_TRUE(files() == std::vector<std::string>{"Blinker_q_n.rle"}) << "saved before Enter";

    press(SDLK_RETURN, typedEnter);
    EXPECT_FALSE(game->isNaming());
    EXPECT_EQ(game->message(), "Saved Blinker_q_n-2.rle");
    EXPECT_FALSE(game->messageIsFailure());
    EXPECT_TRUE(menu().isActive()) << "Enter chose nothing on the page";
    Pattern saved;
    PatternError error;
    ASSERT_TRUE(readPatternFile("patterns/Blinker_q_n-2.rle", Point(300, 250), saved, error))
        << error.getMessage();
    EXPECT_STREQ(saved.getName(), "Blinker q n.");
    EXPECT_EQ(picture(saved), Picture({"OOO"})) << "a cell was switched while typing";
    EXPECT_EQ(fileText("patterns/Blinker_q_n.rle"), "the player's own");
    // The page lists it at once, by its name.
    const PatternList& list = menu().getPatternPage().getList();
    ASSERT_EQ(list.size(), 2u);
    const uint32_t saved2 = std::string(list.fileName(0)) == "Blinker_q_n-2.rle" ? 0 : 1;
    EXPECT_STREQ(list.fileName(saved2), "Blinker_q_n-2.rle");
    EXPECT_STREQ(list.shownName(saved2), "Blinker q n.");
}

// A typed q is a letter of the name, but the window's close button still
// leaves, the world kept as every way out keeps it.
TEST_F(NameLineGame, TheWindowsCloseButtonLeavesWhileANameIsTyped) {
    drawCells();
    askToSave();
    type("q");
    ASSERT_TRUE(game->isNaming()) << "q closed the line";
    EXPECT_LEAVES_GAME({
        SDL_Event quit = SDL_Event();
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        frame();
    });
    Pattern kept;
    PatternError error;
    ASSERT_TRUE(readPatternFile("saves/lastplayed.sav", Point(300, 250), kept, error))
        << error.getMessage();
    EXPECT_EQ(kept.getPopulation(), 3u);
}

// Escape gives up, and a name that cannot name a file is refused at Enter:
// each says so in the top bar and writes nothing.
TEST_F(NameLineGame, EscapeOrANameThatCannotNameAFileSavesNothing) {
    drawCells();
    const struct {
        std::string typed;
        Uint16 last; // the key that ends the line
        const char* message;
        bool failure;
    } cases[] = {
        {"Glider", typedEscape, "Not saved", false},
        {"", typedEnter, "Not saved: no name", true},
        {"   ", typedEnter, "Not saved: no name", true},
        {std::string(41, 'g'), typedEnter, "Not saved: name too long", true},
        {"?! ()", typedEnter, "Name needs a letter/digit", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        askToSave();
        ASSERT_TRUE(game->isNaming());
        type(c.typed);
        press(c.last == typedEscape ? SDLK_ESCAPE : SDLK_RETURN, c.last);
        EXPECT_FALSE(game->isNaming());
        EXPECT_EQ(game->message(), c.message);
        EXPECT_EQ(game->messageIsFailure(), c.failure);
        EXPECT_TRUE(menu().isActive()) << "the key that ended the line went on to the menu";
        EXPECT_TRUE(files().empty());
        press(SDLK_ESCAPE, typedEscape); // the page, then the menu, closed
        press(SDLK_ESCAPE, typedEscape);
        ASSERT_FALSE(menu().isActive());
    }
    // Nothing alive: no line opens.
    game->clearWorld();
    askToSave();
    EXPECT_FALSE(game->isNaming());
    EXPECT_EQ(game->message(), "Nothing alive to save");
}

// A full card or a read-only folder at Enter: the top bar says so, nothing is
// written, and the player's files stay as they were.
TEST_F(NameLineGame, AFullCardOrAReadOnlyFolderSaysWhyAndWritesNothing) {
    writeFile("patterns/Glider.rle", "the player's own");
    for (const StorageFault& fault : storageFaults()) {
        SCOPED_TRACE(fault.name);
        const ChildReport report = inChild(
            [&] {
                fault.make();
                if (game->savePatternNamed(glider()) || !game->isNaming()) {
                    return std::string("no line");
                }
                type("Glider");
                press(SDLK_RETURN, typedEnter);
                return game->message();
            },
            "/dev/null");
        EXPECT_EQ(report.told, fault.message);
        chmod("patterns", 0755);
        EXPECT_EQ(files(), std::vector<std::string>{"Glider.rle"}) << "a file was left behind";
        EXPECT_EQ(fileText("patterns/Glider.rle"), "the player's own");
    }
}
