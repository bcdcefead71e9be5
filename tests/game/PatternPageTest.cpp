// The Patterns page as a browser, through real events on a whole Game: the
// selected pattern's preview on the screen, names longer than a line, and the
// information page of a pattern's words.
#include "game/PatternPage.h"

#include "game/InfoPage.h"
#include "game/PatternPreview.h"
#include "support/GameFixture.h"
#include "support/TtfSpy.h"

#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

const int patternsEntry = 5; // the options page's line of the Patterns page

const char* const gun = "#N Gosper glider gun\n"
                        "#O Bill Gosper\n"
                        "#C The first gun known: a glider every 30 generations, down and to the "
                        "right.\n"
                        "#C Period 30\n"
                        "x = 36, y = 9, rule = B3/S23\n"
                        "24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4b"
                        "obo$10bo5bo7bo$11bo3bo$12b2o!\n";

class PatternPageTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        mkdir("patterns", 0755);
        startQuietly();
    }

    void press(Button button, int times = 1) {
        for (int i = 0; i < times; ++i) {
            pushButton(button, true);
            game->frame();
            pushButton(button, false);
            advanceTicks(100);
        }
    }
    void openPatternsPage() {
        press(BUTTON_L);
        while (menu().selected(menu::OPTIONS_PAGE) != patternsEntry) {
            press(DOWN);
        }
        press(BUTTON_B);
        ASSERT_EQ(menu::PATTERNS_PAGE, menu().openPage());
    }
    // Selects the file `name` on the open page.
    void select(const std::string& name) {
        const PatternList& list = menu().getPatternPage().getList();
        uint32_t index = 0;
        while (index < list.size() && name != list.fileName(index)) {
            ++index;
        }
        ASSERT_LT(index, list.size()) << name << " is not listed";
        while (menu().getPatternPage().getSelected() != index + PatternPage::OWN_LINES) {
            press(DOWN);
        }
    }
    const PatternPreview& preview() const { return menu().getPatternPage().getPreview(); }

    // Whether the screen's pixel at (x, y) is dark (a cell, text).
    static bool dark(int x, int y) {
        SDL_Surface* screen = SDL_GetVideoSurface();
        Uint8 r, g, b;
        SDL_GetRGB(pixelAt(screen, x, y), screen->format, &r, &g, &b);
        return r + g + b < 3 * 100;
    }
};

} // namespace

