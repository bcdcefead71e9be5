// What the Load and Save pages show of the selected slot: its world's
// picture, population and date, or what is wrong with it; read once per
// selection. And the question before a save replaces a slot's file.
#include "game/SlotPreview.h"

#include "game/Layout.h"
#include "support/GameFixture.h"
#include "support/WorldChecks.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// The options page's entry that opens `page`, counted from 1.
int entryOpening(menu::Page page) {
    for (int i = 0; i < int(sizeof menu::optionLines / sizeof menu::optionLines[0]); ++i) {
        if (menu::optionLines[i].action == menu::OPEN_PAGE && menu::optionLines[i].value == page) {
            return i + 1;
        }
    }
    return 0;
}

// 2026-12-18 07:54:30 UTC.
const time_t savedAt = 1797580470;

class SlotPreviewTest : public GameFixture {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        GameFixture::SetUp();
        startQuietly();
    }

    void press(Button button) {
        ASSERT_TRUE(pushButton(button, true)) << "no such button in this build";
        game->frame();
        pushButton(button, false);
        advanceTicks(100);
    }
    // The menu open on `page` (LOAD_PAGE or SAVE_PAGE), its line `line` selected.
    void openOn(menu::Page page, int line) {
        press(BUTTON_L);
        ASSERT_TRUE(menu().isActive());
        // Y is back on both builds; each walk is bounded, so a button that
        // does nothing fails the test rather than holding it.
        for (int i = 0; i < 8 && menu().openPage() != menu::OPTIONS_PAGE; ++i) {
            press(BUTTON_Y);
        }
        ASSERT_EQ(menu::OPTIONS_PAGE, menu().openPage());
        for (int i = 0; i < 32 && menu().selected(menu::OPTIONS_PAGE) != entryOpening(page); ++i) {
            press(DOWN);
        }
        press(BUTTON_B);
        ASSERT_EQ(page, menu().openPage());
        for (int i = 0; i < 32 && menu().selected(page) != line; ++i) {
            press(DOWN);
        }
        ASSERT_EQ(line, menu().selected(page));
    }
    // Slot `slot`'s file holding `text`, written at savedAt.
    void writeSlot(int slot, const std::string& text) {
        const std::string name = "saves/savegame" + std::to_string(slot) + ".sav";
        writeFile(name, text);
        const utimbuf times = {savedAt, savedAt};
        ASSERT_EQ(0, utime(name.c_str(), &times));
    }
    const SlotPreview& preview() const { return game->getSlotPreview(); }
    // Whether picture pixel (x, y) shows on the screen as a live block: the
    // picture centred in its box on the page.
    bool litOnScreen(int x, int y) const {
        SDL_Surface* screen = game->getScreen();
        const int left = layout::screenWidth - layout::pageWidth + layout::slotPictureLeft +
                         (layout::slotPictureWidth - int(preview().pictureWidth())) / 2;
        const int top = layout::pageTop + layout::slotPictureTop +
                        (layout::slotPictureHeight - int(preview().pictureHeight())) / 2;
        return pixelAt(screen, left + x, top + y) == SDL_MapRGB(screen->format, 24, 24, 24);
    }
};

} // namespace

