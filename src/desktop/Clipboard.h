// The X clipboard (the CLIPBOARD selection), through the X connection and
// window of SDL's X11 video driver (SDL_GetWMInfo): text the game offers
// there for other programs to paste, and text another program offers there,
// fetched for the game to paste.
//
// Offering takes the selection and keeps a copy of the text; other programs'
// requests then reach the game as X events (SDL_SYSWMEVENT, which open()
// turns on), which the desktop's translator hands to handle() in the frame's
// poll: each is answered at once, without waiting on anything. Text above
// CHUNK_BYTES goes by the INCR protocol, a chunk each time the requestor has
// taken the last, for up to MAX_TRANSFERS requestors at once.
//
// Fetching asks the owner for UTF8_STRING, or STRING where it has no
// UTF8_STRING, and waits for the answer in X events alone (no fixed sleep),
// for up to WAIT_MS for each answer (the system's clock: a bound on another
// program, not a moment of play); text by INCR is taken chunk by chunk. At most MAX_BYTES are
// taken: memory for the text is bounded by that, whatever the owner says it holds.
//
// Without SDL's X11 driver (the dummy driver of the tests, another system)
// there is no clipboard: both say so and do nothing else.
#ifndef LIFE_DESKTOP_CLIPBOARD_H
#define LIFE_DESKTOP_CLIPBOARD_H

#include "game/Frontend.h"
#include "patterns/PatternFormat.h"

#include <stddef.h>
#include <string>

#include <SDL.h>

namespace desktop {

class Clipboard {
public:
    enum {
        // The most text taken either way, in bytes: what the game reads as a
        // pattern's text at most.
        MAX_BYTES = MAX_PATTERN_TEXT_BYTES,
        // The most text put in one property: larger texts go by INCR, in
        // chunks of this size, well below any X server's largest request.
        CHUNK_BYTES = 64 * 1024,
        // Requestors an INCR transfer may be under way to at once; one more
        // takes the place of the one that began first.
        MAX_TRANSFERS = 4,
        // How long fetch() waits for each answer of the owner, in ms: far
        // beyond what a program that answers at all takes, even on a busy
        // machine.
        WAIT_MS = 5000
    };

    // No clipboard until open().
    Clipboard();
    // The selection, if held, goes with SDL's window.
    ~Clipboard();

    // Finds SDL's X display and window; call once the video mode is set
    // (offer and fetch take the window anew, should a video mode make
    // another). Turns SDL_SYSWMEVENT on and has the window report its
    // property changes (for INCR). False, with no clipboard, under another
    // video driver or without memory.
    bool open();
    bool isOpen() const { return opened; }

    // Offers `text` (at most MAX_BYTES) on the clipboard in place of whatever
    // was there. CLIPBOARD_UNAVAILABLE before open() succeeded;
    // CLIPBOARD_FAILED, with `why` a short line for the player, when the text
    // is too large or the X server did not give the game the selection.
    ClipboardOutcome offer(const std::string& text, std::string& why);
    // Whether the game's text is on the clipboard, as far as the game heard.
    bool isOffering() const { return offering; }
    // Answers the X event in `message` where it is the clipboard's: a
    // request for the offered text, the selection taken by another program,
    // a requestor ready for the next INCR chunk. Others are left alone.
    void handle(const SDL_SysWMmsg& message);

    // Puts the clipboard's text in `text`: the game's own when it offers it,
    // else the owner's. Otherwise `text` is left empty: CLIPBOARD_UNAVAILABLE
    // before open() succeeded, CLIPBOARD_EMPTY when no program owns the
    // clipboard, CLIPBOARD_FAILED with `why` a short line ("not text", "too
    // large", "no answer", ...) when the owner's text could not be taken.
    ClipboardOutcome fetch(std::string& text, std::string& why);

private:
    // The X connection, the atoms, the text offered and the transfers under
    // way; kept in the source, so that Xlib's names stay out of this header.
    struct State;

    State* state; // owned; made by open()
    bool opened;
    bool offering;

    Clipboard(const Clipboard&);
    Clipboard& operator=(const Clipboard&);
};

} // namespace desktop

#endif
