#include "world/BitGrid.h"

#include <algorithm>
#include <new>
#include <string.h>

#if LIFE_BIT_VECTORS
#include <emmintrin.h>
#endif

namespace {

const size_t maxSize = static_cast<size_t>(-1);

// The largest width or height whose border still counts in 32 bits.
const uint32_t maxSide = 0xfffffffdu;

const BitWord allOnes = static_cast<BitWord>(~static_cast<BitWord>(0));

// ---------------------------------------------------------------------------
// A unit: the bits the step handles as one value. The step needs of it the
// bitwise operations, moving every bit one place up or down (for the first
// and last unit of a row, whose neighbours are shifted by one column), and
// counting its bits into bytes.

#if LIFE_BIT_VECTORS
struct Unit {
    __m128i bits;
};

inline Unit makeUnit(__m128i bits) {
    Unit unit;
    unit.bits = bits;
    return unit;
}
inline Unit loadUnit(const BitWord* at) {
    return makeUnit(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
}
inline void storeUnit(BitWord* at, Unit unit) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), unit.bits);
}
inline Unit zeroUnit() {
    return makeUnit(_mm_setzero_si128());
}
inline Unit operator&(Unit a, Unit b) {
    return makeUnit(_mm_and_si128(a.bits, b.bits));
}
inline Unit operator|(Unit a, Unit b) {
    return makeUnit(_mm_or_si128(a.bits, b.bits));
}
inline Unit operator^(Unit a, Unit b) {
    return makeUnit(_mm_xor_si128(a.bits, b.bits));
}
// a & ~b
inline Unit andNot(Unit a, Unit b) {
    return makeUnit(_mm_andnot_si128(b.bits, a.bits));
}
// Bit b moved to bit b + 1; the top bit is lost.
inline Unit bitsUp(Unit unit) {
    const __m128i carry = _mm_srli_epi64(_mm_slli_si128(unit.bits, 8), 63);
    return makeUnit(_mm_or_si128(_mm_slli_epi64(unit.bits, 1), carry));
}
// Bit b moved to bit b - 1; bit 0 is lost.
inline Unit bitsDown(Unit unit) {
    const __m128i carry = _mm_slli_epi64(_mm_srli_si128(unit.bits, 8), 63);
    return makeUnit(_mm_or_si128(_mm_srli_epi64(unit.bits, 1), carry));
}
inline Unit byteCounts(Unit unit) {
    const __m128i pairs = _mm_set1_epi8(0x55);
    const __m128i nibbles = _mm_set1_epi8(0x33);
    const __m128i bytes = _mm_set1_epi8(0x0f);
    __m128i v = unit.bits;
    v = _mm_sub_epi8(v, _mm_and_si128(_mm_srli_epi64(v, 1), pairs));
    v = _mm_add_epi8(_mm_and_si128(v, nibbles), _mm_and_si128(_mm_srli_epi64(v, 2), nibbles));
    return makeUnit(_mm_and_si128(_mm_add_epi8(v, _mm_srli_epi64(v, 4)), bytes));
}
inline Unit addBytes(Unit a, Unit b) {
    return makeUnit(_mm_add_epi8(a.bits, b.bits));
}
inline uint32_t sumBytes(Unit counts) {
    const __m128i sums = _mm_sad_epu8(counts.bits, _mm_setzero_si128());
    return static_cast<uint32_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
}
// A unit of the given words, lowest first.
inline Unit unitOf(const BitWord* words) {
    return loadUnit(words);
}
#else
typedef BitWord Unit;

