#include "World.h"

#include "Diagnostics.h"

#include <istream>
#include <new>
#include <ostream>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#if defined(__SSE2__) && !defined(LIFE_PORTABLE_STEP)
#define LIFE_STEP_VECTORS 1
#include <emmintrin.h>
#else
#define LIFE_STEP_VECTORS 0
#endif

namespace {

const unsigned outOfMemoryLine = 37;
const unsigned sizeTooSmallLine = 210;

// The smallest size the reader accepts along either axis.
const uint32_t minimumReadSize = 25;

const size_t maxSize = static_cast<size_t>(-1);

// The largest width or height whose border still counts in 32 bits, the
// world's own coordinates: columns and rows run up to W + 1 and H + 1.
const uint32_t maxSide = 0xfffffffdu;

// Byte counts of a cell buffer for `size`, or false when a side leaves no room
// for its border in 32 bits or the buffer does not fit in size_t (a hostile
// header on a 32-bit machine, or an absurd one anywhere).
bool bufferDimensions(const Point& size, size_t& rowCount, size_t& rowBytes) {
    if (size.x > maxSide || size.y > maxSide) {
        return false;
    }
    rowCount = static_cast<size_t>(size.y) + 2;
    rowBytes = static_cast<size_t>(size.x) + 2;
    if (rowCount < 2 || rowBytes < 2) {
        return false; // the border wrapped around size_t
    }
    return rowCount <= maxSize / sizeof(unsigned char*) && rowBytes <= maxSize / rowCount;
}

// Cells read from a stream before the world takes them over. The store grows in
// fixed chunks as cells arrive, so what a read costs follows what the input
// really holds, not what its header promises.
class CellStaging {
public:
    CellStaging() : chunks(0), chunkCount(0), chunkCapacity(0), count(0) {}
    ~CellStaging() {
        for (size_t i = 0; i < chunkCount; ++i) {
            delete[] chunks[i];
        }
        delete[] chunks;
    }

    // Appends one cell (0 or 1); false when memory ran out.
    bool push(unsigned char cell) {
        if (count == chunkCount * chunkSize && !addChunk()) {
            return false;
        }
        chunks[count / chunkSize][count % chunkSize] = cell;
        ++count;
        return true;
    }

    // Copies `length` cells from position `start` on to `target`.
    void copyOut(size_t start, size_t length, unsigned char* target) const {
        while (length > 0) {
            size_t offset = start % chunkSize;
            size_t piece = chunkSize - offset;
            if (piece > length) {
                piece = length;
            }
            memcpy(target, chunks[start / chunkSize] + offset, piece);
            target += piece;
            start += piece;
            length -= piece;
        }
    }

private:
    enum { chunkSize = 64 * 1024 };

    bool addChunk() {
        if (chunkCount == chunkCapacity) {
            size_t newCapacity = chunkCapacity == 0 ? 16 : chunkCapacity * 2;
            unsigned char** grown = new (std::nothrow) unsigned char*[newCapacity];
            if (grown == 0) {
                return false;
            }
            for (size_t i = 0; i < chunkCount; ++i) {
                grown[i] = chunks[i];
            }
            delete[] chunks;
            chunks = grown;
            chunkCapacity = newCapacity;
        }
        unsigned char* chunk = new (std::nothrow) unsigned char[chunkSize];
        if (chunk == 0) {
            return false;
        }
        chunks[chunkCount++] = chunk;
        return true;
    }

    unsigned char** chunks;
    size_t chunkCount;
    size_t chunkCapacity;
    size_t count;