// Each kind of slot file, as the Load page shows it: a world of the game's
// size and a wider one as pictures (a pixel for the fewest cells that fit
// the box, lit where one lives) with their population and date; a missing
// file as empty; the damaged kinds a load tells as damaged; what cannot be
// read as such. Stepping off the line and back reads it afresh.
TEST_F(SlotPreviewTest, EachKindOfSlotFileShowsWhatItHolds) {
    const std::string soup = worldText(300, 250, {Cell(1, 1), Cell(150, 125), Cell(300, 250)});
    const struct {
        const char* name;
        std::function<void()> prepare;
        SlotOutcome contents;
        std::string texts[SlotPreview::textRows];
        uint32_t block, width, height;
        std::vector<std::pair<int, int> > lit;
        std::vector<std::pair<int, int> > dark;
    } cases[] = {
        {"the game's size",
         [&] { writeSlot(3, soup); },
         SLOT_LOADED,
         {"3 alive", "2026-12-18", "07:54"},
         6,
         50,
         42,
         {{0, 0}, {24, 20}, {49, 41}},
         {{1, 0}, {0, 1}, {25, 20}, {48, 41}}},
        {"wider than the box",
         [this] {
             writeSlot(3, worldText(600, 40, {Cell(12, 1), Cell(13, 1), Cell(600, 40)}));
         },
         SLOT_LOADED,
         {"3 alive", "2026-12-18", "07:54"},
         12,
         50,
         4,
         {{0, 0}, {1, 0}, {49, 3}},
         {{2, 0}, {48, 3}}},
        {"missing", [] {}, SLOT_EMPTY, {"empty", "", ""}, 0, 0, 0, {}, {}},
        {"damaged, the world's size",
         [&] { writeSlot(3, soup.substr(0, 5000) + "o" + soup.substr(5001)); },
         SLOT_DAMAGED,
         {"damaged", "", ""},
         0,
         0,
         0,
         {},
         {}},
        {"cut short",
         [&] { writeSlot(3, soup.substr(0, soup.size() / 2)); },
         SLOT_DAMAGED,
         {"damaged", "", ""},
         0,
         0,
         0,
         {},
         {}},
        {"too small",
         [this] { writeSlot(3, worldText(20, 30)); },
         SLOT_DAMAGED,
         {"damaged", "", ""},
         0,
         0,
         0,
         {},
         {}},
        {"too many cells to count",
         [this] { writeSlot(3, "65536,65536\n" + std::string(1000, '.')); },
         SLOT_DAMAGED,
         {"damaged", "", ""},
         0,
         0,
         0,
         {},
         {}},
        {"FIFO",
         [] { mkfifo("saves/savegame3.sav", 0644); },
         SLOT_UNREADABLE,
         {"cannot be read", "", ""},
         0,
         0,
         0,
         {},
         {}},
        {"folder",
         [] { mkdir("saves/savegame3.sav", 0755); },
         SLOT_UNREADABLE,
         {"cannot be read", "", ""},
         0,
         0,
         0,
         {},
         {}},
    };
    openOn(menu::LOAD_PAGE, 3); // Last played, Slot 1, Slot 2
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0, system("rm -rf saves/savegame3.sav"));
        c.prepare();
        ::testing::internal::CaptureStderr();
        press(DOWN); // slot 3, read now
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(3, preview().shownSlot());
        EXPECT_EQ(c.contents, preview().contents());
        for (int row = 0; row < SlotPreview::textRows; ++row) {
            EXPECT_EQ(c.texts[row], preview().text(row)) << "row " << row;
        }
        EXPECT_EQ(c.block, preview().blockCells());
        EXPECT_EQ(c.width, preview().pictureWidth());
        EXPECT_EQ(c.height, preview().pictureHeight());
        for (const auto& pixel : c.lit) {
            EXPECT_TRUE(litOnScreen(pixel.first, pixel.second))
                << pixel.first << ", " << pixel.second;
        }
        for (const auto& pixel : c.dark) {
            EXPECT_FALSE(litOnScreen(pixel.first, pixel.second))
                << pixel.first << ", " << pixel.second;
        }
        EXPECT_EQ(0u, view().population()) << "looking loaded the slot";
        press(UP);
    }
    // The Last played line shows the world kept at quit, and Back nothing.
    writeFile("saves/lastplayed.sav", worldText(30, 30, {Cell(2, 2)}));
    press(UP);
    press(UP); // Last played
    EXPECT_EQ(0, preview().shownSlot());
    EXPECT_EQ("1 alive", preview().text(0));
    press(UP); // Back
    EXPECT_EQ(-1, preview().shownSlot());
}

// The file is read when the selection lands on its slot, not at each frame:
// a file changed meanwhile shows once the slot is selected again.
TEST_F(SlotPreviewTest, SlotIsReadOncePerSelection) {
    writeSlot(2, worldText(300, 250, {Cell(5, 5)}));
    openOn(menu::SAVE_PAGE, 2);
    ASSERT_EQ("1 alive", preview().text(0));
    writeSlot(2, worldText(300, 250, {Cell(5, 5), Cell(9, 9)}));
    frames(5);
    EXPECT_EQ("1 alive", preview().text(0));
    press(DOWN);
    press(UP);
    EXPECT_EQ("2 alive", preview().text(0));
}

// Saving over a slot that holds a file asks once; B or select answers yes,
// and back, a move, a hidden menu or back beside B in one frame answers no.
// The picture of what would be replaced shows while it asks.
TEST_F(SlotPreviewTest, SavingOverATakenSlotAsksFirst) {
    const std::string kept = worldText(300, 250, {Cell(5, 5), Cell(6, 5), Cell(7, 5)});
    const struct {
        const char* name;
        std::vector<Button> answer; // pressed together in one frame
        bool saved;
    } cases[] = {
        {"B", {BUTTON_B}, true},
        {"select", {BUTTON_SELECT}, true},
        {"Y", {BUTTON_Y}, false},
        {"back", {BUTTON_BACK}, false},
        {"a move", {DOWN}, false},
        {"the menu hidden", {BUTTON_L}, false},
        {"back and B together", {BUTTON_BACK, BUTTON_B}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Event unused;
        bool bound = true;
        for (Button button : c.answer) {
            bound = bound && buttonEvent(button, true, unused);
        }
        if (!bound) {
            continue; // select and back are the desktop's Enter and Esc
        }
        writeSlot(2, kept);
        openOn(menu::SAVE_PAGE, 2);
        press(BUTTON_B);
        EXPECT_EQ(2, menu().replacing());
        EXPECT_EQ(kept, fileText("saves/savegame2.sav")) << "saved without asking";
        EXPECT_EQ("3 alive", preview().text(0));
        for (Button button : c.answer) {
            pushButton(button, true);
        }
        frames(1);
        for (Button button : c.answer) {
            pushButton(button, false);
        }
        EXPECT_EQ(0, menu().replacing());
        EXPECT_EQ(c.saved, fileText("saves/savegame2.sav") != kept);
        EXPECT_EQ(c.saved ? "Saved in slot 2" : "", game->message());
        if (c.saved) {
            EXPECT_EQ("0 alive", preview().text(0)) << "the picture is of the new file";
        }
        advanceTicks(3000); // the message gone
        if (menu().isActive()) {
            press(BUTTON_L);
        }
        ASSERT_FALSE(menu().isActive());
    }
    // An empty slot saves at once.
    openOn(menu::SAVE_PAGE, 4);
    press(BUTTON_B);
    EXPECT_EQ(0, menu().replacing());
    EXPECT_EQ("Saved in slot 4", game->message());
}