inline Unit loadUnit(const BitWord* at) {
    return *at;
}
inline void storeUnit(BitWord* at, Unit unit) {
    *at = unit;
}
inline Unit zeroUnit() {
    return 0;
}
inline Unit andNot(Unit a, Unit b) {
    return a & ~b;
}
inline Unit bitsUp(Unit unit) {
    return unit << 1;
}
inline Unit bitsDown(Unit unit) {
    return unit >> 1;
}
// The live cells of `unit` counted in each of its bytes (0..8 each).
inline Unit byteCounts(Unit unit) {
    const BitWord pairs = allOnes / 3;   // 0x5555...
    const BitWord nibbles = allOnes / 5; // 0x3333...
    const BitWord bytes = allOnes / 17;  // 0x0f0f...
    unit -= (unit >> 1) & pairs;
    unit = (unit & nibbles) + ((unit >> 2) & nibbles);
    return (unit + (unit >> 4)) & bytes;
}
inline Unit addBytes(Unit a, Unit b) {
    return a + b;
}
// The sum of the bytes of `counts`.
inline uint32_t sumBytes(Unit counts) {
    const BitWord halves = allOnes / 0xffff * 0xff; // 0x00ff00ff...
    counts = (counts & halves) + ((counts >> 8) & halves);
    BitWord sum = 0;
    for (unsigned shift = 0; shift < BitGrid::wordBits; shift += 16) {
        sum += counts >> shift;
    }
    return static_cast<uint32_t>(sum & 0xffff);
}
inline Unit unitOf(const BitWord* words) {
    return *words;
}
#endif

// ---------------------------------------------------------------------------
// The generation rule on whole units.
//
// Each cell's eight neighbours are added as bit-sliced numbers: bit i of a
// unit "low" and of a unit "high" together hold a count for the cell in bit
// i. For every row the step forms
//   - the sum of each cell's west and east neighbour (0..2), and
//   - that sum with the cell itself (0..3),
// as (low, high) pairs. A cell's neighbour count n is the second sum of the
// row above, the first of its own row and the second of the row below; the
// cell lives next iff n == 3, or n == 2 and it is alive now.
//
// The step goes down one unit column at a time through a band of rows,
// keeping the sums of the row above and of the current row in registers,
// and writes each new unit over the old one. What it still needs of the old
// generation it keeps aside: the old units of the column to the west (one per
// row of the band), the old first units shifted for the last column, and the
// old last row of the band above.

// Rows a band walks down before the next column.
const unsigned bandRows = 128;

// The state of a walk down one column: the sums of the row above the
// current one, the west-and-east sums of the current row and its unit.
struct ColumnWalk {
    Unit aboveLow;
    Unit aboveHigh;
    Unit sideLow;
    Unit sideHigh;
};

// Steps the unit at `at`, in band row i - 1, and moves the walk one row down:
// reads the unit below it with its neighbours west[i] and east[i] (or the
// unit beside it), and leaves that old unit below in west[i].
template <bool lastColumn, bool masked>
inline void stepUnit(BitWord* at, size_t stride, Unit* west, const Unit* east, unsigned i,
                     Unit keep, ColumnWalk& walk) {
    BitWord* below = at + stride;
    const Unit under = loadUnit(below);
    const Unit westUnder = west[i];
    const Unit eastUnder = lastColumn ? east[i] : loadUnit(below + BitGrid::unitWords);
    west[i] = under;
    const Unit underSideLow = westUnder ^ eastUnder;
    const Unit underSideHigh = westUnder & eastUnder;
    const Unit belowLow = underSideLow ^ under;
    const Unit belowHigh = underSideHigh | (underSideLow & under);

    // n = aboveLow + sideLow + belowLow + 2 (aboveHigh + sideHigh + belowHigh)
    const Unit lowPair = walk.aboveLow ^ belowLow;
    const Unit nOdd = lowPair ^ walk.sideLow;
    const Unit lowCarry = (walk.aboveLow & belowLow) | (lowPair & walk.sideLow);
    const Unit highPair = walk.aboveHigh ^ belowHigh;
    const Unit highOdd = highPair ^ walk.sideHigh;
    const Unit highCarry = (walk.aboveHigh & belowHigh) | (highPair & walk.sideHigh);
    // n is 2 or 3 exactly when the twos add up to one.
    // The row still holds its old unit; reading it again leaves a register
    // free for the handheld's compiler.
    const Unit here = loadUnit(at);
    Unit next = andNot(highOdd ^ lowCarry, highCarry) & (nOdd | here);
    if (masked) {
        next = next & keep;
    }
    storeUnit(at, next);

    walk.aboveLow = walk.sideLow ^ here;
    walk.aboveHigh = walk.sideHigh | (walk.sideLow & here);
    walk.sideLow = underSideLow;
    walk.sideHigh = underSideHigh;
}

