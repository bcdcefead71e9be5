// The world's text format, in which the save slots keep their worlds: a size
// header "W,H" and a newline, then H lines of W characters each, 'x' for a live
// cell and '.' for a dead one, top row first.
//
// The reader takes whitespace anywhere between items and needs nothing but
// whitespace after the last cell. It reports through the stream's state, so
// the caller decides what to tell the player; only a size below the smallest
// it accepts writes a diagnostic line of its own.
#ifndef LIFE_WORLD_FORMAT_H
#define LIFE_WORLD_FORMAT_H

#include "Point.h"

#include <iosfwd>

class World;

// Size header: x, ",", y in plain unsigned decimal.
std::ostream& operator<<(std::ostream& out, const Point& size);
// Reads "x,y" with whitespace allowed before each item. A header that does not
// start with a number and a comma leaves the stream bad; an unreadable second
// number leaves it failed. The point changes only when both numbers were read.
std::istream& operator>>(std::istream& in, Point& size);

// Writes the world in its text format, flushing after the header and each row.
// Errors stay in the stream's state for the caller.
std::ostream& operator<<(std::ostream& out, const World& world);

// Reads a world in its text format; the read failed exactly when the stream is
// bad afterwards (after a success it stands at end of input with eof and fail
// set). A failed read changes the world only as a whole:
//   - header unreadable: the world is not touched at all;
//   - header size differs from the world's: cells, size and population stay as
//     they were;
//   - same size: the world is left empty;
// and in the last two cases the box is recomputed. A size below 25 x 25 also
// writes the line "Please choose a fieldsize bigger than 25x25.". Sizes whose
// buffers cannot be allocated fail the read; memory is taken as the cells
// arrive, so a header that promises more than the input holds costs little.
std::istream& operator>>(std::istream& in, World& world);

#endif