// The selected pattern shows whole in the preview's box, as drawPreviewCells
// draws it, with its size, population and period; moving on to a file that
// cannot be read shows why there. Made once a selection: frames that do not
// move it render nothing.
TEST_F(PatternPageTest, TheSelectedPatternShowsInThePreviewWithItsNumbers) {
    writeFile("patterns/gun.rle", gun);
    writeFile("patterns/wrong.rle", "x = 2, y = 1, rule = B36/S23H\n2o!\n");
    openPatternsPage();
    EXPECT_FALSE(preview().isShown()) << "the page's own line is selected";
    select("gun.rle");
    ASSERT_TRUE(preview().isShown());
    ASSERT_FALSE(preview().failed());

    Pattern read;
    PatternError error;
    ASSERT_TRUE(readPatternFile("patterns/gun.rle", Point(300, 250), read, error));
    std::vector<unsigned char> cells(layout::previewBoxWidth * layout::previewBoxHeight);
    drawPreviewCells(read, cells.data(), layout::previewBoxWidth, layout::previewBoxWidth,
                     layout::previewBoxHeight);
    const int left = layout::previewLeft + layout::previewBoxLeft;
    const int top = layout::previewTop + layout::previewBoxTop;
    int mismatches = 0;
    for (int y = 0; y < layout::previewBoxHeight; ++y) {
        for (int x = 0; x < layout::previewBoxWidth; ++x) {
            mismatches += dark(left + x, top + y) != (cells[y * layout::previewBoxWidth + x] == 1);
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(periodAndSpeed(read), "P30");
    EXPECT_EQ(preview().information(),
              "Gosper glider gun\nBy Bill Gosper\nThe first gun known: a glider every 30 "
              "generations, down and to the right.\nPeriod 30");
    // Its texts below the box: some ink on each of the three lines.
    for (int line = 0; line < layout::previewTextLines; ++line) {
        bool ink = false;
        const int row =
            layout::previewTop + layout::previewTextTop + line * layout::previewTextHeight;
        for (int y = row; y < row + layout::previewTextHeight && !ink; ++y) {
            for (int x = left; x < left + layout::previewBoxWidth && !ink; ++x) {
                ink = dark(x, y);
            }
        }
        EXPECT_TRUE(ink) << "line " << line;
    }

    resetRenderCalls();
    frames(5);
    EXPECT_EQ(renderCalls(), 0) << "the preview is made once a selection";

    press(DOWN);
    ASSERT_TRUE(preview().failed());
    EXPECT_EQ(preview().information(),
              "wrong.rle, line 1: rule \"B36/S23H\": Hexagonal rules are not supported.");
    EXPECT_EQ(preview().picture(), nullptr);
    press(DOWN); // round to the page's own line
    EXPECT_FALSE(preview().isShown());
}

TEST(PatternPageNames, NamesLongerThanALineAreCutApartKeepingTheirEnds) {
    const size_t length = 19;
    std::vector<std::string> texts = {
        "Glider",
        "Gosper glider gun with eater",
        "Gosper glider gun with eater",                // the same name: shown the same
        "A very long pattern name, left side variant", // alike but for their middles
        "A very long pattern name, right side variant",
        "An exactly nineteen",      // fits
        "An exactly nineteen plus", // one the other's start
        std::string(4096, 'x'),     // a name of 4 KB
        std::string(4095, 'x') + "y",
    };
    std::vector<std::string> cut = texts;
    cutNamesApart(cut.data(), cut.size(), length);
    EXPECT_EQ(cut[0], "Glider");
    EXPECT_EQ(cut[1], "Gosper glid.. eater");
    EXPECT_EQ(cut[1], cut[2]);
    EXPECT_EQ(cut[5], "An exactly nineteen");
    for (size_t i = 0; i < cut.size(); ++i) {
        EXPECT_LE(cut[i].size(), length) << texts[i];
        for (size_t j = i + 1; j < cut.size(); ++j) {
            if (texts[i] != texts[j]) {
                EXPECT_NE(cut[i], cut[j]) << texts[i] << " and " << texts[j];
            }
        }
    }
}

// A selected name longer than its line moves through it, so that every part
// of it shows in turn; the frames that move it render nothing.
TEST_F(PatternPageTest, ASelectedLongNameMovesThroughItsLine) {
    writeFile("patterns/long.rle",
              "#N A pattern whose name is far longer than a line of the page\nx = 1, y = 1\no!\n");
    openPatternsPage();
    select("long.rle");
    // The selected name's line: its row band right of the text's start.
    const int line = PatternPage::OWN_LINES + 1;
    const int pageLeft = layout::screenWidth - layout::pageWidth;
    const int top = layout::pageTop + layout::arrowTop + layout::lineHeight * line - 2;
    auto lineInk = [&] {
        std::vector<bool> ink;
        for (int y = top; y < top + 16; ++y) {
            for (int x = pageLeft + layout::textLeft; x < pageLeft + 130; ++x) {
                ink.push_back(dark(x, y));
            }
        }
        return ink;
    };
    const std::vector<bool> first = lineInk();
    resetRenderCalls();
    std::vector<std::vector<bool> > seen = {first};
    for (int i = 0; i < 40; ++i) {
        frames(4);
        if (lineInk() != seen.back()) {
            seen.push_back(lineInk());
        }
    }
    EXPECT_EQ(renderCalls(), 0);
    EXPECT_GT(seen.size(), 20u) << "a character every few frames";
    press(DOWN); // away and back: from its start again
    press(UP);
    EXPECT_EQ(lineInk(), first);
}

// R on the page (i or a click on the preview on the desktop) shows the
// selected pattern's words, wrapped and scrolled; the back buttons, its line
// or R again go back to the list as it was.
TEST_F(PatternPageTest, TheInformationPageShowsAPatternsWordsWrappedAndGoesBack) {
    std::string comments;
    for (int i = 1; i <= 12; ++i) {
        comments += "#C Comment line number " + std::to_string(i) +
                    " that goes on long enough to need two lines on the page\n";
    }
    writeFile("patterns/gun.rle", std::string(gun).insert(std::string(gun).find("x ="), comments));
    writeFile("patterns/other.rle", "x = 1, y = 1\no!\n");
    openPatternsPage();
    press(BUTTON_R);
    EXPECT_EQ(menu::PATTERNS_PAGE, menu().openPage()) << "no pattern selected";
    select("other.rle");
    select("gun.rle");
    const uint32_t selected = menu().getPatternPage().getSelected();

    for (Button back : {BUTTON_Y, BUTTON_B, BUTTON_R}) {
        press(BUTTON_R);
        ASSERT_EQ(menu::INFO_PAGE, menu().openPage());
        EXPECT_FALSE(menu().isRulesShown()) << "R shows the words, not the rules";
        const InfoPage& info = menu().getInfoPage();
        ASSERT_GT(info.lineCount(), size_t(layout::infoTextLines));
        EXPECT_EQ(info.line(0), "Gosper glider gun");
        EXPECT_EQ(info.line(1), "By Bill Gosper");
        std::string joined;
        for (size_t i = 0; i < info.lineCount(); ++i) {
            EXPECT_LE(info.line(i).size(), InfoPage::lineLength());
            joined += info.line(i) + " ";
        }
        EXPECT_NE(joined.find("Comment line number 12 that goes on long enough"),
                  std::string::npos);
        press(DOWN, 2);
        EXPECT_EQ(info.firstShown(), 2u);
        press(RIGHT, 100);
        EXPECT_EQ(info.firstShown(), info.lineCount() - layout::infoTextLines) << "the last page";
        press(LEFT);
        press(back);
        EXPECT_EQ(menu::PATTERNS_PAGE, menu().openPage());
        EXPECT_EQ(menu().getPatternPage().getSelected(), selected);
        EXPECT_TRUE(menu().isActive());
    }
}
