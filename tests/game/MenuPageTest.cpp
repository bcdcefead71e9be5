// A menu page of lines from a table: the selection going round, and a page
// of more lines than fit scrolling to keep it in view, drawn from the rows
// of its tall picture with a scroll bar beside them. A table longer than any
// page of the game's shows the scrolling; the game's own pages fit.
#include "game/MenuPage.h"

#include "game/ScrollBar.h"
#include "support/SdlSupport.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

const int longCount = 13; // five more than a page shows
const menu::Line longLines[longCount] = {
    {"Speed", menu::SPEED_BAR, 0}, {"Size", menu::SIZE_BAR, 0}, {"Clear", menu::CLEAR_WORLD, 0},
    {"A", menu::CLEAR_WORLD, 0},   {"B", menu::CLEAR_WORLD, 0}, {"C", menu::CLEAR_WORLD, 0},
    {"D", menu::CLEAR_WORLD, 0},   {"E", menu::CLEAR_WORLD, 0}, {"F", menu::CLEAR_WORLD, 0},
    {"G", menu::CLEAR_WORLD, 0},   {"H", menu::CLEAR_WORLD, 0}, {"I", menu::CLEAR_WORLD, 0},
    {"Exit", menu::EXIT_GAME, 0},
};
const menu::PageTable longTable = {"Long", "Long.bmp", longLines, longCount, false};

// The colour a test picture gives entry k's band (title 0, the paper below
// the last entry longCount + 1): greys far from the scroll bar's.
Uint8 shade(int band) {
    return Uint8(10 + band * 8);
}

// A picture of `entries` lines as the picture tool lays one out, each band
// filled with its own shade.
SDL_Surface* bandedPicture(SDL_Surface* screen, int entries) {
    const int height = layout::pageHeight(entries);
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, layout::pageWidth, height,
                                                screen->format->BitsPerPixel, screen->format->Rmask,
                                                screen->format->Gmask, screen->format->Bmask, 0);
    for (int band = 0; band <= entries + 1; ++band) {
        const int top = band == 0 ? 0 : layout::bandTop(band);
        const int bottom = band == entries + 1 ? height : layout::bandTop(band + 1);
        SDL_Rect rows = {0, Sint16(top), Uint16(layout::pageWidth), Uint16(bottom - top)};
        SDL_FillRect(picture, &rows, SDL_MapRGB(picture->format, shade(band), 0, 0));
    }
    return picture;
}

class MenuPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = dummyScreen();
        SDL_FillRect(screen, nullptr, 0);
    }

    // The band whose shade the screen shows at page row `row`, column 10; -1
    // for none.
    int bandShownAt(const SDL_Rect& page, int row) const {
        for (int band = 0; band <= longCount + 1; ++band) {
            if (pixelIs(screen, page.x + 10, page.y + row, shade(band), 0, 0)) {
                return band;
            }
        }
        return -1;
    }
    // The bands each page line shows, and those above and below the lines.
    std::vector<int> bandsShown(const SDL_Rect& page) const {
        std::vector<int> bands;
        bands.push_back(bandShownAt(page, 0));
        for (int line = 1; line <= layout::pageLines; ++line) {
            bands.push_back(bandShownAt(page, layout::bandTop(line) + layout::lineHeight / 2));
        }
        bands.push_back(bandShownAt(page, layout::pageHeight(layout::pageLines) - 1));
        return bands;
    }
    // The rows of the scroll bar's thumb on the screen, from the page's top.
    std::pair<int, int> thumbRows(const SDL_Rect& page) const {
        int first = -1, last = -1;
        for (int row = 0; row < layout::pageHeight(layout::pageLines); ++row) {
            if (pixelIs(screen, page.x + scrolling::barLeft, page.y + row, 120, 120, 116)) {
                first = first < 0 ? row : first;
                last = row;
            }
        }
        return {first, last};
    }

    SDL_Surface* screen = nullptr;
};

} // namespace

