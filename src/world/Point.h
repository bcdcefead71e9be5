// A pair of 32-bit values: grid and cell sizes, visible counts, offsets, cursor
// positions and text positions (all non-negative), and movement deltas of -1, 0
// or +1 per component, which wrap as unsigned values and are read back as signed
// (signedX, signedY) where they are added.
#ifndef LIFE_POINT_H
#define LIFE_POINT_H

#include <stdint.h>

struct Point {
    uint32_t x; // columns, width, or a horizontal delta
    uint32_t y; // rows, height, or a vertical delta

    Point() : x(0), y(0) {}
    Point(uint32_t px, uint32_t py) : x(px), y(py) {}

    // A delta component as the signed number it stands for.
    int32_t signedX() const { return static_cast<int32_t>(x); }
    int32_t signedY() const { return static_cast<int32_t>(y); }

    bool operator!=(const Point& other) const { return x != other.x || y != other.y; }
    bool operator==(const Point& other) const { return !(*this != other); }
    // True when both components are at least those of the other (unsigned).
    bool operator>=(const Point& other) const { return x >= other.x && y >= other.y; }
    // Adds the same amount to both components.
    Point operator+(uint32_t amount) const { return Point(x + amount, y + amount); }
};

#endif