// One column of a band: the unit at `at` in the band's first row and the
// units below it, `rows` rows down. (aboveLow, aboveHigh): the three-cell
// sums of the row above the band. west[i]: the old west neighbours of the
// column's unit in band row i (i = 0..rows, row `rows` lying below the band),
// replaced by the column's old units. east[i]: the old east neighbours when
// this is the row's last column (otherwise they are the units beside).
// `keep` masks off the border columns where `masked`.
template <bool lastColumn, bool masked>
void stepColumn(BitWord* at, size_t stride, Unit* west, const Unit* east, unsigned rows,
                Unit aboveLow, Unit aboveHigh, Unit keep) {
    ColumnWalk walk;
    walk.aboveLow = aboveLow;
    walk.aboveHigh = aboveHigh;
    const Unit westHere = west[0];
    const Unit eastHere = lastColumn ? east[0] : loadUnit(at + BitGrid::unitWords);
    west[0] = loadUnit(at);
    walk.sideLow = westHere ^ eastHere;
    walk.sideHigh = westHere & eastHere;
    // Two rows a turn, so that the values handed on need not be moved.
    unsigned i = 1;
    for (; i < rows; i += 2, at += 2 * stride) {
        stepUnit<lastColumn, masked>(at, stride, west, east, i, keep, walk);
        stepUnit<lastColumn, masked>(at + stride, stride, west, east, i + 1, keep, walk);
    }
    if (i == rows) {
        stepUnit<lastColumn, masked>(at, stride, west, east, i, keep, walk);
    }
}

// Three numbers of bits added bit by bit: (high, low) = a + b + c.
inline void addThree(Unit a, Unit b, Unit c, Unit& high, Unit& low) {
    const Unit pair = a ^ b;
    high = (a & b) | (pair & c);
    low = pair ^ c;
}

// Adds the eight units from `at` on, bit by bit, into ones, twos and fours,
// and returns what carries into the eights.
inline Unit addEightUnits(const BitWord* at, Unit& ones, Unit& twos, Unit& fours) {
    const size_t u = BitGrid::unitWords;
    Unit twosA, twosB, foursA, foursB, eights;
    addThree(ones, loadUnit(at), loadUnit(at + u), twosA, ones);
    addThree(ones, loadUnit(at + 2 * u), loadUnit(at + 3 * u), twosB, ones);
    addThree(twos, twosA, twosB, foursA, twos);
    addThree(ones, loadUnit(at + 4 * u), loadUnit(at + 5 * u), twosA, ones);
    addThree(ones, loadUnit(at + 6 * u), loadUnit(at + 7 * u), twosB, ones);
    addThree(twos, twosA, twosB, foursB, twos);
    addThree(fours, foursA, foursB, eights, fours);
    return eights;
}