TEST_F(MenuPageTest, LongPageScrollsToKeepTheSelectionInView) {
    MenuPage page(longTable, bandedPicture(screen, longCount));
    EXPECT_EQ(layout::pageLines, page.shownLines());
    // (moves, then the selected entry, the first in view and the selection's page line)
    const struct {
        int downs, ups;
        int selected, first, line;
    } steps[] = {
        {7, 0, 8, 1, 8},  // the last line in view, nothing scrolled
        {1, 0, 9, 2, 8},  // one past it: the page moves by one
        {4, 0, 13, 6, 8}, // the last entry on the last line
        {0, 5, 8, 6, 3},  // up within the view: nothing moves
        {0, 3, 5, 5, 1},  // above it: the page follows
        {0, 4, 1, 1, 1},  // back at the top
        {0, 1, 13, 6, 8}, // round from the first to the last
        {1, 0, 1, 1, 1},  // and back
    };
    for (const auto& step : steps) {
        for (int i = 0; i < step.downs; ++i) {
            page.down();
        }
        for (int i = 0; i < step.ups; ++i) {
            page.up();
        }
        SCOPED_TRACE(::testing::Message() << "on entry " << step.selected);
        EXPECT_EQ(step.selected, page.selected());
        EXPECT_EQ(step.first, page.firstShown());
        EXPECT_EQ(step.line, page.selectedLine());
        EXPECT_EQ(step.selected, page.entryOn(step.line));
    }
    page.select(10);
    EXPECT_EQ(3, page.firstShown());
    EXPECT_EQ(3, page.entryOn(1));
    EXPECT_EQ(10, page.entryOn(8));
    EXPECT_EQ(0, page.entryOn(0));
    EXPECT_EQ(0, page.entryOn(9));
}

TEST_F(MenuPageTest, LongPageShowsTheLinesInViewAndWhereTheyStandOnItsBar) {
    MenuPage page(longTable, bandedPicture(screen, longCount));
    const int trackHeight = layout::pageLines * layout::lineHeight;
    const int thumbHeight = trackHeight * layout::pageLines / longCount;
    // (entry selected, the first in view, the thumb's first row from the track's top)
    const struct {
        int selected, first, thumbTop;
    } views[] = {
        {1, 1, 0},
        {9, 2, (trackHeight - thumbHeight) * 1 / 5},
        {13, 6, trackHeight - thumbHeight},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(::testing::Message() << "entries from " << view.first);
        page.select(view.selected);
        ASSERT_EQ(view.first, page.firstShown());
        SDL_FillRect(screen, nullptr, 0);
        const SDL_Rect at = page.draw(screen);
        EXPECT_EQ(layout::screenWidth - layout::pageWidth, at.x);
        EXPECT_EQ(layout::pageTop, at.y);
        std::vector<int> expected = {0};
        for (int line = 0; line < layout::pageLines; ++line) {
            expected.push_back(view.first + line);
        }
        expected.push_back(longCount + 1); // the paper below the last entry
        EXPECT_EQ(expected, bandsShown(at));
        EXPECT_EQ(std::make_pair(layout::bandTop(1) + view.thumbTop,
                                 layout::bandTop(1) + view.thumbTop + thumbHeight - 1),
                  thumbRows(at));
        // Nothing below the page's shown height.
        EXPECT_EQ(0u, pixelAt(screen, at.x + 10, at.y + layout::pageHeight(layout::pageLines)));
    }
}

// A page whose lines fit shows its whole picture, with no scroll bar.
TEST_F(MenuPageTest, PageThatFitsShowsItsWholePicture) {
    const menu::PageTable& slots = menu::pages[menu::LOAD_PAGE];
    ASSERT_LT(slots.lineCount, layout::pageLines);
    MenuPage page(slots, bandedPicture(screen, slots.lineCount));
    EXPECT_EQ(slots.lineCount, page.shownLines());
    page.up();
    EXPECT_EQ(slots.lineCount, page.selected());
    EXPECT_EQ(1, page.firstShown());
    const SDL_Rect at = page.draw(screen);
    for (int band = 1; band <= slots.lineCount; ++band) {
        EXPECT_EQ(band, bandShownAt(at, layout::bandTop(band) + 3));
    }
    EXPECT_EQ(std::make_pair(-1, -1), thumbRows(at));
}