    CellStaging(const CellStaging&);
    CellStaging& operator=(const CellStaging&);
};

// Replaces the stream's state with the bad flag alone: how the reader says no.
void markBad(std::istream& in) {
    in.clear(std::ios::badbit);
}

// Extracts one cell character, skipping whitespace before it. Returns 1 for
// 'x', 0 for '.', and -1 (stream marked bad) for anything else or no input.
int readCell(std::istream& in) {
    char c = 0;
    if (!(in >> c)) {
        markBad(in);
        return -1;
    }
    if (c == 'x') {
        return 1;
    }
    if (c == '.') {
        return 0;
    }
    markBad(in);
    return -1;
}

// After the last cell only whitespace may follow: the final extraction must
// find the end of the input.
bool finishRead(std::istream& in) {
    char c = 0;
    in >> c;
    return !in.bad() && in.eof();
}

// ---------------------------------------------------------------------------
// The generation rule, many cells at a time.
//
// A cell is a byte holding 0 or 1, and no sum the rule needs exceeds 9 (a cell
// and its eight neighbours), so the bytes ("lanes") of a machine word can be
// added as one number without a carry ever crossing into the next lane. Each
// row of the scan is stepped a word at a time:
//   1. column sums: the words above, here and below added;
//   2. the sum over each cell's 3 x 3 block: the column sums, shifted by one
//      lane either way (with the lane from the neighbouring word pulled in),
//      added to themselves;
//   3. neighbours n = block - here, and the cell lives next iff
//      (n | here) == 3: n == 3 whether alive or dead, or n == 2 and alive
//      (n is at most 8, so no other value gives 3);
//   4. lanes equal to 3 become 1, all others 0.
// Lanes are counted in memory order: lane i of the word at row + o is the cell
// in column o + i.
//
// Words are read and written only at offsets that are multiples of the word
// size: the handheld's ARM920T silently rotates a misaligned word. A row is an
// unsigned char array from new[], which the language aligns for any object no
// larger than the array, so those offsets are aligned in every row at least a
// word long. A word that would run past the end of the row is copied byte by
// byte instead.
//
// Where the compiler offers SSE2 (and LIFE_PORTABLE_STEP is not defined), a
// scan at least 16 columns wide goes instead in strips of 16 columns, each
// walked down from the first row to the last (see stepWithVectors).

#if defined(LIFE_STEP_WORD32)
typedef uint32_t StepWord; // the handheld's word size, to test it on a desktop
#else
typedef unsigned long StepWord; // the machine's word: 32 bits on the handheld
#endif

const size_t wordBytes = sizeof(StepWord);
const unsigned laneBits = 8;
const StepWord ones = static_cast<StepWord>(~static_cast<StepWord>(0)) / 0xff; // 1 in every lane

#if defined(__GNUC__)
// A word type that may alias the cell bytes, so the optimiser does not reorder
// word accesses across the byte accesses elsewhere.
typedef StepWord __attribute__((__may_alias__)) CellWord;

inline StepWord loadWord(const unsigned char* at) {
    return *reinterpret_cast<const CellWord*>(at);
}
inline void storeWord(unsigned char* at, StepWord word) {
    *reinterpret_cast<CellWord*>(at) = word;
}
#else
inline StepWord loadWord(const unsigned char* at) {
    StepWord word;
    memcpy(&word, at, sizeof word);
    return word;
}
inline void storeWord(unsigned char* at, StepWord word) {
    memcpy(at, &word, sizeof word);
}
#endif

// The first `count` bytes at `at` as the first lanes of a word, the rest 0.
inline StepWord loadPartialWord(const unsigned char* at, size_t count) {
    StepWord word = 0;
    memcpy(&word, at, count);
    return word;
}

// Each lane moved `lanes` lanes later or earlier in memory order; lanes moved
// out of the word are lost, lanes moved in are 0.
#if (defined(__BYTE_ORDER__) && defined(__ORDER_BIG_ENDIAN__) &&                                   \
     __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) ||                                                    \
    defined(__ARMEB__) || defined(__BIG_ENDIAN__)
inline StepWord laterLanes(StepWord word, size_t lanes) {
    return word >> (laneBits * lanes);
}
inline StepWord earlierLanes(StepWord word, size_t lanes) {
    return word << (laneBits * lanes);
}
#else
inline StepWord laterLanes(StepWord word, size_t lanes) {
    return word << (laneBits * lanes);
}
inline StepWord earlierLanes(StepWord word, size_t lanes) {
    return word >> (laneBits * lanes);
}
#endif

// 1 in lanes first..last, 0 in the others.
StepWord laneOnes(size_t first, size_t last) {
    unsigned char lanes[sizeof(StepWord)];
    for (size_t i = 0; i < wordBytes; ++i) {
        lanes[i] = i >= first && i <= last ? 1 : 0;
    }
    StepWord word;
    memcpy(&word, lanes, sizeof word);
    return word;
}

