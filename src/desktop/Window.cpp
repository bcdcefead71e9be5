#include "desktop/Window.h"

#include "game/Layout.h"
#include "world/Diagnostics.h"

#include <new>
#include <pixman.h>
#include <stdio.h>

namespace desktop {

namespace {

// The window's pixels: 32 bits, which X servers of today show without
// conversion; SDL converts behind the scenes where the display differs.
const int windowDepth = 32;

const unsigned iconMissingLine = 10;
const unsigned switchFailedLine = 20;
const unsigned noWayBackLine = 30;

// The pixman format of a surface's pixels; false when pixman has none.
bool formatOf(const SDL_PixelFormat& format, pixman_format_code_t& code) {
    const struct {
        Uint8 bits;
        Uint32 red, green, blue;
        pixman_format_code_t code;
    } known[] = {
        {32, 0x00FF0000, 0x0000FF00, 0x000000FF, PIXMAN_x8r8g8b8},
        {32, 0x000000FF, 0x0000FF00, 0x00FF0000, PIXMAN_x8b8g8r8},
        {16, 0xF800, 0x07E0, 0x001F, PIXMAN_r5g6b5},
    };
    for (unsigned i = 0; i < sizeof known / sizeof known[0]; ++i) {
        if (format.BitsPerPixel == known[i].bits && format.Rmask == known[i].red &&
            format.Gmask == known[i].green && format.Bmask == known[i].blue) {
            code = known[i].code;
            return true;
        }
    }
    return false;
}

// A pixman image over the surface's pixels (which must stay where they are
// while it lives); null, with SDL's error set, when pixman cannot take them.
pixman_image* imageOf(SDL_Surface* surface) {
    pixman_format_code_t code;
    if (!formatOf(*surface->format, code)) {
        SDL_SetError("no way to draw into %d-bit pixels with masks %08x %08x %08x",
                     surface->format->BitsPerPixel, surface->format->Rmask, surface->format->Gmask,
                     surface->format->Bmask);
        return 0;
    }
    pixman_image* image = pixman_image_create_bits(
        code, surface->w, surface->h, static_cast<uint32_t*>(surface->pixels), surface->pitch);
    if (image == 0) {
        SDL_SetError("out of memory");
    }
    return image;
}

void release(pixman_image*& image) {
    if (image != 0) {
        pixman_image_unref(image);
        image = 0;
    }
}

} // namespace

Window::Window(int32_t windowScale, const Size& screenSize)
    : scale(windowScale), screen(screenSize), fullScreen(false), current(windowPlacement(1)),
      game(0), window(0), source(0), frame(0), target(0) {}

Window::~Window() {
    release(target);
    release(frame);
    release(source);
    SDL_FreeSurface(game);
}

SDL_Surface* Window::open() {
    if (screen.width <= 0 || screen.height <= 0) {
        // Before the first video mode, SDL tells the desktop's own size.
        const SDL_VideoInfo* info = SDL_GetVideoInfo();
        if (info != 0) {
            screen.width = info->current_w;
            screen.height = info->current_h;
        }
    }
    if (scale == 0) {
        scale = defaultScale(screen);
    }
    game = SDL_CreateRGBSurface(SDL_SWSURFACE, layout::screenWidth, layout::screenHeight,
                                layout::screenDepth, 0xF800, 0x07E0, 0x001F, 0);
    source = game != 0 ? imageOf(game) : 0;
    if (source == 0) {
        fprintf(stderr, "Couldn't make the game's %dx%dx%d surface: %s\n", layout::screenWidth,
                layout::screenHeight, layout::screenDepth, SDL_GetError());
        return 0;
    }

    SDL_WM_SetCaption("Life", "Life");
    // Only an icon given before the first video mode counts.
    SDL_Surface* icon = SDL_LoadBMP("./img/Icon.bmp");
    if (icon != 0) {
        SDL_WM_SetIcon(icon, 0);
        SDL_FreeSurface(icon);
    } else {
        printError("Window", iconMissingLine,
                   "Could not load './img/Icon.bmp': the window goes without its icon.");
    }
    if (!setMode(false)) {
        const Size size = frameSize(scale);
        fprintf(stderr, "Couldn't set %dx%dx%d video mode: %s\n", size.width, size.height,
                windowDepth, SDL_GetError());
        return 0;
    }
    SDL_ShowCursor(SDL_ENABLE);
    return game;
}

bool Window::setMode(bool toFullScreen) {
    if (toFullScreen && (screen.width <= 0 || screen.height <= 0)) {
        SDL_SetError("the screen's size is not known");
        return false;
    }
    const Placement placement = toFullScreen ? fullScreenPlacement(screen) : windowPlacement(scale);
    const Size size = toFullScreen ? screen : frameSize(scale);
    release(target);
    release(frame);
    window = SDL_SetVideoMode(size.width, size.height, windowDepth,
                              toFullScreen ? SDL_FULLSCREEN : SDL_SWSURFACE);
    if (window == 0) {
        return false;
    }
    pixman_format_code_t format;
    if (!formatOf(*window->format, format)) {
        SDL_SetError("no way to draw into the window's %d-bit pixels",
                     window->format->BitsPerPixel);
        return false;
    }
    frame = pixman_image_create_bits(format, layout::screenWidth, layout::screenHeight, 0, 0);
    if (frame == 0) {
        SDL_SetError("out of memory");
        return false;
    }
    // Surfaces that must be locked show their pixels only while locked: their
    // image is made for each frame instead.
    if (!SDL_MUSTLOCK(window)) {
        target = imageOf(window);
        if (target == 0) {
            return false;
        }
    }
    fullScreen = toFullScreen;
    current = placement;
    pixman_transform_t shrink;
    pixman_transform_init_scale(&shrink, pixman_fixed_1 / placement.scale,
                                pixman_fixed_1 / placement.scale);
    pixman_image_set_transform(frame, &shrink);
    pixman_image_set_filter(frame, PIXMAN_FILTER_NEAREST, 0, 0);
    // Black bars, once: the frames cover only the middle.
    SDL_FillRect(window, 0, SDL_MapRGB(window->format, 0, 0, 0));
    SDL_UpdateRect(window, 0, 0, 0, 0);
    return true;
}

void Window::present() {
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) < 0) {
        return;
    }
    pixman_image* to = target != 0 ? target : imageOf(window);
    const Size shown = frameSize(current.scale);
    if (to != 0 && frame != 0) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, 0, frame, 0, 0, 0, 0, 0, 0,
                                 layout::screenWidth, layout::screenHeight);
        pixman_image_composite32(PIXMAN_OP_SRC, frame, 0, to, 0, 0, 0, 0, current.left, current.top,
                                 shown.width, shown.height);
    }
    if (to != target) {
        release(to);
    }
    if (SDL_MUSTLOCK(window)) {
        SDL_UnlockSurface(window);
    }
    SDL_UpdateRect(window, current.left, current.top, static_cast<Uint32>(shown.width),
                   static_cast<Uint32>(shown.height));
}

