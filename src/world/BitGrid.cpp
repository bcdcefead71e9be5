#include "world/BitGrid.h"

#include "world/Rule.h"

#include <algorithm>
#include <new>
#include <string.h>

#if LIFE_BIT_VECTORS
#include <emmintrin.h>
#endif

// The step's pieces must be inlined into each column's walk, however many
// rules the walk is built for.
#if defined(__GNUC__)
#define LIFE_STEP_INLINE inline __attribute__((always_inline))
#else
#define LIFE_STEP_INLINE inline
#endif

namespace {

const size_t maxSize = static_cast<size_t>(-1);

// The largest width or height whose border still counts in 32 bits.
const uint32_t maxSide = 0xfffffffdu;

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
inline Unit allOnesUnit() {
    return makeUnit(_mm_set1_epi32(-1));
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

const BitWord allOnes = static_cast<BitWord>(~static_cast<BitWord>(0));

inline Unit loadUnit(const BitWord* at) {
    return *at;
}
inline void storeUnit(BitWord* at, Unit unit) {
    *at = unit;
}
inline Unit zeroUnit() {
    return 0;
}
inline Unit allOnesUnit() {
    return allOnes;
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
// i. For every row the step forms, once,
//   - its side sum: each cell's west and east neighbour (0..2), and
//   - its three-cell sum: the side sum and the cell itself (0..3).
// A cell's neighbour count n is the three-cell sum of the row above, the
// side sum of its own row and the three-cell sum of the row below.
//
// The step goes down one unit column at a time through a band of rows,
// keeping the sums of the row above, of the current row and of the row below
// in registers, and writes each new unit over the old one. What it still
// needs of the old generation it keeps aside: the old units of the column to
// the west (one per row of the band), the old first units shifted for the
// last column, and the old last row of the band above.

// Rows a band walks down before the next column: with the row below the
// band, the west column holds a power of two of units.
const unsigned bandRows = 127;
const size_t westUnits = bandRows + 1;
const size_t westAlignment = westUnits * sizeof(BitWord) * BitGrid::unitWords;

// Whether `west` lies on a boundary of westAlignment bytes (units lie on
// boundaries of their own size, so the low bits within a unit are left out).
inline bool atWestEnd(const void* west) {
    return (reinterpret_cast<uintptr_t>(west) &
            (westAlignment - sizeof(BitWord) * BitGrid::unitWords)) == 0;
}

// Room for the west column of a band, placed so that it ends on a boundary of
// westAlignment bytes.
class WestColumn {
public:
    // The column's units for a band of `rows` rows: rows + 1 of them.
    Unit* forRows(unsigned rows) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(room + westUnits);
        const uintptr_t end =
            (start + westAlignment - 1) & ~static_cast<uintptr_t>(westAlignment - 1);
        return reinterpret_cast<Unit*>(end) - (rows + 1);
    }

private:
    Unit room[3 * westUnits];
};

// A sum of up to three cells for each bit: low + 2 * high.
struct Sum {
    Unit low;
    Unit high;
};

// west + east.
LIFE_STEP_INLINE Sum sideSum(Unit westOf, Unit eastOf) {
    Sum sum;
    sum.low = westOf ^ eastOf;
    sum.high = westOf & eastOf;
    return sum;
}

// side + here.
LIFE_STEP_INLINE Sum threeCellSum(Sum side, Unit here) {
    Sum sum;
    sum.low = side.low ^ here;
    sum.high = side.high | (side.low & here);
    return sum;
}

// The neighbour count n (0..8) of each bit, as bit planes:
// n = odd + 2 * (highOdd + lowCarry) + 4 * highCarry.
struct Count {
    Unit odd;
    Unit lowCarry;
    Unit highOdd;
    Unit highCarry;
};

// above + side + below, the lows and the highs each added as three bits.
LIFE_STEP_INLINE Count countOf(Sum above, Sum side, Sum below) {
    Count n;
    const Unit lowPair = above.low ^ below.low;
    n.odd = lowPair ^ side.low;
    n.lowCarry = (above.low & below.low) | (lowPair & side.low);
    const Unit highPair = above.high ^ below.high;
    n.highOdd = highPair ^ side.high;
    n.highCarry = (above.high & below.high) | (highPair & side.high);
    return n;
}

// The rules, each a function `next(n, here)` of a count and the cells'
// present state.

// Conway's rule: born on 3, survives on 2 or 3. n is 2 or 3 exactly when
// its twos add up to one; then it is 3 or the cell lives.
struct ConwayRule {
    LIFE_STEP_INLINE Unit next(const Count& n, Unit here) const {
        return andNot(n.highOdd ^ n.lowCarry, n.highCarry) & (n.odd | here);
    }
};

// ifClear where `select` is 0, ifSet where it is 1.
LIFE_STEP_INLINE Unit choose(Unit select, Unit ifClear, Unit ifSet) {
    return ifClear ^ ((ifClear ^ ifSet) & select);
}

// Any Life-like rule, as a choice among the nine counts. With the twos'
// carry `fours` (highOdd and lowCarry both set), n = odd + 2 * twos +
// 4 * (highCarry + fours), so n = 0..3, 4..7 or 8 as highCarry + fours is
// 0, 1 or 2, and within each group odd and twos pick the count. Outcomes
// gives the next state for count k and the present state `here`; where it
// is a constant the compiler folds the choices away.
template <class Outcomes>
LIFE_STEP_INLINE Unit chooseByCount(const Outcomes& outcomes, const Count& n, Unit here) {
    const Unit twos = n.highOdd ^ n.lowCarry;
    const Unit fours = n.highOdd & n.lowCarry;
    const Unit low = choose(twos, choose(n.odd, outcomes.of(0, here), outcomes.of(1, here)),
                            choose(n.odd, outcomes.of(2, here), outcomes.of(3, here)));
    const Unit high = choose(twos, choose(n.odd, outcomes.of(4, here), outcomes.of(5, here)),
                             choose(n.odd, outcomes.of(6, here), outcomes.of(7, here)));
    return choose(n.highCarry, choose(fours, low, high), choose(fours, high, outcomes.of(8, here)));
}

// A rule fixed when compiled: bit k of births and survivals for count k.
template <unsigned births, unsigned survivals>
struct FixedRule {
    static LIFE_STEP_INLINE Unit constant(bool ones) { return ones ? allOnesUnit() : zeroUnit(); }
    LIFE_STEP_INLINE Unit of(unsigned k, Unit here) const {
        return choose(here, constant(((births >> k) & 1) != 0),
                      constant(((survivals >> k) & 1) != 0));
    }
    LIFE_STEP_INLINE Unit next(const Count& n, Unit here) const {
        return chooseByCount(*this, n, here);
    }
};

// Any rule, its outcomes read from a table: slower than a fixed rule, for
// the rules the game does not name.
class TableRule {
public:
    explicit TableRule(const Rule& rule) {
        for (unsigned k = 0; k <= 8; ++k) {
            dead[k] = ((rule.getBirths() >> k) & 1) != 0 ? allOnesUnit() : zeroUnit();
            live[k] = ((rule.getSurvivals() >> k) & 1) != 0 ? allOnesUnit() : zeroUnit();
        }
    }
    LIFE_STEP_INLINE Unit of(unsigned k, Unit here) const { return choose(here, dead[k], live[k]); }
    LIFE_STEP_INLINE Unit next(const Count& n, Unit here) const {
        return chooseByCount(*this, n, here);
    }

private:
    Unit dead[9];
    Unit live[9];
};

// ---------------------------------------------------------------------------
// The fingerprint: for each word place of a row, the words down the rows
// folded (w ^ w >> half) and added Horner-fashion, h = h * hashFactor + w,
// over the rows 1..H; then the places' sums combined into 32 bits. Dead rows
// above the first live one add nothing, so the step adds only its box's rows
// and then moves the sums past the dead rows below.
const BitWord hashFactor =
    static_cast<BitWord>(((static_cast<BitWord>(0x9e3779b9u) << 16) << 16) | 0x7f4a7c15u);

inline BitWord foldWord(BitWord word) {
    return word ^ (word >> (BitGrid::wordBits / 2));
}

// The sums of one unit's word places.
struct UnitHash {
    BitWord words[BitGrid::unitWords];

    void load(const BitWord* from) {
        for (unsigned w = 0; w < BitGrid::unitWords; ++w) {
            words[w] = from[w];
        }
    }
    void save(BitWord* to) const {
        for (unsigned w = 0; w < BitGrid::unitWords; ++w) {
            to[w] = words[w];
        }
    }
    void add(Unit unit) {
        BitWord unitWords[BitGrid::unitWords];
        storeUnit(unitWords, unit);
        for (unsigned w = 0; w < BitGrid::unitWords; ++w) {
            words[w] = words[w] * hashFactor + foldWord(unitWords[w]);
        }
    }
};

// Moves each place's sums past `rows` more dead rows and combines them into
// the fingerprint.
uint32_t finishHash(const BitWord* sums, size_t count, uint32_t rows) {
    BitWord factor = 1;
    BitWord power = hashFactor;
    for (uint32_t n = rows; n != 0; n >>= 1, power *= power) {
        if ((n & 1) != 0) {
            factor *= power;
        }
    }
    uint32_t hash = 0;
    for (size_t i = 0; i < count; ++i) {
        BitWord sum = sums[i] * factor;
        sum ^= (sum >> 16) >> 16; // the high half of a 64-bit word
        hash = hash * 0x01000193u + static_cast<uint32_t>(sum);
    }
    // Every bit of the result depends on every bit of the sum.
    hash ^= hash >> 16;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    hash *= 0xc2b2ae35u;
    return hash ^ (hash >> 16);
}

// Whether the walk keeps the fingerprint's sums.
struct Hashing {
    enum { on = 1 };
};
struct NoHashing {
    enum { on = 0 };
};

// ---------------------------------------------------------------------------
// The walk.

// What every row of a column walk shares.
template <class Next>
struct ColumnContext {
    const Next& rule;
    size_t stride;
    Unit keep; // the bits kept, in masked columns
};

// One row of a column walk: steps the unit at `at` and moves the walk one
// row down. It reads the unit below with its old west neighbour *west and
// its east neighbour (*east in the last column, else the unit beside it),
// and leaves that old unit below in *west. (above, side): the three-cell
// sums of the row above and this row's side sum; on return, those of this
// row and of the row below. Returns the new unit.
template <class Next, bool lastColumn, bool masked>
LIFE_STEP_INLINE Unit stepUnit(BitWord* at, const ColumnContext<Next>& context, Unit* west,
                               const Unit* east, Sum& above, Sum& side) {
    BitWord* const below = at + context.stride;
    const Unit under = loadUnit(below);
    const Sum underSide = sideSum(*west, lastColumn ? *east : loadUnit(below + BitGrid::unitWords));
    *west = under;
    // The row still holds its old unit: reading it again leaves a register
    // free on the handheld.
    const Unit here = loadUnit(at);
    Unit next = context.rule.next(countOf(above, side, threeCellSum(underSide, under)), here);
    if (masked) {
        next = next & context.keep;
    }
    storeUnit(at, next);
    above = threeCellSum(side, here);
    side = underSide;
    return next;
}

// One column of a band: the unit at `at` in the band's first row and the
// units below it, `rows` rows down. above: the three-cell sums of the row
// above the band. west[i]: the old west neighbours of the column's unit in
// band row i (i = 0..rows, row `rows` lying below the band), replaced by the
// column's old units; west + rows + 1 must lie on a boundary of
// westAlignment bytes (see WestColumn). east[i]: the old east neighbours
// when this is the row's last column (otherwise they are the units beside).
// Where hashing, the new units are added to the sums at `hash`.
template <class Next, bool lastColumn, bool masked, class Hash>
void stepColumn(BitWord* at, const ColumnContext<Next>& context, Unit* west, const Unit* east,
                unsigned rows, Sum above, BitWord* hash) {
    UnitHash sums;
    if (Hash::on) {
        sums.load(hash);
    }
    const size_t stride = context.stride;
    const Unit first = loadUnit(at);
    Sum side = sideSum(west[0], lastColumn ? east[0] : loadUnit(at + BitGrid::unitWords));
    west[0] = first;
    ++west;
    ++east;
    if (rows % 2 != 0) {
        const Unit next = stepUnit<Next, lastColumn, masked>(at, context, west, east, above, side);
        if (Hash::on) {
            sums.add(next);
        }
        ++west;
        ++east;
        at += stride;
    }
    // Two rows a turn, until the end of the west column's boundary: the loop
    // needs no register for its end.
    while (!atWestEnd(west)) {
        const Unit upper = stepUnit<Next, lastColumn, masked>(at, context, west, east, above, side);
        const Unit lower = stepUnit<Next, lastColumn, masked>(at + stride, context, west + 1,
                                                              east + 1, above, side);
        if (Hash::on) {
            sums.add(upper);
            sums.add(lower);
        }
        west += 2;
        east += 2;
        at += 2 * stride;
    }
    if (Hash::on) {
        sums.save(hash);
    }
}

// A column of any kind.
template <class Next, class Hash>
void stepAnyColumn(bool lastColumn, bool masked, BitWord* at, const ColumnContext<Next>& context,
                   Unit* west, const Unit* east, unsigned rows, Sum above, BitWord* hash) {
    if (masked) {
        if (lastColumn) {
            stepColumn<Next, true, true, Hash>(at, context, west, east, rows, above, hash);
        } else {
            stepColumn<Next, false, true, Hash>(at, context, west, east, rows, above, hash);
        }
    } else if (lastColumn) {
        stepColumn<Next, true, false, Hash>(at, context, west, east, rows, above, hash);
    } else {
        stepColumn<Next, false, false, Hash>(at, context, west, east, rows, above, hash);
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

} // namespace

BitGrid::BitGrid() : cells(0), saved(0), hashes(0), size(), units(0), stride(0) {}

BitGrid::~BitGrid() {
    delete[] cells;
    delete[] saved;
    delete[] hashes;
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
    BitWord* newHashes = newSaved != 0 ? new (std::nothrow) BitWord[newStride] : 0;
    if (newHashes == 0) {
        delete[] newCells;
        delete[] newSaved;
        return false;
    }
    memset(newCells, 0, count * sizeof(BitWord));
    delete[] cells;
    delete[] saved;
    delete[] hashes;
    cells = newCells;
    saved = newSaved;
    hashes = newHashes;
    size = newSize;
    units = newUnits;
    stride = newStride;
    return true;
}

void BitGrid::swap(BitGrid& other) {
    std::swap(cells, other.cells);
    std::swap(saved, other.saved);
    std::swap(hashes, other.hashes);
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

uint32_t BitGrid::countLive(uint32_t firstRow, uint32_t lastRow) const {
    return countUnits(row(firstRow), units * (lastRow - firstRow + 1));
}

uint32_t BitGrid::fingerprint(uint32_t firstRow, uint32_t lastRow) const {
    memset(hashes, 0, stride * sizeof(BitWord));
    for (uint32_t y = firstRow; y <= lastRow; ++y) {
        const BitWord* words = row(y);
        for (size_t w = 0; w < stride; ++w) {
            hashes[w] = hashes[w] * hashFactor + foldWord(words[w]);
        }
    }
    return finishHash(hashes, stride, size.y - lastRow);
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

namespace {

// The bits of unit u (of `units` in a row) that hold columns 1..W: column
// x is bit x / units of unit x % units.
Unit unitKeep(size_t u, size_t units, uint32_t width) {
    BitWord words[BitGrid::unitWords];
    const size_t top = u <= width ? (width - u) / units : 0; // highest column's bit
    const size_t lowest = u == 0 ? 1 : 0;                    // column 0 is not kept
    for (size_t w = 0; w < BitGrid::unitWords; ++w) {
        BitWord word = 0;
        for (size_t b = 0; b < BitGrid::wordBits; ++b) {
            const size_t bit = w * BitGrid::wordBits + b;
            if (bit >= lowest && bit <= top && u + bit * units <= width) {
                word |= static_cast<BitWord>(1) << b;
            }
        }
        words[w] = word;
    }
    return unitOf(words);
}

// What a walk over a box's rows needs of the grid.
struct WalkPlan {
    BitWord* cells;
    BitWord* saved;
    BitWord* hashes;
    size_t units;
    size_t stride;
    uint32_t width;
    uint32_t firstRow;
    uint32_t lastRow;
    bool maskAll; // every unit masked, for rules that bring cells to life from nothing
    bool wrapped; // the border holds the torus's opposite edges
};

// Computes one generation of rows firstRow..lastRow in place by `rule`.
template <class Next, class Hash>
void walkRows(const WalkPlan& plan, const Next& rule) {
    const size_t units = plan.units;
    const size_t stride = plan.stride;
    const size_t last = units - 1;
    // The border columns 0 and W+1 lie in units the step computes; the rule
    // would bring them to life beside live cells, so they are masked off.
    // Past them, cells with no live neighbour stay dead unless the rule
    // brings them to life from nothing: then every unit is masked.
    const size_t borderUnit = (plan.width + 1) % units;
    const Unit firstKeep = unitKeep(0, units, plan.width);
    const Unit borderKeep = unitKeep(borderUnit, units, plan.width);

    WestColumn westColumn;
    Unit east[bandRows + 1];
    const BitWord* above = plan.cells + static_cast<size_t>(plan.firstRow - 1) * stride;
    for (uint32_t top = plan.firstRow; top <= plan.lastRow; top += bandRows) {
        const unsigned rows = plan.lastRow - top < bandRows ? plan.lastRow - top + 1 : bandRows;
        BitWord* const first = plan.cells + static_cast<size_t>(top) * stride;
        Unit* const west = westColumn.forRows(rows);
        // The neighbours of the first and last column, shifted by one bit.
        for (unsigned i = 0; i <= rows; ++i) {
            const BitWord* words = first + i * stride;
            west[i] = bitsUp(loadUnit(words + last * BitGrid::unitWords));
            east[i] = bitsDown(loadUnit(words));
        }
        Unit aboveWest = bitsUp(loadUnit(above + last * BitGrid::unitWords));
        Unit aboveHere = loadUnit(above);
        const Unit aboveFirst = aboveHere;
        for (size_t u = 0; u <= last; ++u) {
            const Unit aboveEast =
                u < last ? loadUnit(above + (u + 1) * BitGrid::unitWords) : bitsDown(aboveFirst);
            const Sum aboveSum = threeCellSum(sideSum(aboveWest, aboveEast), aboveHere);
            // On a torus the border column W+1 may live during the step, and
            // column W+2 beside it (where the row has one) could be born.
            const bool pastBorder = plan.wrapped && u == (plan.width + 2) % units;
            const bool masked = plan.maskAll || pastBorder || u == 0 || u == borderUnit;
            ColumnContext<Next> context = {rule, stride, zeroUnit()};
            if ((plan.maskAll || pastBorder) && u != 0 && u != borderUnit) {
                context.keep = unitKeep(u, units, plan.width);
            } else {
                context.keep =
                    u == 0 ? (u == borderUnit ? firstKeep & borderKeep : firstKeep) : borderKeep;
            }
            stepAnyColumn<Next, Hash>(u == last, masked, first + u * BitGrid::unitWords, context,
                                      west, east, rows, aboveSum,
                                      plan.hashes + u * BitGrid::unitWords);
            // The band's old last row, for the band below.
            storeUnit(plan.saved + u * BitGrid::unitWords, west[rows - 1]);
            aboveWest = aboveHere;
            aboveHere = aboveEast;
        }
        above = plan.saved;
    }
}

// Walks with the rule's own code: Conway's and the named rules' fixed in
// the code, any other read from a table.
template <unsigned births, unsigned survivals, class Hash>
bool walkFixed(const WalkPlan& plan, const Rule& rule) {
    if (rule != Rule(births, survivals)) {
        return false;
    }
    walkRows<FixedRule<births, survivals>, Hash>(plan, FixedRule<births, survivals>());
    return true;
}

template <class Hash>
void walkByRule(const WalkPlan& plan, const Rule& rule) {
    if (rule.isConway()) {
        walkRows<ConwayRule, Hash>(plan, ConwayRule());
    } else if (!(walkFixed<0x048, 0x00c, Hash>(plan, rule) ||  // HighLife B36/S23
                 walkFixed<0x1c8, 0x1d8, Hash>(plan, rule) ||  // Day & Night B3678/S34678
                 walkFixed<0x004, 0x000, Hash>(plan, rule) ||  // Seeds B2/S
                 walkFixed<0x008, 0x1ff, Hash>(plan, rule) ||  // Life without Death
                 walkFixed<0x048, 0x026, Hash>(plan, rule) ||  // 2x2 B36/S125
                 walkFixed<0x008, 0x03e, Hash>(plan, rule) ||  // Maze B3/S12345
                 walkFixed<0x148, 0x034, Hash>(plan, rule) ||  // Morley B368/S245
                 walkFixed<0x0aa, 0x0aa, Hash>(plan, rule) ||  // Replicator B1357/S1357
                 walkFixed<0x1e8, 0x1e0, Hash>(plan, rule))) { // Diamoeba B35678/S5678
        walkRows<TableRule, Hash>(plan, TableRule(rule));
    }
}

} // namespace

void BitGrid::wrapBorder(const CellBox& box) {
    if (box.minX == 1 && box.maxX == size.x) {
        // Column W into column 0 and column 1 into column W+1, in the box's
        // rows: the step masks both border columns there again.
        const size_t lastWord = wordOf(size.x), firstWord = wordOf(1);
        const size_t leftWord = wordOf(0), rightWord = wordOf(size.x + 1);
        const unsigned lastBit = bitOf(size.x), firstBit = bitOf(1);
        const BitWord leftMask = static_cast<BitWord>(1) << bitOf(0);
        const BitWord rightMask = static_cast<BitWord>(1) << bitOf(size.x + 1);
        BitWord* words = cells + static_cast<size_t>(box.minY) * stride;
        for (uint32_t y = box.minY; y <= box.maxY; ++y, words += stride) {
            if (((words[lastWord] >> lastBit) & 1) != 0) {
                words[leftWord] |= leftMask;
            }
            if (((words[firstWord] >> firstBit) & 1) != 0) {
                words[rightWord] |= rightMask;
            }
        }
    }
    if (box.minY == 1 && box.maxY == size.y) {
        // Whole rows, their border columns (the corners) included.
        memcpy(cells, row(size.y), stride * sizeof(BitWord));
        memcpy(cells + (static_cast<size_t>(size.y) + 1) * stride, row(1),
               stride * sizeof(BitWord));
    }
}

void BitGrid::clearBorderRows() {
    memset(cells, 0, stride * sizeof(BitWord));
    memset(cells + (static_cast<size_t>(size.y) + 1) * stride, 0, stride * sizeof(BitWord));
}

void BitGrid::step(CellBox& box, const Rule& rule, uint32_t* fingerprint, Topology topology) {
    const bool torus = topology == TOPOLOGY_TORUS;
    if (torus) {
        wrapBorder(box);
    }
    const uint32_t x0 = box.minX;
    const uint32_t x1 = box.maxX;
    const uint32_t y0 = box.minY;
    const uint32_t y1 = box.maxY;
    const WalkPlan plan = {cells, saved, hashes, units, stride, size.x, y0, y1, rule.birthsOnNone(),
                           torus};
    if (fingerprint != 0) {
        memset(hashes, 0, stride * sizeof(BitWord));
        walkByRule<Hashing>(plan, rule);
        *fingerprint = finishHash(hashes, stride, size.y - y1);
    } else {
        walkByRule<NoHashing>(plan, rule);
    }
    if (torus) {
        clearBorderRows();
    }

    // A side of the box moves out by one where a new live cell lies on it,
    // unless it is at the grid's edge already.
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
    // Both are counted on from unit 0's, with no division: the handheld has
    // no divide instruction.
    for (uint32_t columns = 1; columns < (1u << shift); columns <<= 1) {
        size_t from = columns;
        size_t up = 0; // bits to move down
        while (from >= units) {
            from -= units;
            ++up;
        }
        for (size_t u = 0; u < units; ++u) {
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
            if (++from == units) {
                from = 0;
                ++up;
            }
        }
        for (size_t w = 0; w < words; ++w) {
            rowBits[w] |= moved[w];
        }
    }
}