// The live cells in `count` units from `at` on. Sixteen units at a time are
// added bit by bit into ones, twos, fours and eights, and only what carries
// into the sixteens is counted, in bytes (Harley and Seal's method).
uint32_t countUnits(const BitWord* at, size_t count) {
    Unit ones = zeroUnit();
    Unit twos = zeroUnit();
    Unit fours = zeroUnit();
    Unit eights = zeroUnit();
    uint32_t sixteens = 0;
    while (count >= 16) {
        const size_t groups = count / 16 < 31 ? count / 16 : 31; // 8 per byte at most
        Unit counts = zeroUnit();
        for (size_t g = 0; g < groups; ++g, at += 16 * BitGrid::unitWords) {
            const Unit eightsA = addEightUnits(at, ones, twos, fours);
            const Unit eightsB = addEightUnits(at + 8 * BitGrid::unitWords, ones, twos, fours);
            Unit carried;
            addThree(eights, eightsA, eightsB, carried, eights);
            counts = addBytes(counts, byteCounts(carried));
        }
        sixteens += sumBytes(counts);
        count -= groups * 16;
    }
    uint32_t rest = 0;
    for (; count > 0; --count, at += BitGrid::unitWords) {
        rest += sumBytes(byteCounts(loadUnit(at)));
    }
    return 16 * sixteens + 8 * sumBytes(byteCounts(eights)) + 4 * sumBytes(byteCounts(fours)) +
           2 * sumBytes(byteCounts(twos)) + sumBytes(byteCounts(ones)) + rest;
}

// The three-cell sums of a row's unit from the unit and its neighbours.
inline void threeCellSums(Unit westOf, Unit here, Unit eastOf, Unit& low, Unit& high) {
    const Unit pairLow = westOf ^ eastOf;
    low = pairLow ^ here;
    high = (westOf & eastOf) | (pairLow & here);
}

} // namespace

BitGrid::BitGrid() : cells(0), saved(0), size(), units(0), stride(0) {}

BitGrid::~BitGrid() {
    delete[] cells;
    delete[] saved;
}

bool BitGrid::rowLayout(const Point& candidate, size_t& rowUnits, size_t& rowWords) {
    if (candidate.x < 1 || candidate.y < 1 || candidate.x > maxSide || candidate.y > maxSide) {
        return false;
    }
    const size_t columns = static_cast<size_t>(candidate.x) + 2;
    const size_t rowCount = static_cast<size_t>(candidate.y) + 2;
    if (columns < 2 || rowCount < 2) {
        return false; // the border wrapped around size_t
    }
    rowUnits = columns / unitBits + (columns % unitBits != 0 ? 1 : 0);
    rowWords = rowUnits * unitWords;
    return rowWords <= maxSize / sizeof(BitWord) / rowCount;
}

bool BitGrid::isAddressable(const Point& candidate) {
    size_t rowUnits = 0;
    size_t rowWords = 0;
    return rowLayout(candidate, rowUnits, rowWords);
}

bool BitGrid::allocate(const Point& newSize) {
    size_t newUnits = 0;
    size_t newStride = 0;
    if (!rowLayout(newSize, newUnits, newStride)) {
        return false;
    }
    const size_t count = newStride * (static_cast<size_t>(newSize.y) + 2);
    BitWord* newCells = new (std::nothrow) BitWord[count];
    BitWord* newSaved = newCells != 0 ? new (std::nothrow) BitWord[newStride] : 0;
    if (newSaved == 0) {
        delete[] newCells;
        return false;
    }
    memset(newCells, 0, count * sizeof(BitWord));
    delete[] cells;
    delete[] saved;
    cells = newCells;
    saved = newSaved;
    size = newSize;
    units = newUnits;
    stride = newStride;
    return true;
}

void BitGrid::swap(BitGrid& other) {
    std::swap(cells, other.cells);
    std::swap(saved, other.saved);
    std::swap(size, other.size);
    std::swap(units, other.units);
    std::swap(stride, other.stride);
}

bool BitGrid::copyFrom(const BitGrid& source) {
    if (source.size != size && !allocate(source.size)) {
        return false;
    }
    memcpy(cells, source.cells, stride * (static_cast<size_t>(size.y) + 2) * sizeof(BitWord));
    return true;
}

void BitGrid::setCell(uint32_t x, uint32_t y, bool alive) {
    if (x < 1 || x > size.x || y < 1 || y > size.y) {
        return;
    }
    BitWord& word = cells[static_cast<size_t>(y) * stride + wordOf(x)];
    const BitWord bit = static_cast<BitWord>(1) << bitOf(x);
    word = alive ? word | bit : word & ~bit;
}