bool Window::hasMemoryFor(bool toFullScreen) const {
    const Size size = toFullScreen ? screen : frameSize(scale);
    if (size.width <= 0 || size.height <= 0) {
        return true; // setMode says what is wrong
    }
    const size_t pixels = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
    const size_t largest = static_cast<size_t>(-1) / (2 * windowDepth / 8);
    if (pixels > largest) {
        return false;
    }
    // Held in a volatile pointer so that the compiler cannot leave the
    // allocation out.
    char* volatile room = new (std::nothrow) char[pixels * 2 * windowDepth / 8];
    const bool there = room != 0;
    delete[] room;
    return there;
}

void Window::toggleFullScreen() {
    const bool wanted = !fullScreen;
    // SDL gives up the old mode's window before it makes the new one: a new
    // mode it cannot have for want of memory can leave it none to go back to.
    if (!hasMemoryFor(wanted)) {
        printError("Window", switchFailedLine, "Could not switch to %s: Out of memory",
                   wanted ? "full screen" : "a window");
        return;
    }
    if (setMode(wanted)) {
        return;
    }
    printError("Window", switchFailedLine, "Could not switch to %s: %s",
               wanted ? "full screen" : "a window", SDL_GetError());
    if (!setMode(!wanted)) {
        fatalError("Window", noWayBackLine, "Could not go back to %s: %s",
                   wanted ? "the window" : "full screen", SDL_GetError());
    }
}

} // namespace desktop
