// The line in the top bar that asks the player for a pattern's name before
// it is saved: it holds the pattern to save (a copy of its own) and the text
// typed so far, takes the typed characters one at a time (InputEvent's TEXT:
// printable ASCII, Backspace, Enter, Escape), and gives the text the top bar
// shows, the typed text cut at its left so that its end and the cursor stay
// in sight.
//
// The Game owns one and, while it is open, hands it every TEXT event and no
// key anything else; it saves the pattern at Enter (savePatternNamed) and
// gives up at Escape.
#ifndef LIFE_DESKTOP_NAME_LINE_H
#define LIFE_DESKTOP_NAME_LINE_H

#include "patterns/Pattern.h"

#include <stddef.h>
#include <stdint.h>
#include <string>

namespace desktop {

class NameLine {
public:
    enum {
        // The most characters kept: beyond the longest name a file takes, so
        // that a name too long is told so at Enter rather than cut unseen.
        MAX_TYPED = 64,
        // The characters the top bar's message box shows (layout::message*).
        SHOWN_COLUMNS = 25
    };
    // What a typed character did.
    enum Outcome {
        TYPING,  // the line stays open
        ENTERED, // Enter: the line is done, the pattern and text kept to save
        GIVEN_UP // Escape: the line is closed, nothing kept
    };

    // A closed line.
    NameLine();
    ~NameLine() {}

    // Opens the line, empty, for a copy of `pattern`. False, with the line
    // closed, when memory for the copy ran out.
    bool open(const Pattern& pattern);
    bool isOpen() const { return opened; }
    // Closes the line and lets the pattern's memory go.
    void close();

    // Takes one TEXT code while the line is open: a printable character is
    // added (up to MAX_TYPED), Backspace takes the last one away, Enter
    // closes the line keeping what it holds (ENTERED), Escape closes it and
    // lets it go (GIVEN_UP); anything else, or anything while the line is
    // closed, does nothing (TYPING).
    Outcome type(uint32_t code);

    // The text typed, and the pattern to save; after ENTERED until the next
    // open() or close().
    const std::string& typed() const { return text; }
    Pattern& pattern() { return saved; }

    // What the top bar shows: "Name: ", the text typed so far and the cursor
    // '_', at most SHOWN_COLUMNS characters, the text's start dropped when
    // that is longer.
    std::string shown() const;

private:
    bool opened;
    std::string text;
    Pattern saved;

    NameLine(const NameLine&);
    NameLine& operator=(const NameLine&);
};

} // namespace desktop

#endif
