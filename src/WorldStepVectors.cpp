// The SSE2 kernel of World::step: where the compiler offers SSE2 (and
// LIFE_PORTABLE_STEP is not defined), a scan at least 16 columns wide goes in
// strips of 16 columns, each walked down from the first row to the last. The
// rule is the portable kernel's (see WorldStepWords.cpp), sixteen lanes at a
// time; unaligned loads and stores are fine on the machines that have SSE2.
#include "WorldStep.h"

#if defined(__SSE2__) && !defined(LIFE_PORTABLE_STEP)
#define LIFE_STEP_VECTORS 1
#include <emmintrin.h>
#include <stddef.h>
#else
#define LIFE_STEP_VECTORS 0
#endif

#if LIFE_STEP_VECTORS
namespace {

inline __m128i loadVector(const unsigned char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Sums of each of the 16 cells at `at` with its left and right neighbour.
inline __m128i rowTriples(const unsigned char* at, __m128i centre) {
    return _mm_add_epi8(_mm_add_epi8(loadVector(at - 1), centre), loadVector(at + 1));
}

// Steps the strips of 16 columns starting at columns firstColumns[0..strips-1]
// from row y0 down to row y1, side by side. Going down, the row sums of the
// rows above and at the cell are kept, so each row is read once.
// countedLanes[k] holds 0xff in the lanes of strip k whose cells count for the
// population and 0 in the others (the last strip may overlap the one before).
template <int strips>
void stepStrips(const unsigned char* const* cells, unsigned char* const* nextCells,
                const uint32_t* firstColumns, uint32_t y0, uint32_t y1, const __m128i* countedLanes,
                LiveTally& tally) {
    const __m128i three = _mm_set1_epi8(3);
    const __m128i one = _mm_set1_epi8(1);
    const __m128i zero = _mm_setzero_si128();
    // Local copies, so that the stores into the rows cannot be taken to
    // change them.
    size_t x[strips];
    __m128i upper[strips];
    __m128i middle[strips];
    __m128i centre[strips];
    __m128i births[strips]; // live cells per lane, for up to 255 rows
    unsigned lanes[strips]; // the live lanes of each strip
    for (int k = 0; k < strips; ++k) {
        x[k] = firstColumns[k];
        const unsigned char* above = cells[y0 - 1] + x[k];
        const unsigned char* here = cells[y0] + x[k];
        upper[k] = rowTriples(above, loadVector(above));
        centre[k] = loadVector(here);
        middle[k] = rowTriples(here, centre[k]);
        lanes[k] = 0;
    }
    uint32_t firstY = 0;
    uint32_t lastY = 0;
    for (uint32_t y = y0; y <= y1;) {
        const uint32_t blockEnd = y1 - y < 255 ? y1 : y + 254;
        for (int k = 0; k < strips; ++k) {
            births[k] = zero;
        }
        for (; y <= blockEnd; ++y) {
            const unsigned char* below = cells[y + 1];
            unsigned char* next = nextCells[y];
            for (int k = 0; k < strips; ++k) {
                const __m128i belowCentre = loadVector(below + x[k]);
                const __m128i lower = rowTriples(below + x[k], belowCentre);
                const __m128i block = _mm_add_epi8(_mm_add_epi8(upper[k], middle[k]), lower);
                const __m128i rule = _mm_or_si128(_mm_sub_epi8(block, centre[k]), centre[k]);
                const __m128i lives = _mm_cmpeq_epi8(rule, three); // 0xff where alive
                births[k] = _mm_sub_epi8(births[k], lives);
                const unsigned live = static_cast<unsigned>(_mm_movemask_epi8(lives));
                if (live != 0) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(next + x[k]),
                                     _mm_and_si128(lives, one));
                    lanes[k] |= live;
                    firstY = firstY == 0 ? y : firstY;
                    lastY = y;
                }
                upper[k] = middle[k];
                middle[k] = lower;
                centre[k] = belowCentre;
            }
        }
        __m128i counts = zero;
        for (int k = 0; k < strips; ++k) {
            counts = _mm_add_epi64(counts,
                                   _mm_sad_epu8(_mm_and_si128(births[k], countedLanes[k]), zero));
        }
        tally.population += static_cast<uint32_t>(_mm_cvtsi128_si32(counts)) +
                            static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(counts, 8)));
    }
    for (int k = 0; k < strips; ++k) {
        if (lanes[k] != 0) {
            const uint32_t from = static_cast<uint32_t>(x[k]) + __builtin_ctz(lanes[k]);
            const uint32_t to = static_cast<uint32_t>(x[k]) + 31 - __builtin_clz(lanes[k]);
            tally.minX = from < tally.minX ? from : tally.minX;
            tally.maxX = to > tally.maxX ? to : tally.maxX;
        }
    }
    if (lastY != 0) {
        tally.minY = firstY < tally.minY ? firstY : tally.minY;
        tally.maxY = lastY > tally.maxY ? lastY : tally.maxY;
    }
}

} // namespace
#endif

// Steps the scan 16 columns at a time where the machine can and the scan is at
// least 16 columns wide: strips from the first column on, and a last strip
// ending on the last column, which may overlap the one before it (its cells
// come out the same twice and are counted once). False when it did nothing.
bool stepWithVectors(const StepBox& box, const unsigned char* const* cells,
                     unsigned char* const* nextCells, LiveTally& tally) {
#if LIFE_STEP_VECTORS
    const uint32_t y0 = box.top;
    const uint32_t y1 = box.bottom;
    const uint32_t width = box.last - box.first + 1;
    if (width < 16) {
        return false;
    }
    // Strips go down in pairs; what is left (an odd strip, the overlapping
    // last one) goes down as one last pair or alone.
    const uint32_t fullStrips = width / 16;
    const uint32_t stripsEnd = box.first + fullStrips * 16;
    const __m128i all = _mm_set1_epi8(-1);
    uint32_t x[2] = {box.first, box.first + 16};
    __m128i counted[2] = {all, all};
    for (uint32_t strip = 0; strip + 1 < fullStrips; strip += 2) {
        x[0] = box.first + strip * 16;
        x[1] = x[0] + 16;
        stepStrips<2>(cells, nextCells, x, y0, y1, counted, tally);
    }
    int left = 0; // strips left over, in x[0..left-1]
    if (fullStrips % 2 != 0) {
        x[left++] = stripsEnd - 16;
    }
    if (stripsEnd <= box.last) {
        x[left] = box.last - 15;
        unsigned char lanes[16];
        for (uint32_t lane = 0; lane < 16; ++lane) {
            lanes[lane] = x[left] + lane >= stripsEnd ? 0xff : 0;
        }
        counted[left++] = loadVector(lanes);
    }
    if (left == 2) {
        stepStrips<2>(cells, nextCells, x, y0, y1, counted, tally);
    } else if (left == 1) {
        stepStrips<1>(cells, nextCells, x, y0, y1, counted, tally);
    }
    return true;
#else
    (void)box;
    (void)cells;
    (void)nextCells;
    (void)tally;
    return false;
#endif
}
