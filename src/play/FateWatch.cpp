#include "play/FateWatch.h"

#include "world/World.h"

#include <string.h>

namespace {

// Rows the signature reads: every rowStride-th of the grid. Any object of
// rowStride rows or more always shows in it; a smaller one that changes
// only between them costs a candidate that the full comparison turns down.
const uint32_t rowStride = 4;

// A word's bits folded into 32 (a shift in two halves, which a 32-bit word
// also takes).
uint32_t fold(BitWord word) {
    return static_cast<uint32_t>(word ^ (word >> 16 >> 16));
}

uint32_t rotate(uint32_t value, unsigned bits) {
    return (value << bits) | (value >> (32 - bits));
}

// Whether the two worlds' cells are the same; the worlds are the same size.
bool sameCells(const World& one, const World& other) {
    const uint32_t first = one.getMinY() < other.getMinY() ? one.getMinY() : other.getMinY();
    const uint32_t last = one.getMaxY() > other.getMaxY() ? one.getMaxY() : other.getMaxY();
    // Rows outside both boxes are dead in both; the rows lie one after another.
    const BitGrid& cells = one.getCells();
    return memcmp(cells.row(first), other.getCells().row(first),
                  (last - first + 1) * cells.rowUnits() * BitGrid::unitWords * sizeof(BitWord)) ==
           0;
}

} // namespace

FateWatch::FateWatch()
    : state(RESTING), collide(false), origin(0), candidate(0), candidatePending(false),
      candidateSignature(0), settlePeriod(1), settleFirst(0), lateTaken(false) {
    for (uint32_t i = 0; i < signaturesKept; ++i) {
        signatures[i] = 0;
    }
    for (uint32_t i = 0; i < checkpointsKept; ++i) {
        checkpoints[i] = 0;
    }
    replay[0] = 0;
    replay[1] = 0;
    found.kind = FATE_STILL;
    found.period = 1;
    found.from = 0;
}

FateWatch::~FateWatch() {
    for (uint32_t i = 0; i < checkpointsKept; ++i) {
        delete checkpoints[i];
    }
    delete candidate;
    delete replay[0];
    delete replay[1];
}

bool FateWatch::keep(World*& copy, const World& world) {
    const bool kept = copy != 0 ? copy->copyFrom(world) : (copy = World::copyOf(world)) != 0;
    if (!kept) {
        state = RESTING;
    }
    return kept;
}

uint32_t FateWatch::signature(const World& world) const {
    if (collide) {
        return 0;
    }
    const BitGrid& cells = world.getCells();
    const size_t words = cells.rowUnits() * BitGrid::unitWords;
    uint32_t sum = 0;
    // Rows outside the box are dead and add nothing, whichever rows the box
    // spans: a dead row is left out, a live one mixed in with its number.
    uint32_t y = world.getMinY() + rowStride - 1;
    y -= y % rowStride;
    for (; y <= world.getMaxY(); y += rowStride) {
        const BitWord* word = cells.row(y);
        const BitWord* const end = word + words;
        uint32_t mixed = 0;
        // Two words a turn: the step's hot loop is short, and so is this one.
        for (; word + 1 < end; word += 2) {
            mixed = rotate(rotate(mixed, 3) ^ fold(word[0]), 3) ^ fold(word[1]);
        }
        if (word != end) {
            mixed = rotate(mixed, 3) ^ fold(*word);
        }
        if (mixed != 0) {
            sum = rotate(sum, 7) ^ mixed ^ y;
        }
    }
    return sum;
}

void FateWatch::start(const World& world) {
    state = WATCHING;
    // Every copy the watch may need is taken now, at the world's size, so that
    // watching takes no memory as the world runs.
    World** const copies[] = {&checkpoints[0], &checkpoints[1], &checkpoints[2], &checkpoints[3],
                              &candidate,      &replay[0],      &replay[1]};
    for (size_t i = 0; i < sizeof copies / sizeof copies[0]; ++i) {
        if ((*copies[i] == 0 || (*copies[i])->getSize() != world.getSize()) &&
            !keep(*copies[i], world)) {
            return;
        }
    }
    origin = world.getGeneration();
    candidatePending = false;
    signatureOf(origin) = signature(world);
    memset(recent, 0, sizeof recent);
    ++recent[signatureOf(origin) % recentSlots];
    keep(checkpoints[0], world);
}