// How the rows of one step are cut up: the scan's columns are the same for all
// its rows.
struct StepPlan {
    StepPlan(uint32_t scanFirst, uint32_t scanLast, uint32_t width);

    size_t rowBytes;  // W + 2
    size_t fullWords; // words lying wholly inside a row
    uint32_t first;   // the scan's first and last column
    uint32_t last;
    size_t firstWord; // the words holding columns first and last
    size_t lastWord;
    StepWord firstMask; // the scan's lanes in those two words
    StepWord lastMask;
};

StepPlan::StepPlan(uint32_t scanFirst, uint32_t scanLast, uint32_t width)
    : rowBytes(static_cast<size_t>(width) + 2), fullWords(rowBytes / wordBytes), first(scanFirst),
      last(scanLast), firstWord(scanFirst / wordBytes), lastWord(scanLast / wordBytes),
      firstMask(laneOnes(scanFirst - firstWord * wordBytes, wordBytes - 1)),
      lastMask(laneOnes(0, scanLast - lastWord * wordBytes)) {}

// What the step has found out about the new generation so far.
struct LiveTally {
    uint32_t population;
    uint32_t minX; // least and greatest column and row of a live cell
    uint32_t maxX;
    uint32_t minY;
    uint32_t maxY;
};

// The column sums (above + here + below) of word `word` of a row, and its
// cells; 0 beyond the row's end.
inline void loadColumns(const StepPlan& plan, const unsigned char* above, const unsigned char* here,
                        const unsigned char* below, size_t word, StepWord& sums, StepWord& centre) {
    const size_t offset = word * wordBytes;
    if (word < plan.fullWords) {
        centre = loadWord(here + offset);
        sums = loadWord(above + offset) + centre + loadWord(below + offset);
    } else if (offset < plan.rowBytes) {
        const size_t count = plan.rowBytes - offset;
        centre = loadPartialWord(here + offset, count);
        sums = loadPartialWord(above + offset, count) + centre +
               loadPartialWord(below + offset, count);
    } else {
        sums = 0;
        centre = 0;
    }
}

// 1 in the lanes whose cells live next, 0 in the others, given the column
// sums of a word and of the words in front of and after it, and its cells.
// `one` is 1 in every lane (see stepWordRun). A lane of tops - x has its top
// bit set exactly where x is 0 (x <= 15).
inline StepWord wordRule(StepWord before, StepWord sums, StepWord after, StepWord centre,
                         StepWord one = ones) {
    const StepWord left = laterLanes(sums, 1) | earlierLanes(before, wordBytes - 1);
    const StepWord right = earlierLanes(sums, 1) | laterLanes(after, wordBytes - 1);
    const StepWord rule = ((left + right + sums - centre) | centre) ^ one ^ (one << 1); // 0: alive
    return (((one << 7) - rule) >> 7) & one;
}

// The sum of all lanes of a word whose lanes hold counts up to 255.
inline uint32_t laneSum(StepWord counts) {
    const StepWord pairOnes = static_cast<StepWord>(~static_cast<StepWord>(0)) / 0xffff;
    const StepWord evenLanes = pairOnes * 0xff;
    const StepWord pairs = (counts & evenLanes) + ((counts >> laneBits) & evenLanes);
    return static_cast<uint32_t>((pairs * pairOnes) >> (laneBits * (wordBytes - 2)));
}

// A row being stepped a word at a time: the column sums of the word in front
// of the current one, and the current word's column sums and cells.
struct WordWindow {
    StepWord before;
    StepWord sums;
    StepWord centre;
};

