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
// (VeraMono 10 pt, as the population line), cut in its middle with ".."
// where it is wider than its line (keeping its end, so that names alike but
// for their ends stay apart), and converted to the screen's format; every
// frame only blits what is in view. The selected name, when cut, moves
// through its line (a marquee) so that it reads whole; the selected
// pattern shows in a preview beside the page (PatternPreview.h). SDL_ttf must have been started
// (the population line starts it); without it, or without the font, the names are not shown (one
// line says so) and the page works on.
//
// Owns the list and the rendered names; borrows the screen.
#ifndef LIFE_PATTERN_PAGE_H
#define LIFE_PATTERN_PAGE_H

#include "game/Layout.h"
#include "game/PatternPreview.h"
#include "patterns/PatternList.h"
#include "world/Point.h"

#include <stdint.h>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

// Cuts each of the `count` texts longer than `length` characters (10 or
// more) to `length` in its middle, its end kept ("Gosper glid.. eater"),
// and then any two different texts cut alike round the first place they
// differ ("Gos..er gun, lef.." and "Gos..er gun, rig.."), so that texts that
// differ are shown differently. Time: count * count comparisons.
void cutNamesApart(std::string* texts, size_t count, size_t length);

class PatternPage {
public:
    enum { OWN_LINES = 2 }; // the page's own lines, before the names

    explicit PatternPage(SDL_Surface* screen);
    // Frees the names and the list.
    ~PatternPage();

    // Reads the list of `own` and `library` (see PatternList::read) and
    // renders its names; the selection goes to the first line. Patterns
    // larger than `largest` cells preview as failing to be taken. False when
    // memory for the list ran out (the list is then empty).
    bool open(const std::string& own, const std::string& library, const Point& largest);
    // Frees the names and the list.
    void close();
    // Opens the group on the selected line (an entry of kind GROUP; see
    // PatternList::enter), its first line selected, or goes back to the group
    // that holds the one shown, the group left selected. When the list could
    // not be read (NO_MEMORY, false) the page is empty.
    PatternList::Opening enterGroup();
    bool leaveGroup();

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
    // picture that was drawn at `page` (its top-left corner on the screen),
    // and the preview beside it (layout::preview*). The first frame after
    // the selection moved makes the selected pattern's preview and, for a
    // name longer than its line, renders it whole; every frame then shows
    // the part of it due (a marquee) where the cut name stood.
    void draw(const SDL_Rect& page);

    // Whether a pattern file is selected, and what the information page
    // shows of it (see PatternPreview::information), its file read now when
    // no frame has drawn its preview yet.
    bool hasInformation() const;
    const std::string& information();

    // The selected pattern's preview, as the last frame drew it.
    const PatternPreview& getPreview() const { return preview; }

private:
    enum { NAME_LINES = layout::pageLines - OWN_LINES }; // the lines after the own lines
    // Renders the list's names (freed before): each cut in its middle where
    // longer than a line, and two different names that would be cut alike
    // cut round where they differ. False without memory for them.
    bool renderNames();
    // The whole text of entry `index`'s line: a group's name with " >" after
    // it, the back line with "< " before it.
    std::string lineText(uint32_t index) const;
    // Makes the preview and the marquee of the selection.
    void followSelection();
    // The marquee's first column shown this frame.
    int marqueeOffset() const;
    // Moves the names in view so that the selection is among them, and
    // takes the note away.
    void keepSelectionInView();
    void freeNames();
    void freeNote();

    enum { NOTHING = 0xffffffffu }; // previewFor before any selection is followed

    SDL_Surface* screen; // borrowed
    PatternList list;
    PatternPreview preview;
    Point limit;
    TTF_Font* font; // owned while the page is open, null without one
    // Owned: one rendered name per entry (null where rendering failed), or
    // null while the page is closed; and the note shown for an empty list.
    SDL_Surface** names;
    uint32_t nameCount; // the entries `names` was made for: the list may change first
    SDL_Surface* emptyNote;
    // Owned: the selected line's whole text when longer than a line, or
    // null; its length in characters, and the frames drawn since the
    // selection came to it.
    SDL_Surface* marquee;
    size_t marqueeLength;
    uint32_t frames;
    uint32_t previewFor; // the selection the preview and marquee are of
    int characterWidth;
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
