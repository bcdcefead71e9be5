// The portable kernel of World::step: the generation rule, a machine word of
// cells at a time.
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
#include "WorldStep.h"

#include <stddef.h>
#include <string.h>

namespace {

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

} // namespace

void stepWithWords(const StepBox& box, const unsigned char* const* cells,
                   unsigned char* const* nextCells, LiveTally& tally) {
    const StepPlan plan(box.first, box.last, box.width);
    for (uint32_t y = box.top; y <= box.bottom; ++y) {
        stepWords(plan, cells[y - 1], cells[y], cells[y + 1], nextCells[y], y, tally);
    }
}