// Steps one word of a row where the row's end may cut it or the word after it
// short; `mask` picks the scan's lanes. Moves the window on and returns the
// word's births.
inline StepWord stepEdgeWord(const StepPlan& plan, const unsigned char* above,
                             const unsigned char* here, const unsigned char* below,
                             unsigned char* next, size_t word, StepWord mask, WordWindow& window) {
    StepWord after = 0;
    StepWord afterCentre = 0;
    loadColumns(plan, above, here, below, word + 1, after, afterCentre);
    const StepWord born = wordRule(window.before, window.sums, after, window.centre) & mask;
    if (born != 0) {
        const size_t offset = word * wordBytes;
        if (word < plan.fullWords) {
            storeWord(next + offset, born);
        } else {
            memcpy(next + offset, &born, plan.rowBytes - offset);
        }
    }
    window.before = window.sums;
    window.sums = after;
    window.centre = afterCentre;
    return born;
}

// Steps the words first..end-1 of a row, none of them masked and the word
// after each wholly inside the row; at most 255 words, so that the births
// of each lane can be counted in a byte. Returns the births per lane.
inline StepWord stepWordRun(const unsigned char* above, const unsigned char* here,
                            const unsigned char* below, unsigned char* next, size_t first,
                            size_t end, WordWindow& window) {
    StepWord before = window.before;
    StepWord sums = window.sums;
    StepWord centre = window.centre;
    StepWord births = 0;
    StepWord one = ones;
    for (size_t offset = first * wordBytes; offset < end * wordBytes; offset += wordBytes) {
#if defined(__GNUC__) && defined(__arm__)
        // ARM takes a register shifted for free but builds a constant such as
        // 0x03030303 from four immediates, or hoists it and runs out of
        // registers: keep just this one in a register, here.
        __asm__("" : "+r"(one));
#endif
        const StepWord afterCentre = loadWord(here + offset + wordBytes);
        const StepWord after = loadWord(above + offset + wordBytes) + afterCentre +
                               loadWord(below + offset + wordBytes);
        const StepWord born = wordRule(before, sums, after, centre, one);
        if (born != 0) {
            storeWord(next + offset, born);
            births += born;
        }
        before = sums;
        sums = after;
        centre = afterCentre;
    }
    window.before = before;
    window.sums = sums;
    window.centre = centre;
    return births;
}

// Writes the new generation of columns first..last of row y, whose rows above,
// here and below are given, into `next` (all 0 before), a word at a time.
void stepWords(const StepPlan& plan, const unsigned char* above, const unsigned char* here,
               const unsigned char* below, unsigned char* next, uint32_t y, LiveTally& tally) {
    WordWindow window = {0, 0, 0};
    StepWord unused = 0;
    if (plan.firstWord > 0) {
        loadColumns(plan, above, here, below, plan.firstWord - 1, window.before, unused);
    }
    loadColumns(plan, above, here, below, plan.firstWord, window.sums, window.centre);
    uint32_t population = 0;

    // The first word, with the lanes in front of the scan masked off.
    size_t word = plan.firstWord;
    StepWord born =
        stepEdgeWord(plan, above, here, below, next, word,
                     plan.firstMask & (word == plan.lastWord ? plan.lastMask : ones), window);
    population += born != 0 ? laneSum(born) : 0;
    ++word;

    // The words up to the last but one, as long as the word after each lies
    // wholly inside the row.
    const size_t fullEnd = plan.fullWords > 0 ? plan.fullWords - 1 : 0;
    const size_t runEnd = plan.lastWord < fullEnd ? plan.lastWord : fullEnd;
    while (word < runEnd) {
        const size_t end = runEnd - word > 255 ? word + 255 : runEnd;
        population += laneSum(stepWordRun(above, here, below, next, word, end, window));
        word = end;
    }

    // The rest, where the row's end may cut a word short.
    for (; word <= plan.lastWord; ++word) {
        born = stepEdgeWord(plan, above, here, below, next, word,
                            word == plan.lastWord ? plan.lastMask : ones, window);
        population += born != 0 ? laneSum(born) : 0;
    }

    if (population == 0) {
        return;
    }
    tally.population += population;
    tally.minY = y < tally.minY ? y : tally.minY;
    tally.maxY = y > tally.maxY ? y : tally.maxY;
    // The outermost live columns, looked up in the bytes just written as far
    // as they could widen the tally, skipping whole words of dead cells. A
    // word ending at a column <= last lies wholly inside the row.
    size_t from = plan.first;
    while (from < tally.minX && next[from] == 0) {
        if (from % wordBytes == 0 && from + wordBytes <= plan.rowBytes &&
            loadWord(next + from) == 0) {
            from += wordBytes;
        } else {
            ++from;
        }
    }
    tally.minX = from < tally.minX ? static_cast<uint32_t>(from) : tally.minX;
    size_t to = plan.last;
    while (to > tally.maxX && next[to] == 0) {
        if ((to + 1) % wordBytes == 0 && loadWord(next + to + 1 - wordBytes) == 0) {
            to -= wordBytes;
        } else {
            --to;
        }
    }
    tally.maxX = to > tally.maxX ? static_cast<uint32_t>(to) : tally.maxX;
}

