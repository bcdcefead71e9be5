#include "desktop/Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <new>
#include <poll.h>
#include <string.h>
#include <time.h>

#include <SDL_syswm.h>

namespace desktop {

namespace {

// Where the answers to the game's own requests go, on its window.
const char* const pasteProperty = "LIFE_PASTE";

// An INCR transfer under way to a requestor.
struct Transfer {
    Window requestor; // None when the slot is free
    Atom property;
    Atom type;
    size_t sent;         // bytes of the text sent so far
    unsigned long begun; // the order transfers began in
};

// An event waited for on the window: a SelectionNotify, or a PropertyNotify
// of a new value of `property`.
struct Awaited {
    Window window;
    int type;
    Atom property; // for PropertyNotify: a new value of it
};

// A millisecond count that only goes forward, for the wait's deadline: the
// operating system's, not the game's clock, since it bounds a wait on
// another program and not a moment of play.
long monotonicMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

Bool isAwaited(Display*, XEvent* event, XPointer argument) {
    const Awaited& awaited = *reinterpret_cast<const Awaited*>(argument);
    if (event->type != awaited.type || event->xany.window != awaited.window) {
        return False;
    }
    return awaited.type != PropertyNotify || (event->xproperty.atom == awaited.property &&
                                              event->xproperty.state == PropertyNewValue);
}

} // namespace

struct Clipboard::State {
    Display* display; // SDL's, borrowed
    Window window;    // SDL's
    void (*lockDisplay)(void);
    void (*unlockDisplay)(void);
    Atom clipboardAtom, targetsAtom, utf8Atom, textAtom, incrAtom, pasteAtom;
    std::string offered;
    Transfer transfers[MAX_TRANSFERS];
    unsigned long transfersBegun;

    void lock() const {
        if (lockDisplay != 0) {
            lockDisplay();
        }
    }
    void unlock() const {
        if (unlockDisplay != 0) {
            unlockDisplay();
        }
    }

    // Has the window report its property changes, which tell when an INCR
    // chunk came; SDL's own choice of its events stays.
    void watch() {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) != 0) {
            XSelectInput(display, window, attributes.your_event_mask | PropertyChangeMask);
        }
    }
    // Takes SDL's window anew: a new video mode may have made another.
    void refresh() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWMInfo(&info) == 1 && info.info.x11.window != window) {
            window = info.info.x11.window;
            watch();
        }
    }
    void answer(const XSelectionRequestEvent& request, bool offering);
    bool send(Window requestor, Atom property, Atom type);
    void next(const XPropertyEvent& event);
    bool request(Atom target, std::string& text, bool& refused, std::string& why);
    bool waitFor(int type, Atom property, XEvent& event);
    bool read(Atom property, std::string& text, Atom& type, std::string& why);
    bool readIncremental(std::string& text, std::string& why);
};

Clipboard::Clipboard() : state(0), opened(false), offering(false) {}

Clipboard::~Clipboard() {
    // The selection goes with the window, which SDL may have closed already.
    delete state;
}

bool Clipboard::open() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (opened || SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) {
        return opened;
    }
    state = new (std::nothrow) State();
    if (state == 0) {
        return false;
    }
    state->display = info.info.x11.display;
    state->window = info.info.x11.window;
    state->lockDisplay = info.info.x11.lock_func;
    state->unlockDisplay = info.info.x11.unlock_func;
    state->transfersBegun = 0;
    for (unsigned i = 0; i < MAX_TRANSFERS; ++i) {
        state->transfers[i].requestor = None;
    }
    state->lock();
    state->clipboardAtom = XInternAtom(state->display, "CLIPBOARD", False);
    state->targetsAtom = XInternAtom(state->display, "TARGETS", False);
    state->utf8Atom = XInternAtom(state->display, "UTF8_STRING", False);
    state->textAtom = XInternAtom(state->display, "TEXT", False);
    state->incrAtom = XInternAtom(state->display, "INCR", False);
    state->pasteAtom = XInternAtom(state->display, pasteProperty, False);
    state->watch();
    state->unlock();
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    opened = true;
    return true;
}

