/*
 * Keeps a selection and a scroll position over a fixed table of lines, and copies the matching
 * parts of one tall picture to the screen. Stepping the selection goes through select, which then
 * moves the view; scrollTo works the other way round, moving the view and then pulling the
 * selection into it. Drawing changes neither, it only reads them.
 */
#include "game/MenuPage.h"

#include "game/Layout.h"
#include "game/ScrollBar.h"

namespace {

// Copies rows `top` to top + height - 1 of `picture` to (x, y) on `screen`.
void blitRows(SDL_Surface* picture, int top, int height, SDL_Surface* screen, int x, int y) {
    SDL_Rect part;
    part.x = 0;
    part.y = static_cast<Sint16>(top);
    part.w = static_cast<Uint16>(picture->w);
    part.h = static_cast<Uint16>(height);
    SDL_Rect target;
    target.x = static_cast<Sint16>(x);
    target.y = static_cast<Sint16>(y);
    target.w = 0;
    target.h = 0;
    SDL_BlitSurface(picture, &part, screen, &target);
}

} // namespace

MenuPage::MenuPage(const menu::PageTable& pageTable, SDL_Surface* pagePicture)
    : table(pageTable), picture(pagePicture), selectedEntry(1), firstEntry(1) {}

MenuPage::~MenuPage() {
    // The picture may be null, which SDL_FreeSurface accepts.
    SDL_FreeSurface(picture);
}

void MenuPage::up() {
    select(selectedEntry == 1 ? entryCount() : selectedEntry - 1);
}

void MenuPage::down() {
    select(selectedEntry == entryCount() ? 1 : selectedEntry + 1);
}

void MenuPage::select(int32_t number) {
    selectedEntry = number;
    // The scrolling helper counts from 0 and entries count from 1, hence the subtractions going in
    // and the 1 added back.
    firstEntry = 1 + static_cast<int32_t>(scrolling::firstInView(
                         static_cast<uint32_t>(number - 1), static_cast<uint32_t>(firstEntry - 1),
                         static_cast<uint32_t>(shownLines())));
}

void MenuPage::scrollTo(int32_t first) {
    // The highest first entry that still fills the page: with 14 entries and 10 lines shown it is
    // 5, showing 5 to 14.
    const int32_t last = entryCount() - shownLines() + 1;
    firstEntry = first < 1 ? 1 : first > last ? last : first;
    if (selectedEntry < firstEntry) {
        selectedEntry = firstEntry;
    } else if (selectedEntry >= firstEntry + shownLines()) {
        selectedEntry = firstEntry + shownLines() - 1;
    }
}

int32_t MenuPage::entryOn(int32_t line) const {
    const int32_t number = firstEntry + line - 1;
    return line >= 1 && line <= shownLines() && number <= entryCount() ? number : 0;
}

bool MenuPage::hasBars() const {
    for (int32_t i = 0; i < table.lineCount; ++i) {
        const menu::Action action = table.lines[i].action;
        if (action == menu::SPEED_BAR || action == menu::SIZE_BAR || action == menu::STEP_BAR) {
            return true;
        }
    }
    return false;
}

SDL_Rect MenuPage::draw(SDL_Surface* screen) const {
    SDL_Rect page;
    // Without a picture the returned corner is the screen's right edge.
    page.x = static_cast<Sint16>(picture != 0 ? screen->w - picture->w : screen->w);
    page.y = layout::pageTop;
    page.w = 0;
    page.h = 0;
    if (picture == 0) {
        return page;
    }
    const int32_t shown = shownLines();
    if (entryCount() <= shown) {
        // SDL writes back the rectangle as clipped: later positions follow it.
        SDL_BlitSurface(picture, 0, screen, &page);
        return page;
    }
    // The title, the entries in view on the page's lines, and the paper below
    // the picture's last entry under them.
    const int below = layout::bandTop(entryCount() + 1);
    blitRows(picture, 0, layout::bandTop(1), screen, page.x, page.y);
    // Source and target rows differ by the scroll: with entry 3 first, its band lands where entry
    // 1's stands in the picture.
    blitRows(picture, layout::bandTop(firstEntry), shown * layout::lineHeight, screen, page.x,
             page.y + layout::bandTop(1));
    blitRows(picture, below, picture->h - below, screen, page.x,
             page.y + layout::bandTop(shown + 1));
    scrolling::drawScrollBar(screen, page, 1, static_cast<uint32_t>(shown),
                             static_cast<uint32_t>(entryCount()),
                             static_cast<uint32_t>(firstEntry - 1));
    return page;
}