#if LIFE_STEP_VECTORS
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
#endif

// Steps the scan 16 columns at a time where the machine can and the scan is at
// least 16 columns wide: strips from the first column on, and a last strip
// ending on the last column, which may overlap the one before it (its cells
// come out the same twice and are counted once). False when it did nothing.
bool stepWithVectors(const StepPlan& plan, const unsigned char* const* cells,
                     unsigned char* const* nextCells, uint32_t y0, uint32_t y1, LiveTally& tally) {
#if LIFE_STEP_VECTORS
    const uint32_t width = plan.last - plan.first + 1;
    if (width < 16) {
        return false;
    }
    // Strips go down in pairs; what is left (an odd strip, the overlapping
    // last one) goes down as one last pair or alone.
    const uint32_t fullStrips = width / 16;
    const uint32_t stripsEnd = plan.first + fullStrips * 16;
    const __m128i all = _mm_set1_epi8(-1);
    uint32_t x[2] = {plan.first, plan.first + 16};
    __m128i counted[2] = {all, all};
    for (uint32_t strip = 0; strip + 1 < fullStrips; strip += 2) {
        x[0] = plan.first + strip * 16;
        x[1] = x[0] + 16;
        stepStrips<2>(cells, nextCells, x, y0, y1, counted, tally);
    }
    int left = 0; // strips left over, in x[0..left-1]
    if (fullStrips % 2 != 0) {
        x[left++] = stripsEnd - 16;
    }
    if (stripsEnd <= plan.last) {
        x[left] = plan.last - 15;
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
    (void)plan;
    (void)cells;
    (void)nextCells;
    (void)y0;
    (void)y1;
    (void)tally;
    return false;
#endif
}

} // namespace

World::World(const Point& worldSize)
    : nextCells(0), cells(0), size(worldSize), population(0), minX(0), minY(0), maxX(0), maxY(0) {
    resetBounds();
    cells = allocateBuffer(size);
    nextCells = allocateBuffer(size);
    if (cells == 0 || nextCells == 0) {
        fatalError("World", outOfMemoryLine, "Not enough memory for a world of %ux%u cells.",
                   static_cast<unsigned>(size.x), static_cast<unsigned>(size.y));
    }
}

World::~World() {
    releaseBuffer(cells, size);
    releaseBuffer(nextCells, size);
}

World::CellBuffer World::allocateBuffer(const Point& bufferSize) {
    size_t rowCount = 0;
    size_t rowBytes = 0;
    if (!bufferDimensions(bufferSize, rowCount, rowBytes)) {
        return 0;
    }
    CellBuffer buffer = new (std::nothrow) unsigned char*[rowCount];
    if (buffer == 0) {
        return 0;
    }
    for (size_t y = 0; y < rowCount; ++y) {
        buffer[y] = new (std::nothrow) unsigned char[rowBytes];
        if (buffer[y] == 0) {
            for (size_t done = 0; done < y; ++done) {
                delete[] buffer[done];
            }
            delete[] buffer;
            return 0;
        }
        memset(buffer[y], 0, rowBytes);
    }
    return buffer;
}

void World::releaseBuffer(CellBuffer buffer, const Point& bufferSize) {
    if (buffer == 0) {
        return;
    }
    for (size_t y = 0; y < static_cast<size_t>(bufferSize.y) + 2; ++y) {
        delete[] buffer[y];
    }
    delete[] buffer;
}