void BitGrid::clear() {
    if (cells != 0) {
        memset(cells, 0, stride * (static_cast<size_t>(size.y) + 2) * sizeof(BitWord));
    }
}

uint32_t BitGrid::countLive() const {
    return countUnits(row(1), units * size.y);
}

bool BitGrid::liveExtent(CellBox& extent) const {
    uint32_t top = 0;
    uint32_t bottom = 0;
    for (uint32_t y = 1; y <= size.y; ++y) {
        if (rowHasLive(y)) {
            top = top == 0 ? y : top;
            bottom = y;
        }
    }
    if (top == 0) {
        return false;
    }
    // Each unit's bits gathered over all rows; column b * units + u lives in
    // some row exactly when bit b of unit u is set here.
    uint32_t first = size.x + 1;
    uint32_t last = 0;
    for (size_t u = 0; u < units; ++u) {
        for (size_t w = 0; w < unitWords; ++w) {
            const BitWord* word = row(top) + u * unitWords + w;
            BitWord any = 0;
            for (uint32_t y = top; y <= bottom; ++y, word += stride) {
                any |= *word;
            }
            for (unsigned b = 0; any != 0; ++b, any >>= 1) {
                if ((any & 1) != 0) {
                    const uint32_t x = static_cast<uint32_t>((w * wordBits + b) * units + u);
                    first = x < first ? x : first;
                    last = x > last ? x : last;
                }
            }
        }
    }
    extent.minX = first;
    extent.minY = top;
    extent.maxX = last;
    extent.maxY = bottom;
    return true;
}

bool BitGrid::rowHasLive(uint32_t y) const {
    const BitWord* words = row(y);
    BitWord any = 0;
    for (size_t w = 0; w < stride; ++w) {
        any |= words[w];
    }
    return any != 0;
}

bool BitGrid::columnHasLive(uint32_t x, uint32_t firstRow, uint32_t lastRow) const {
    const BitWord* word = row(firstRow) + wordOf(x);
    BitWord any = 0;
    for (uint32_t y = firstRow; y <= lastRow; ++y, word += stride) {
        any |= *word;
    }
    return ((any >> bitOf(x)) & 1) != 0;
}

