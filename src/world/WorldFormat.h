// The world's text format, in which the save slots keep their worlds: a size
// header "W,H" and a newline, then H lines of W characters each, 'x' for a live
// cell and '.' for a dead one, top row first. A world of any other rule than
// Conway's, or on a torus, has one more line after the header: its rule in
// B/S notation, a space, and "bounded" or "torus" ("B36/S23 torus"). A world
// of Conway's rule on a bounded grid has no such line, so its file is the
// same as before worlds had rules.
//
// The reader takes whitespace anywhere between items and needs nothing but
// whitespace after the last cell. It reports through the stream's state, so
// the caller decides what to tell the player; only a size below the smallest
// it accepts writes a diagnostic line of its own.
#ifndef LIFE_WORLD_FORMAT_H
#define LIFE_WORLD_FORMAT_H

#include "world/Point.h"

#include <iosfwd>

class World;

// Size header: x, ",", y in plain unsigned decimal.
std::ostream& operator<<(std::ostream& out, const Point& size);
// Reads "x,y" with whitespace allowed before each item; each number is plain
// unsigned decimal digits below 2^32, without a sign. A header that does not
// start with such a number and a comma leaves the stream bad; an unreadable
// second number leaves it failed. The point changes only when both numbers
// were read.
std::istream& operator>>(std::istream& in, Point& size);

// Writes the world in its text format, flushing after the header and each row.
// Errors stay in the stream's state for the caller.
std::ostream& operator<<(std::ostream& out, const World& world);

// Reads a world in its text format; the read failed exactly when the stream is
// bad afterwards (after a success it stands at end of input with eof and fail
// set, the box is recomputed, and the rule and topology are the file's, or
// Conway's on a bounded grid where it has no rule line). A failed read leaves
// the world exactly as it was: size, cells, population, box, rule and
// topology. It fails on an unreadable header, a rule line that is cut short
// (no line end), longer than Rule::maxTextLength + 8 characters, or not a
// rule, one space and "bounded" or "torus",
// a size the world cannot address (World::isAddressable: its cell count must
// fit in 32 bits), a size below 25 x 25 (which also writes the line "Please
// choose a fieldsize bigger than 25x25."), any character but 'x', '.' and
// whitespace, too few or too many cells, and a size whose buffers cannot be
// allocated. Memory is taken as the cells arrive, so a header that promises
// more than the input holds costs little; a good read holds the cells once
// more, one byte each, until the world takes them over.
std::istream& operator>>(std::istream& in, World& world);

#endif