ClipboardOutcome Clipboard::offer(const std::string& text, std::string& why) {
    if (!opened) {
        return CLIPBOARD_UNAVAILABLE;
    }
    if (text.size() > MAX_BYTES) {
        why = "too large";
        return CLIPBOARD_FAILED;
    }
    state->offered = text;
    for (unsigned i = 0; i < MAX_TRANSFERS; ++i) {
        state->transfers[i].requestor = None; // the old text's
    }
    state->lock();
    state->refresh();
    XSetSelectionOwner(state->display, state->clipboardAtom, state->window, CurrentTime);
    offering = XGetSelectionOwner(state->display, state->clipboardAtom) == state->window;
    state->unlock();
    if (!offering) {
        state->offered.clear();
        why = "refused by X";
        return CLIPBOARD_FAILED;
    }
    return CLIPBOARD_DONE;
}

void Clipboard::handle(const SDL_SysWMmsg& message) {
    if (!opened || message.subsystem != SDL_SYSWM_X11) {
        return;
    }
    const XEvent& event = message.event.xevent;
    switch (event.type) {
    case SelectionRequest:
        if (event.xselectionrequest.selection == state->clipboardAtom) {
            state->lock();
            state->answer(event.xselectionrequest, offering);
            state->unlock();
        }
        break;
    case SelectionClear:
        if (event.xselectionclear.selection == state->clipboardAtom &&
            event.xselectionclear.window == state->window) {
            offering = false;
            state->offered.clear();
            for (unsigned i = 0; i < MAX_TRANSFERS; ++i) {
                state->transfers[i].requestor = None;
            }
        }
        break;
    case PropertyNotify:
        if (event.xproperty.state == PropertyDelete) {
            state->lock();
            state->next(event.xproperty);
            state->unlock();
        }
        break;
    default:
        break;
    }
}

void Clipboard::State::answer(const XSelectionRequestEvent& request, bool offering) {
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = request.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // A requestor of the old kind gives no property: the target names it.
    const Atom property = request.property != None ? request.property : request.target;
    reply.xselection.property = None; // refused, unless answered below
    if (offering && request.target == targetsAtom) {
        const Atom forms[] = {targetsAtom, utf8Atom, XA_STRING, textAtom};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(forms), 4);
        reply.xselection.property = property;
    } else if (offering && (request.target == utf8Atom || request.target == textAtom ||
                            request.target == XA_STRING)) {
        // The text is RLE, ASCII but for what a name or comment holds.
        const Atom type = request.target == XA_STRING ? XA_STRING : utf8Atom;
        if (send(request.requestor, property, type)) {
            reply.xselection.property = property;
        }
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

bool Clipboard::State::send(Window requestor, Atom property, Atom type) {
    if (offered.size() <= CHUNK_BYTES) {
        XChangeProperty(display, requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered.data()),
                        static_cast<int>(offered.size()));
        return true;
    }
    // By INCR: the size first; each chunk once the requestor deleted the last.
    Transfer* slot = &transfers[0];
    for (unsigned i = 0; i < MAX_TRANSFERS; ++i) {
        if (transfers[i].requestor == None) {
            slot = &transfers[i];
            break;
        }
        slot = transfers[i].begun < slot->begun ? &transfers[i] : slot;
    }
    slot->requestor = requestor;
    slot->property = property;
    slot->type = type;
    slot->sent = 0;
    slot->begun = transfersBegun++;
    XSelectInput(display, requestor, PropertyChangeMask);
    const long size = static_cast<long>(offered.size());
    XChangeProperty(display, requestor, property, incrAtom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    return true;
}

void Clipboard::State::next(const XPropertyEvent& event) {
    for (unsigned i = 0; i < MAX_TRANSFERS; ++i) {
        Transfer& transfer = transfers[i];
        if (transfer.requestor != event.window || transfer.property != event.atom) {
            continue;
        }
        // The last chunk is empty; after it the transfer is done.
        const size_t left = offered.size() - transfer.sent;
        const size_t most = CHUNK_BYTES;
        const size_t chunk = left < most ? left : most;
        XChangeProperty(display, transfer.requestor, transfer.property, transfer.type, 8,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered.data() + transfer.sent),
                        static_cast<int>(chunk));
        transfer.sent += chunk;
        if (chunk == 0) {
            XSelectInput(display, transfer.requestor, NoEventMask);
            transfer.requestor = None;
        }
        XFlush(display);
        return;
    }
}