void World::zeroBuffer(CellBuffer buffer, const Point& bufferSize) {
    for (size_t y = 0; y < static_cast<size_t>(bufferSize.y) + 2; ++y) {
        memset(buffer[y], 0, static_cast<size_t>(bufferSize.x) + 2);
    }
}

void World::resetBounds() {
    Point center = getCenter();
    minX = maxX = center.x;
    minY = maxY = center.y;
}

void World::swapBuffers() {
    CellBuffer previous = cells;
    cells = nextCells;
    nextCells = previous;
}

void World::adopt(const Point& newSize, CellBuffer newCells, CellBuffer newNextCells,
                  uint32_t newPopulation) {
    releaseBuffer(cells, size);
    releaseBuffer(nextCells, size);
    size = newSize;
    cells = newCells;
    nextCells = newNextCells;
    population = newPopulation;
}

void World::growBounds(uint32_t x, uint32_t y) {
    if (x <= minX) {
        minX = x > 1 ? x - 1 : 1;
    }
    if (x >= maxX) {
        maxX = x < size.x ? x + 1 : size.x;
    }
    if (y <= minY) {
        minY = y > 1 ? y - 1 : 1;
    }
    if (y >= maxY) {
        maxY = y < size.y ? y + 1 : size.y;
    }
}

void World::step() {
    // The scan region is fixed before the box grows around new cells.
    const uint32_t x0 = minX;
    const uint32_t x1 = maxX;
    const uint32_t y0 = minY;
    const uint32_t y1 = maxY;
    const StepPlan plan(x0, x1, size.x);
    const uint32_t none = static_cast<uint32_t>(-1);
    LiveTally tally = {0, none, 0, none, 0};
    if (!stepWithVectors(plan, cells, nextCells, y0, y1, tally)) {
        for (uint32_t y = y0; y <= y1; ++y) {
            stepWords(plan, cells[y - 1], cells[y], cells[y + 1], nextCells[y], y, tally);
        }
    }
    // Every live cell of the old generation lies in the box (invariant 5), so
    // clearing the box leaves the whole buffer zero.
    const size_t boxBytes = static_cast<size_t>(x1 - x0) + 1;
    for (uint32_t y = y0; y <= y1; ++y) {
        memset(cells[y] + x0, 0, boxBytes);
    }
    population = tally.population;

    // The box grows exactly as if growBounds had been called for every new
    // live cell in scan order, though with two calls only. Take the columns
    // (rows work alike): growBounds(x) sets minX to max(x-1, 1) when x <= minX
    // and leaves it otherwise. After any sequence of calls whose least column
    // is lo, minX = g(m, lo), where m is minX before the sequence and
    // g(m, lo) = max(lo-1, 1) if lo <= m, else m. By induction on the calls,
    // with a next column x:
    //   - x < lo: if lo > m, minX = m and the call gives g(m, x) by its
    //     definition; if lo <= m, minX = max(lo-1, 1) >= x, so the call sets
    //     max(x-1, 1) = g(m, x), as x < lo <= m.
    //   - x >= lo: if lo > m, minX = m < x stays; if lo <= m, minX =
    //     max(lo-1, 1) is below x and stays, except lo = x = 1, where the call
    //     sets max(0, 1) = 1 = minX again.
    // So minX depends only on the least live column, and maxX (mirrored) only
    // on the greatest; two calls carrying the least and greatest column, and
    // the first and last live row, leave the very same box.
    if (population != 0) {
        growBounds(tally.minX, tally.minY);
        growBounds(tally.maxX, tally.maxY);
    }
    swapBuffers();
}

void World::clear() {
    resetBounds();
    zeroBuffer(cells, size);
    zeroBuffer(nextCells, size);
    population = 0;
}

void World::recomputeBounds() {
    resetBounds();
    for (uint32_t y = 1; y <= size.y; ++y) {
        const unsigned char* row = cells[y];
        for (uint32_t x = 1; x <= size.x; ++x) {
            if (row[x] != 0) {
                growBounds(x, y);
            }
        }
    }
}

