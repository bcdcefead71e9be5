// The Patterns page's list: the patterns of the game's folders (PatternList),
// which of them is selected, which are in view, and their names as the page
// shows them. The page's first lines are the page picture's own ("Save as a
// pattern", "Save the copy": MenuPages.h); the lines after them, to
// layout::pageLines, show the names, scrolled so that the selection is always
// in view, with a scroll bar beside them when they do not all fit.
//
// When a chosen file cannot be read, the page shows why in the names' lines
// (setNote), word-wrapped, until the selection moves: the top bar's message
// box holds only the start of a reader's message.
//
// Each name is rendered once, when the page opens, with the game's font
// (VeraMono 10 pt, as the population line), cut with ".." where it is wider
// than its line, and converted to the screen's format; every frame only
// blits what is in view. SDL_ttf must have been started (the population line
// starts it); without it, or without the font, the names are not shown (one
// line says so) and the page works on.
//
// Owns the list and the rendered names; borrows the screen.
#ifndef LIFE_PATTERN_PAGE_H
#define LIFE_PATTERN_PAGE_H

#include "game/Layout.h"
#include "patterns/PatternList.h"

#include <stdint.h>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

class PatternPage {
public:
    enum { OWN_LINES = 2 }; // the page's own lines, before the names

    explicit PatternPage(SDL_Surface* screen);
    // Frees the names and the list.
    ~PatternPage();

    // Reads the list of `own` and `library` (see PatternList::read) and
    // renders its names; the selection goes to the first line. False when
    // memory for the list ran out (the list is then empty).
    bool open(const std::string& own, const std::string& library);
    // Frees the names and the list.
    void close();

    const PatternList& getList() const { return list; }
    // 0 to OWN_LINES - 1 for the page's own lines, else OWN_LINES + the
    // index of the selected entry.
    uint32_t getSelected() const { return selected; }
    // The entry first in view (index into the list).
    uint32_t getFirstShown() const { return firstShown; }

    // The selection one up or down, round from the end to the first line and
    // back; or a page of names up or down, stopping at the ends.
    void up();
    void down();
    void pageUp();
    void pageDown();
    // Whether the names need the scroll bar; and the names in view from
    // entry `first` on, as far as the list goes, the selection, when on a
    // name, moved along to the nearest name in view (the note taken away).
    bool scrolls() const { return list.size() > NAME_LINES; }
    void scrollTo(uint32_t first);
    // The page's line (1..layout::pageLines) the selection is on.
    int32_t selectedLine() const;
    // Selects what page line `line` shows: true when it shows one of the
    // page's own lines or an entry.
    bool selectLine(int32_t line);

    // Shows `text` in the names' lines in red, word-wrapped and cut with ".."
    // where it needs more lines than there are, bytes outside printable ASCII
    // as '?'; rendered once, here. Any move of the selection, open and close
    // take it away.
    void setNote(const std::string& text);
    bool hasNote() const { return noteLines[0] != 0; }

    // Draws the names in view (or the note) and the scroll bar on the page
    // picture that was drawn at `page` (its top-left corner on the screen).
    void draw(const SDL_Rect& page);

private:
    enum { NAME_LINES = layout::pageLines - OWN_LINES }; // the lines after the own lines
    // Renders `text` in `colour`, in the screen's format with its background
    // keyed out; null when that fails.
    SDL_Surface* render(TTF_Font* font, const char* text, const SDL_Color& colour) const;
    // Moves the names in view so that the selection is among them, and
    // takes the note away.
    void keepSelectionInView();
    void freeNames();
    void freeNote();

    SDL_Surface* screen; // borrowed
    PatternList list;
    // Owned: one rendered name per entry (null where rendering failed), or
    // null while the page is closed; and the note shown for an empty list.
    SDL_Surface** names;
    SDL_Surface* emptyNote;
    // Owned: the note's lines, the first null when there is no note.
    SDL_Surface* noteLines[NAME_LINES];
    // Characters a line holds, measured when the page opens.
    size_t lineLength;
    uint32_t selected;
    uint32_t firstShown;

    PatternPage(const PatternPage&);
    PatternPage& operator=(const PatternPage&);
};

#endif