void FateWatch::generationMade(const World& world) {
    if (state == SETTLING) {
        settleSome();
        return;
    }
    if (state != WATCHING) {
        return;
    }
    const uint32_t now = world.getGeneration();
    const uint32_t sign = signature(world);
    signatureOf(now) = sign;
    const uint32_t age = now - origin;
    if (age % checkpointEvery == 0 &&
        !keep(checkpoints[age / checkpointEvery % checkpointsKept], world)) {
        return;
    }
    lookBack(world, now, sign);
    // The signatures looked back over move on by one generation.
    ++recent[sign % recentSlots];
    if (age >= periodMost) {
        --recent[signatureOf(now - periodMost) % recentSlots];
    }
}

void FateWatch::lookBack(const World& world, uint32_t now, uint32_t sign) {
    if (candidatePending) {
        const uint32_t since = now - candidate->getGeneration();
        if (sign == candidateSignature && sameCells(world, *candidate)) {
            settle(since, now);
            return;
        }
        if (since < periodMost) {
            return;
        }
        candidatePending = false;
    }
    if (recent[sign % recentSlots] == 0) {
        return; // no signature of the last periodMost generations is this one
    }
    const uint32_t most = periodMost;
    const uint32_t age = now - origin;
    const uint32_t back = age < most ? age : most;
    for (uint32_t period = 1; period <= back; ++period) {
        if (signatureOf(now - period) == sign) {
            if (keep(candidate, world)) {
                candidatePending = true;
                candidateSignature = sign;
            }
            return;
        }
    }
}

void FateWatch::settle(uint32_t period, uint32_t now) {
    // Every state from the first of the repeat on has the same signature as
    // the one a period later, so the repeat began no earlier than where that
    // run of matches begins, as far back as signatures and checkpoints reach
    // (the candidate came at most periodMost generations after the repeat's
    // second round began, well inside that).
    const uint32_t kept = signaturesKept - periodMost;
    const uint32_t reach = now - origin < kept ? origin : now - kept;
    uint32_t first = candidate->getGeneration();
    while (first > reach && signatureOf(first - 1) == signatureOf(first - 1 + period)) {
        --first;
    }
    // Stepped again from the last checkpoint before it, and compared in full
    // with the world a period later, until the two are the same (settleSome).
    const uint32_t checkpoint = (first - origin) / checkpointEvery;
    if (!keep(replay[0], *checkpoints[checkpoint % checkpointsKept])) {
        return;
    }
    settlePeriod = period;
    settleFirst = first;
    lateTaken = false;
    state = SETTLING;
}

void FateWatch::settleSome() {
    for (uint32_t made = 0; state == SETTLING && made < settleStepsPerCall;) {
        World& early = *replay[0];
        if (!lateTaken && early.getGeneration() != settleFirst) {
            early.step();
            ++made;
            continue;
        }
        if (!lateTaken) {
            if (!keep(replay[1], early)) {
                return;
            }
            lateTaken = true;
        }
        World& late = *replay[1];
        if (late.getGeneration() - early.getGeneration() < settlePeriod) {
            late.step();
            ++made;
        } else if (sameCells(early, late)) {
            found.from = early.getGeneration();
            found.period = settlePeriod;
            found.kind = settlePeriod > 1             ? FATE_PERIODIC
                         : early.getPopulation() == 0 ? FATE_EMPTY
                                                      : FATE_STILL;
            state = FOUND;
        } else {
            early.step();
            ++made;
        }
    }
}

bool FateWatch::takeFate(Fate& fate) {
    if (state != FOUND) {
        return false;
    }
    fate = found;
    state = RESTING;
    return true;
}