void World::fillRandom(uint32_t divisor) {
    const uint32_t count = size.x * size.y / divisor;
    srand(static_cast<unsigned>(time(0)));
    clear();
    for (uint32_t i = 1; i < count; ++i) {
        uint32_t y = static_cast<uint32_t>(rand()) % size.y + 1;
        uint32_t x = static_cast<uint32_t>(rand()) % size.x + 1;
        cells[y][x] = 1;
    }
    recomputeBounds();
    population = 0;
    for (uint32_t y = 1; y <= size.y; ++y) {
        for (uint32_t x = 1; x <= size.x; ++x) {
            population += cells[y][x];
        }
    }
}

void World::toggleCell(uint32_t x, uint32_t y) {
    if (x < 1 || x > size.x || y < 1 || y > size.y) {
        return;
    }
    if (cells[y][x] != 0) {
        cells[y][x] = 0;
        --population;
    } else {
        cells[y][x] = 1;
        ++population;
        growBounds(x, y);
    }
}

std::ostream& operator<<(std::ostream& out, const Point& point) {
    return out << point.x << ',' << point.y;
}

std::istream& operator>>(std::istream& in, Point& point) {
    uint32_t x = 0;
    uint32_t y = 0;
    char comma = 0;
    in >> x >> comma;
    if (comma == ',') {
        in >> y;
    } else {
        markBad(in);
    }
    if (!in.bad() && !in.fail()) {
        point = Point(x, y);
    }
    return in;
}

std::ostream& operator<<(std::ostream& out, const World& world) {
    const Point size = world.getSize();
    out << size << '\n';
    out.flush();
    for (uint32_t y = 1; y <= size.y; ++y) {
        const unsigned char* row = world.cellRow(y);
        for (uint32_t x = 1; x <= size.x; ++x) {
            out.put(row[x] != 0 ? 'x' : '.');
        }
        out.put('\n');
        out.flush();
    }
    return out;
}

std::istream& operator>>(std::istream& in, World& world) {
    Point size;
    in >> size;
    if (in.bad() || in.fail()) {
        markBad(in);
        return in;
    }
    if (size.x < minimumReadSize || size.y < minimumReadSize) {
        markBad(in);
        printError("World", sizeTooSmallLine, "Please choose a fieldsize bigger than 25x25.");
        // Reading goes on; every extraction from a bad stream fails, so the
        // read ends as a failed one below.
    }

    if (size != world.size) {
        // Another size: stage the cells and let the world take them over only
        // once the whole input has proved good.
        size_t rowCount = 0;
        size_t rowBytes = 0;
        bool good = !in.bad() && bufferDimensions(size, rowCount, rowBytes);
        CellStaging staging;
        uint32_t count = 0;
        for (uint32_t y = 1; good && y <= size.y; ++y) {
            for (uint32_t x = 1; good && x <= size.x; ++x) {
                int cell = readCell(in);
                good = cell >= 0 && staging.push(static_cast<unsigned char>(cell));
                count += cell > 0 ? 1 : 0;
            }
        }
        good = good && finishRead(in);
        World::CellBuffer newCells = good ? World::allocateBuffer(size) : 0;
        World::CellBuffer newNextCells = newCells != 0 ? World::allocateBuffer(size) : 0;
        if (newNextCells == 0) {
            World::releaseBuffer(newCells, size);
            markBad(in);
        } else {
            for (uint32_t y = 1; y <= size.y; ++y) {
                staging.copyOut(static_cast<size_t>(y - 1) * size.x, size.x, newCells[y] + 1);
            }
            world.adopt(size, newCells, newNextCells, count);
        }
    } else {
        // Same size: read in place; a failure leaves the world empty rather
        // than half overwritten.
        bool good = !in.bad();
        uint32_t count = 0;
        for (uint32_t y = 1; good && y <= size.y; ++y) {
            unsigned char* row = world.cells[y];
            for (uint32_t x = 1; good && x <= size.x; ++x) {
                int cell = readCell(in);
                good = cell >= 0;
                row[x] = cell > 0 ? 1 : 0;
                count += cell > 0 ? 1 : 0;
            }
        }
        if (good && finishRead(in)) {
            world.population = count;
        } else {
            markBad(in);
            world.clear();
        }
    }
    world.recomputeBounds();
    return in;
}