ClipboardOutcome Clipboard::fetch(std::string& text, std::string& why) {
    text.clear();
    if (!opened) {
        return CLIPBOARD_UNAVAILABLE;
    }
    state->lock();
    state->refresh();
    const Window owner = XGetSelectionOwner(state->display, state->clipboardAtom);
    // The selection goes with a window SDL closed, without a word to the game.
    offering = offering && owner == state->window;
    bool refused = false;
    bool fetched = offering;
    // No owner, or the game's window whose text went with an earlier
    // clipboard: nothing to take.
    const bool empty = !offering && (owner == None || owner == state->window);
    if (offering) {
        text = state->offered;
    } else if (!empty) {
        fetched = state->request(state->utf8Atom, text, refused, why);
        if (!fetched && refused) {
            fetched = state->request(XA_STRING, text, refused, why);
        }
    }
    state->unlock();
    if (fetched) {
        return CLIPBOARD_DONE;
    }
    text.clear();
    return empty ? CLIPBOARD_EMPTY : CLIPBOARD_FAILED;
}

bool Clipboard::State::request(Atom target, std::string& text, bool& refused, std::string& why) {
    refused = false;
    XDeleteProperty(display, window, pasteAtom);
    XConvertSelection(display, clipboardAtom, target, pasteAtom, window, CurrentTime);
    XFlush(display);
    XEvent event;
    if (!waitFor(SelectionNotify, None, event)) {
        why = "no answer";
        return false;
    }
    if (event.xselection.property == None) {
        refused = true;
        why = "not text";
        return false;
    }
    // The answer's own news of its property came before it: dropped, so
    // that only the chunks of an INCR answer are waited for after it.
    Awaited stale = {window, PropertyNotify, pasteAtom};
    XEvent dropped;
    while (XCheckIfEvent(display, &dropped, isAwaited, reinterpret_cast<XPointer>(&stale))) {
    }
    Atom type = None;
    if (!read(pasteAtom, text, type, why)) {
        return false;
    }
    if (type == incrAtom) {
        return readIncremental(text, why);
    }
    if (type != utf8Atom && type != XA_STRING && type != textAtom) {
        text.clear();
        why = "not text";
        return false;
    }
    return true;
}

bool Clipboard::State::waitFor(int type, Atom property, XEvent& event) {
    Awaited awaited = {window, type, property};
    const long deadline = monotonicMs() + WAIT_MS;
    for (;;) {
        if (XCheckIfEvent(display, &event, isAwaited, reinterpret_cast<XPointer>(&awaited))) {
            return true;
        }
        // Nothing yet: wait for the connection to bring something (other
        // events stay queued for SDL), up to the deadline.
        const long left = deadline - monotonicMs();
        if (left <= 0) {
            return false;
        }
        pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left));
        XEventsQueued(display, QueuedAfterReading);
    }
}

bool Clipboard::State::read(Atom property, std::string& text, Atom& type, std::string& why) {
    text.clear();
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = 0;
    // The size first, then the bytes, so that a huge property is never read.
    if (XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format,
                           &items, &after, &data) != Success ||
        type == None) {
        why = "no answer";
        return false;
    }
    XFree(data);
    data = 0;
    if (after > MAX_BYTES) {
        XDeleteProperty(display, window, property);
        why = "too large";
        return false;
    }
    if (type == incrAtom) {
        // The size it announces is only a hint; the chunks are counted.
        XDeleteProperty(display, window, property);
        return true;
    }
    if (format != 8) {
        XDeleteProperty(display, window, property);
        why = "not text";
        return false;
    }
    if (XGetWindowProperty(display, window, property, 0, static_cast<long>((after + 3) / 4), True,
                           AnyPropertyType, &type, &format, &items, &after, &data) != Success) {
        why = "no answer";
        return false;
    }
    text.assign(reinterpret_cast<const char*>(data), items);
    XFree(data);
    return true;
}

bool Clipboard::State::readIncremental(std::string& text, std::string& why) {
    text.clear();
    // The INCR property was deleted: the owner now sends chunk after chunk,
    // each a new value of the property, until an empty one.
    for (;;) {
        XEvent event;
        if (!waitFor(PropertyNotify, pasteAtom, event)) {
            text.clear();
            why = "no answer";
            return false;
        }
        std::string chunk;
        Atom type = None;
        if (!read(pasteAtom, chunk, type, why) || type == incrAtom) {
            text.clear();
            why = type == incrAtom ? "not text" : why;
            return false;
        }
        if (chunk.empty()) {
            return true;
        }
        if (text.size() + chunk.size() > MAX_BYTES) {
            // The owner goes on sending; the chunks left are not asked for.
            text.clear();
            why = "too large";
            return false;
        }
        text += chunk;
    }
}

} // namespace desktop
