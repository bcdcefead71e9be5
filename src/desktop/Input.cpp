/*
 * Translates SDL events into the game's own input events and queues them with take(). claimEvent
 * sorts each event: mouse and window-system events are used up here and give true, while key
 * events give false after their character and the Shift state are noted, so that the base class
 * still translates them. The Shift state kept from key events is attached to left button presses.
 */
#include "desktop/Input.h"

namespace desktop {

Input::Input(const Placement* windowPlacement, Clipboard* windowClipboard)
    : placement(windowPlacement), clipboard(windowClipboard), shiftHeld(false) {}

Input::~Input() {}

void Input::takeTyped(const SDL_keysym& key) {
    const Uint16 typed = key.unicode;
    if ((key.mod & KMOD_CTRL) != 0) {
        return; // a shortcut, not text
    }
    // Keys that type nothing carry 0 here and so give no event; neither does any character beyond
    // '~'.
    if ((typed >= ' ' && typed <= '~') || typed == typedBackspace || typed == typedEnter ||
        typed == typedEscape) {
        take(textEvent(typed));
    }
}

Pixel Input::gamePixel(Uint16 x, Uint16 y) const {
    const Position window = {x, y};
    const Position game = gamePixelAt(*placement, window);
    const Pixel at = {game.x, game.y};
    return at;
}

void Input::takePointer(InputEvent::Kind kind, Uint16 x, Uint16 y, bool held) {
    take(pointerEvent(kind, gamePixel(x, y), held));
}

bool Input::claimEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The keys' own translation follows; this notes Shift, and the
        // character a key press types.
        if (event.type == SDL_KEYDOWN) {
            takeTyped(event.key.keysym);
        }
        const SDLKey key = event.key.keysym.sym;
        // A Shift key's own event is judged by its direction. Any other key's event takes the
        // state from its modifiers, which also brings in a Shift change that gave no event here.
        if (key == SDLK_LSHIFT || key == SDLK_RSHIFT) {
            shiftHeld = event.type == SDL_KEYDOWN;
        } else {
            shiftHeld = (event.key.keysym.mod & KMOD_SHIFT) != 0;
        }
        return false;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            take(pointerEvent(InputEvent::POINTER_DOWN, gamePixel(event.button.x, event.button.y),
                              true, shiftHeld));
        } else if (event.button.button == SDL_BUTTON_WHEELUP) {
            // SDL reports the wheel as button presses, one a step; the matching releases give
            // nothing below.
            take(wheelEvent(1, gamePixel(event.button.x, event.button.y)));
        } else if (event.button.button == SDL_BUTTON_WHEELDOWN) {
            take(wheelEvent(-1, gamePixel(event.button.x, event.button.y)));
        } else if (event.button.button == SDL_BUTTON_RIGHT ||
                   event.button.button == SDL_BUTTON_MIDDLE) {
            takePointer(InputEvent::PAN_DOWN, event.button.x, event.button.y, false);
        }
        return true;
    // Only the left button's release is passed on. A drag with the right or middle button needs
    // none, because each motion event says which buttons are down.
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            takePointer(InputEvent::POINTER_UP, event.button.x, event.button.y, false);
        }
        return true;
    case SDL_SYSWMEVENT:
        clipboard->handle(*event.syswm.msg);
        return true;
    case SDL_MOUSEMOTION:
        takePointer(InputEvent::POINTER_MOVE, event.motion.x, event.motion.y,
                    (event.motion.state & SDL_BUTTON_LMASK) != 0);
        // One motion can give two events, POINTER_MOVE first, so a left and a right drag can run
        // together.
        if ((event.motion.state & (SDL_BUTTON_RMASK | SDL_BUTTON_MMASK)) != 0) {
            takePointer(InputEvent::PAN_MOVE, event.motion.x, event.motion.y, true);
        }
        return true;
    default:
        return false;
    }
}

} // namespace desktop
