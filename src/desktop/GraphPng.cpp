/*
 * Turns a rectangle of a 16-bit SDL surface into a PNG held in memory, then writes those bytes
 * under a free numbered name. saveGraphPng owns the byte buffer throughout: encodeArea fills it
 * through libpng, whose output arrives in writeBytes, and writeFree lends it to a GraphSeries for
 * writeNumberedFile. No file is touched until the encoding has succeeded. Failures inside libpng
 * come back as a long jump to encode, so memory is released by its callers, on success and failure
 * alike.
 */
#include "desktop/GraphPng.h"

#include "files/NumberedFile.h"

#include <new>
#include <png.h>
#include <setjmp.h>
#include <sstream>
#include <string.h>

namespace desktop {

namespace {

// The encoded file, grown as libpng writes it.
struct Encoded {
    unsigned char* bytes; // owned by whoever made the Encoded
    size_t size;
    size_t capacity;
};

// Appends one piece of libpng's output to the Encoded that png_set_write_fn registered. The buffer
// grows to twice the size needed, so most pieces need no new allocation: 8 bytes into an empty
// buffer make a capacity of 16, and 13 more after 16 stored bytes make it (16 + 13) * 2 = 58.
void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    Encoded& out = *static_cast<Encoded*>(png_get_io_ptr(png));
    if (out.size + length > out.capacity) {
        const size_t capacity = (out.size + length) * 2;
        unsigned char* grown = new (std::nothrow) unsigned char[capacity];
        if (grown == 0) {
            // png_error does not return: it jumps to the setjmp in encode. The old buffer is still
            // in `out` then, and saveGraphPng frees it.
            png_error(png, "no memory");
        }
        // An empty Encoded has a null pointer, which must not be given to memcpy.
        if (out.size > 0) {
            memcpy(grown, out.bytes, out.size);
        }
        delete[] out.bytes;
        out.bytes = grown;
        out.capacity = capacity;
    }
    memcpy(out.bytes + out.size, data, length);
    out.size += length;
}

// Nothing to flush in memory; the function is given to png_set_write_fn together with writeBytes.
void flushBytes(png_structp) {}

// Encodes `area` of `screen` into `out` through `png`, one row of `row`
// (3 bytes a pixel of the area) at a time; false when libpng gave up. Holds
// nothing a long jump could skip the destructor of.
bool encode(png_structp png, png_infop info, SDL_Surface* screen, const SDL_Rect& area,
            unsigned char* row, Encoded* out) {
    // The jump target must be set before any libpng call below that can fail. A failure in one of
    // them arrives here a second time with a nonzero value.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_write_fn(png, out, writeBytes, flushBytes);
    png_set_IHDR(png, info, area.w, area.h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The pitch is in bytes and may include padding, so it is halved to count 16-bit pixels. A
        // pitch of 640 moves on 320 pixels a row.
        const Uint16* pixels =
            static_cast<const Uint16*>(screen->pixels) + y * (screen->pitch / 2) + area.x;
        for (int x = 0; x < area.w; ++x) {
            SDL_GetRGB(pixels[x], screen->format, &row[3 * x], &row[3 * x + 1], &row[3 * x + 2]);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

// The PNG of `area`, or false when it cannot be made.
bool encodeArea(SDL_Surface* screen, const SDL_Rect& area, Encoded& out) {
    // Null error handlers leave libpng its default ones, which jump through png_jmpbuf.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, 0, 0, 0);
    png_infop info = png != 0 ? png_create_info_struct(png) : 0;
    unsigned char* row = new (std::nothrow) unsigned char[3 * static_cast<size_t>(area.w)];
    bool made = false;
    // The lock comes last in the condition, so a failed allocation never leaves the surface
    // locked. `pixels` may be read only between lock and unlock when SDL_MUSTLOCK says so.
    if (info != 0 && row != 0 && (!SDL_MUSTLOCK(screen) || SDL_LockSurface(screen) == 0)) {
        made = encode(png, info, screen, area, row, &out);
        if (SDL_MUSTLOCK(screen)) {
            SDL_UnlockSurface(screen);
        }
    }
    delete[] row;
    // Reached on failure too, also when `png` or `info` was never made.
    png_destroy_write_struct(&png, &info);
    return made;
}

// The graph pictures' series: "<folder>/graph<n>.png", each the same picture.
class GraphSeries : public NumberedSeries {
public:
    // Both references must outlive the series; in writeFree they are its own arguments.
    GraphSeries(const std::string& folder, const Encoded& png) : folder(folder), png(png) {}

    std::string path(uint32_t number) const {
        std::ostringstream path;
        path << folder << "/graph" << number << ".png";
        return path.str();
    }

    bool write(std::ostream& out, uint32_t) {
        out.write(reinterpret_cast<const char*>(png.bytes), static_cast<std::streamsize>(png.size));
        return true;
    }

private:
    const std::string& folder; // borrowed
    const Encoded& png;        // borrowed
};

// FILE_NO_FAILURE falls to the default as well, so an outcome without a storage failure still
// reports GRAPH_NOT_SAVED.
GraphSaving savingFailure(FileFailure failure) {
    switch (failure) {
    case FILE_FULL:
        return GRAPH_FULL;
    case FILE_READ_ONLY:
        return GRAPH_READ_ONLY;
    default:
        return GRAPH_NOT_SAVED;
    }
}

// Writes `png` under the least free number from 1 on.
GraphSaving writeFree(const Encoded& png, const std::string& folder, std::string& path,
                      std::string& reason) {
    GraphSeries series(folder, png);
    FileFailure failure = FILE_NO_FAILURE;
    switch (writeNumberedFile(series, folder + "/" + graphStem, lastGraphNumber, path, failure)) {
    case NUMBERED_WRITTEN:
        return GRAPH_SAVED;
    case NUMBERED_ALL_TAKEN:
        // The message spells out the value of lastGraphNumber, so the two must change together.
        reason = folder + ": every name from graph1.png to graph9999.png is taken";
        return GRAPH_NAMES_TAKEN;
    case NUMBERED_NOT_SEARCHED:
        reason = path + ": the folder cannot be searched";
        break;
    case NUMBERED_NOT_OPENED:
        reason = path + ": could not be opened for writing";
        break;
    case NUMBERED_NOT_WRITTEN:
    case NUMBERED_NOT_MADE:
        reason = path + ": could not be written";
        break;
    }
    return savingFailure(failure);
}

} // namespace

GraphSaving saveGraphPng(SDL_Surface* screen, const SDL_Rect& area, const std::string& folder,
                         std::string& path, std::string& reason) {
    Encoded png = {0, 0, 0};
    GraphSaving outcome = GRAPH_NOT_SAVED;
    if (!encodeArea(screen, area, png)) {
        reason = folder + ": not enough memory to save the graph";
    } else {
        outcome = writeFree(png, folder, path, reason);
    }
    // Frees the buffer on both paths, including one half filled when encoding failed; it may still
    // be null, which delete[] accepts.
    delete[] png.bytes;
    return outcome;
}

} // namespace desktop
