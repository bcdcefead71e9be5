// One of the menu's pages of lines from a table (MenuPages.h): the options
// page and the two slot pages. It keeps which of its lines is selected and
// which are in view, and draws its picture: all of it when its lines fit,
// else the title, the lines in view and the paper below them, with a scroll
// bar beside the lines (ScrollBar.h).
//
// Entries are the table's lines, counted from 1; a page line is a line of
// the page on the screen, 1 to shownLines(), which shows entry
// firstShown() + line - 1.
//
// Borrows its table (the tables are static); owns its picture, which holds
// the page's title and every entry, one below the other, as the picture tool
// draws it.
#ifndef LIFE_MENU_PAGE_H
#define LIFE_MENU_PAGE_H

#include "game/MenuPages.h"

#include <stdint.h>

#include <SDL.h>

class MenuPage {
public:
    // The first entry selected and in view. `picture` may be null: nothing is
    // drawn then.
    MenuPage(const menu::PageTable& table, SDL_Surface* picture);
    // Frees the picture.
    ~MenuPage();

    // The selection one entry up or down, round from the first to the last
    // and back, or on `entry` (1..entryCount()); the entries in view follow it.
    void up();
    void down();
    void select(int32_t entry);

    int32_t entryCount() const { return table.lineCount; }
    const menu::Line& entry(int32_t number) const { return table.lines[number - 1]; }
    int32_t selected() const { return selectedEntry; }
    int32_t firstShown() const { return firstEntry; }
    int32_t shownLines() const { return menu::shownLines(table); }
    // The page line the selection is on.
    int32_t selectedLine() const { return selectedEntry - firstEntry + 1; }
    // The entry page line `line` shows, or 0 when it shows none.
    int32_t entryOn(int32_t line) const;
    // Whether any entry is a bar (left and right then change its setting).
    bool hasBars() const;
    // Whether the page has more entries than it shows (and a scroll bar).
    bool scrolls() const { return entryCount() > shownLines(); }
    // The entries in view from `first` on, as far as the entries go; the
    // selection moves along to the nearest entry in view.
    void scrollTo(int32_t first);

    // Draws the page against the right edge of `screen` at layout::pageTop,
    // with its scroll bar when it scrolls; returns where its top-left corner
    // landed.
    SDL_Rect draw(SDL_Surface* screen) const;

private:
    const menu::PageTable& table;
    SDL_Surface* picture; // owned; may be null
    int32_t selectedEntry;
    int32_t firstEntry;

    MenuPage(const MenuPage&);
    MenuPage& operator=(const MenuPage&);
};

#endif