uint32_t BitGrid::step(CellBox& box) {
    const uint32_t x0 = box.minX;
    const uint32_t x1 = box.maxX;
    const uint32_t y0 = box.minY;
    const uint32_t y1 = box.maxY;
    const size_t last = units - 1;

    // The border columns 0 and W+1 lie in units the step computes; the rule
    // would bring them to life beside live cells, so they are masked off.
    const uint32_t border = size.x + 1;
    const size_t borderUnit = border % units;
    BitWord keepWords[2 * unitWords];
    for (size_t w = 0; w < 2 * unitWords; ++w) {
        keepWords[w] = allOnes;
    }
    keepWords[0] = allOnes - 1; // column 0: bit 0 of unit 0
    BitWord* const borderKeep = keepWords + (borderUnit == 0 ? 0 : unitWords);
    const unsigned borderBit = border / units;
    for (unsigned b = borderBit; b < unitBits; ++b) {
        borderKeep[b / wordBits] &= ~(static_cast<BitWord>(1) << (b % wordBits));
    }
    const Unit firstKeep = unitOf(keepWords);
    const Unit borderUnitKeep = unitOf(borderKeep);

    Unit west[bandRows + 1];
    Unit east[bandRows + 1];
    const BitWord* above = row(y0 - 1);
    for (uint32_t top = y0; top <= y1; top += bandRows) {
        const unsigned rows = y1 - top < bandRows ? y1 - top + 1 : bandRows;
        BitWord* const first = cells + static_cast<size_t>(top) * stride;
        // The neighbours of the first and last column, shifted by one bit.
        for (unsigned i = 0; i <= rows; ++i) {
            const BitWord* words = first + i * stride;
            west[i] = bitsUp(loadUnit(words + last * unitWords));
            east[i] = bitsDown(loadUnit(words));
        }
        Unit aboveWest = bitsUp(loadUnit(above + last * unitWords));
        Unit aboveHere = loadUnit(above);
        const Unit aboveFirst = aboveHere;
        for (size_t u = 0; u <= last; ++u) {
            const Unit aboveEast =
                u < last ? loadUnit(above + (u + 1) * unitWords) : bitsDown(aboveFirst);
            Unit aboveLow;
            Unit aboveHigh;
            threeCellSums(aboveWest, aboveHere, aboveEast, aboveLow, aboveHigh);
            BitWord* const at = first + u * unitWords;
            if (u == 0 || u == borderUnit) {
                const Unit keep = u == 0 ? firstKeep : borderUnitKeep;
                if (u == last) {
                    stepColumn<true, true>(at, stride, west, east, rows, aboveLow, aboveHigh, keep);
                } else {
                    stepColumn<false, true>(at, stride, west, east, rows, aboveLow, aboveHigh,
                                            keep);
                }
            } else if (u == last) {
                stepColumn<true, false>(at, stride, west, east, rows, aboveLow, aboveHigh,
                                        zeroUnit());
            } else {
                stepColumn<false, false>(at, stride, west, east, rows, aboveLow, aboveHigh,
                                         zeroUnit());
            }
            // The band's old last row, for the band below.
            storeUnit(saved + u * unitWords, west[rows - 1]);
            aboveWest = aboveHere;
            aboveHere = aboveEast;
        }
        above = saved;
    }

    const uint32_t population = countUnits(row(y0), units * (y1 - y0 + 1));
    // A side of the box moves out by one where a new live cell lies on it,
    // unless it is at the grid's edge already.
    if (population != 0) {
        if (x0 > 1 && columnHasLive(x0, y0, y1)) {
            box.minX = x0 - 1;
        }
        if (x1 < size.x && columnHasLive(x1, y0, y1)) {
            box.maxX = x1 + 1;
        }
        if (y0 > 1 && rowHasLive(y0)) {
            box.minY = y0 - 1;
        }
        if (y1 < size.y && rowHasLive(y1)) {
            box.maxY = y1 + 1;
        }
    }
    return population;
}

void BitBlockReader::orRows(uint32_t top, uint32_t rows) const {
    const size_t words = units * BitGrid::unitWords;
    const BitWord* row = grid.row(top);
    for (size_t w = 0; w < words; ++w) {
        rowBits[w] = row[w];
    }
    for (uint32_t r = 1; r < rows; ++r) {
        row = grid.row(top + r);
        for (size_t w = 0; w < words; ++w) {
            rowBits[w] |= row[w];
        }
    }
    // Each column ORed with the `columns` after it, doubling each round: the
    // column `columns` further on than one in unit u lies in unit
    // (u + columns) % units, (u + columns) / units bits higher.
    for (uint32_t columns = 1; columns < (1u << shift); columns <<= 1) {
        for (size_t u = 0; u < units; ++u) {
            const size_t from = (u + columns) % units;
            const size_t up = (u + columns) / units; // bits to move down
            const size_t wordsDown = up / BitGrid::wordBits;
            const unsigned bitsDown = static_cast<unsigned>(up % BitGrid::wordBits);
            const BitWord* source = rowBits + from * BitGrid::unitWords;
            for (size_t w = 0; w < BitGrid::unitWords; ++w) {
                const size_t low = w + wordsDown;
                BitWord value = low < BitGrid::unitWords ? source[low] >> bitsDown : 0;
                if (bitsDown != 0 && low + 1 < BitGrid::unitWords) {
                    value |= source[low + 1] << (BitGrid::wordBits - bitsDown);
                }
                moved[u * BitGrid::unitWords + w] = value;
            }
        }
        for (size_t w = 0; w < words; ++w) {
            rowBits[w] |= moved[w];
        }
    }
}
