// Another program on the X clipboard, for the game's clipboard tests: it owns
// the CLIPBOARD selection with a text, as an editor that copied it does, or
// reads what the owner offers, as an editor that pastes does.
//
// Usage:
//   clipboard-peer own <file> [<chunk bytes>]
//       Owns the clipboard with the file's bytes, offered as TARGETS,
//       UTF8_STRING and STRING; a text longer than the chunk (default 65536)
//       goes by INCR in chunks of that size. Prints "owning" once it owns it,
//       then answers until another program takes the selection ("lost").
//   clipboard-peer own-image
//       Owns the clipboard offering only image/png, which is no text.
//   clipboard-peer read <target>
//       Asks the owner for the clipboard as <target> (TARGETS prints one
//       atom name a line) and prints what comes, taking INCR answers chunk
//       by chunk; exits with 3 when the owner refuses, 4 with no answer
//       within a minute.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <poll.h>
#include <string>

namespace {

Display* display;
Window window;

Atom atom(const char* name) {
    return XInternAtom(display, name, False);
}

// The next event, waiting up to the deadline; false when none came.
bool nextEvent(XEvent& event, std::chrono::steady_clock::time_point deadline) {
    while (XPending(display) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, int(left.count()));
    }
    XNextEvent(display, &event);
    return true;
}

struct Incremental {
    Atom property;
    Atom type;
    size_t sent;
};

int own(const std::string& text, size_t chunk, bool image) {
    const Atom clipboard = atom("CLIPBOARD"), targets = atom("TARGETS"), utf8 = atom("UTF8_STRING"),
               incr = atom("INCR"), png = atom("image/png");
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fprintf(stderr, "clipboard-peer: not given the selection\n");
        return 1;
    }
    std::printf("owning\n");
    std::fflush(stdout);
    std::map<Window, Incremental> transfers;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear) {
            std::printf("lost\n");
            return 0;
        }
        if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
            auto found = transfers.find(event.xproperty.window);
            if (found == transfers.end() || found->second.property != event.xproperty.atom) {
                continue;
            }
            Incremental& transfer = found->second;
            const size_t size = std::min(chunk, text.size() - transfer.sent);
            XChangeProperty(
                display, found->first, transfer.property, transfer.type, 8, PropModeReplace,
                reinterpret_cast<const unsigned char*>(text.data() + transfer.sent), int(size));
            transfer.sent += size;
            if (size == 0) {
                transfers.erase(found);
            }
            XFlush(display);
            continue;
        }
        if (event.type != SelectionRequest) {
            continue;
        }
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XEvent reply = {};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        reply.xselection.property = request.property;
        if (request.target == targets) {
            const Atom offered[] = {targets, utf8, XA_STRING};
            const Atom imageOnly[] = {targets, png};
            XChangeProperty(
                display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(image ? imageOnly : offered), image ? 2 : 3);
        } else if (image && request.target == png) {
            const unsigned char header[] = {0x89, 'P', 'N', 'G'};
            XChangeProperty(display, request.requestor, request.property, png, 8, PropModeReplace,
                            header, 4);
        } else if (!image && (request.target == utf8 || request.target == XA_STRING)) {
            if (text.size() <= chunk) {
                XChangeProperty(display, request.requestor, request.property, request.target, 8,
                                PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text.data()),
                                int(text.size()));
            } else {
                XSelectInput(display, request.requestor, PropertyChangeMask);
                const long size = long(text.size());
                XChangeProperty(display, request.requestor, request.property, incr, 32,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
                transfers[request.requestor] = {request.property, request.target, 0};
            }
        } else {
            reply.xselection.property = None;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
    }
}

int read(const char* targetName) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    const Atom clipboard = atom("CLIPBOARD"), target = atom(targetName),
               property = atom("PEER_PASTE"), incr = atom("INCR");
    XSelectInput(display, window, PropertyChangeMask);
    XConvertSelection(display, clipboard, target, property, window, CurrentTime);
    XFlush(display);
    XEvent event;
    do {
        if (!nextEvent(event, deadline)) {
            return 4;
        }
    } while (event.type != SelectionNotify);
    if (event.xselection.property == None) {
        return 3;
    }
    const auto take = [&](std::string& bytes, Atom& type) {
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, window, property, 0, 1 << 24, True, AnyPropertyType, &type,
                           &format, &items, &after, &data);
        if (type == XA_ATOM) {
            for (unsigned long i = 0; i < items; ++i) {
                char* name = XGetAtomName(display, reinterpret_cast<Atom*>(data)[i]);
                bytes += std::string(name) + "\n";
                XFree(name);
            }
        } else if (format == 8) {
            bytes.assign(reinterpret_cast<const char*>(data), items);
        }
        XFree(data);
    };
    std::string text;
    Atom type = None;
    take(text, type);
    if (type == incr) {
        text.clear();
        for (;;) {
            if (!nextEvent(event, deadline)) {
                return 4;
            }
            if (event.type != PropertyNotify || event.xproperty.atom != property ||
                event.xproperty.state != PropertyNewValue) {
                continue;
            }
            std::string chunk;
            take(chunk, type);
            if (chunk.empty()) {
                break;
            }
            text += chunk;
        }
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "clipboard-peer: no X display\n");
        return 1;
    }
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    if (mode == "own" && argc >= 3) {
        std::ifstream in(argv[2], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        return own(text, argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 65536, false);
    }
    if (mode == "own-image") {
        return own("", 65536, true);
    }
    if (mode == "read" && argc == 3) {
        return read(argv[2]);
    }
    std::fprintf(stderr,
                 "usage: clipboard-peer own <file> [<chunk>] | own-image | read <target>\n");
    return 2;
}
