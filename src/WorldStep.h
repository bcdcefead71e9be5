// The kernels of World::step: the generation rule applied to a box of the grid
// many cells at a time, written into the spare buffer. Only the World calls
// them; it fixes the box, picks a kernel and grows its own box afterwards from
// what the kernel tallied.
//
// Both kernels work on the World's cell buffers: H + 2 rows of W + 2 bytes
// (0 dead, 1 alive) inside a dead border, each row a separate new[] array.
// They read the box and the ring of cells around it, write 0 or 1 into the
// box of the spare buffer (which must be all 0 before) and nothing else, and
// allocate nothing.
#ifndef LIFE_WORLD_STEP_H
#define LIFE_WORLD_STEP_H

#include <stdint.h>

// The part of the grid one step scans: columns first..last and rows
// top..bottom, 1-based, inside a grid `width` columns wide.
struct StepBox {
    uint32_t first;
    uint32_t last;
    uint32_t top;
    uint32_t bottom;
    uint32_t width;
};

// What a kernel has found out about the new generation: its live cells, and
// the least and greatest column and row of a live cell. A kernel only adds to
// the population and widens the bounds; start them at 0, and the least
// values at 0xffffffff.
struct LiveTally {
    uint32_t population;
    uint32_t minX;
    uint32_t maxX;
    uint32_t minY;
    uint32_t maxY;
};

// The portable kernel: a machine word of cells at a time, aligned loads and
// stores only (the handheld's processor rotates misaligned words). Steps every
// row of the box.
void stepWithWords(const StepBox& box, const unsigned char* const* cells,
                   unsigned char* const* nextCells, LiveTally& tally);

// The SSE2 kernel: strips of 16 columns walked down the rows. Steps the whole
// box and returns true where the build has SSE2 (and LIFE_PORTABLE_STEP is not
// defined) and the box is at least 16 columns wide; otherwise returns false
// and touches nothing.
bool stepWithVectors(const StepBox& box, const unsigned char* const* cells,
                     unsigned char* const* nextCells, LiveTally& tally);

#endif
