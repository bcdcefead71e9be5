// Notices a world's fate as it runs: when it becomes empty, still, or
// periodic with a period of up to periodMost generations, and from which
// generation. Fed each generation the play state makes, it keeps a small
// signature of the cells for the last signaturesKept generations; a
// signature seen again marks a candidate, which is settled by comparing the
// cells in full, never by the signatures alone, so two different worlds with
// the same signature never give a wrong fate. Once a fate is found the watch
// rests until it is started again (after a change to the world).
//
// The signature reads the live area's every fourth row: with the look back,
// 3 476 ARM instructions a generation of the handheld's 300 x 250 soup, 4.1 %
// of its step (bench/qemu-arm-step.sh's last row). A candidate keeps a
// copy of the world and is compared with the worlds after it, whenever their
// signature matches, until it recurs (its period is the first recurrence) or
// periodMost generations have passed. The first generation of the repeating
// state is found by stepping copies again from a kept copy of the world
// (one every checkpointEvery generations, the last checkpointsKept kept),
// each compared in full with the one a period later. That takes some 130 to
// 200 generations, so it is spread out: each call of generationMade or
// settleSome while it lasts steps a copy once (settleStepsPerCall), and the
// watch looks at no new generation meanwhile (the repeat goes on in them).
//
// Memory: seven copies of the world (the checkpoints, the candidate, two to
// step again), taken with new (std::nothrow) when the watch starts on a world
// of a size it has no copies of, and reused; when one cannot be had the watch
// rests until it is started again and finds no fate.
#ifndef LIFE_FATE_WATCH_H
#define LIFE_FATE_WATCH_H

#include <stdint.h>

class World;

class FateWatch {
public:
    enum Kind { FATE_EMPTY, FATE_STILL, FATE_PERIODIC };
    // What became of the world: empty from generation `from` on (period 1),
    // still from `from` on (period 1), or repeating every `period` (2 ..
    // periodMost) generations from `from` on. `from` is the world's
    // generation count (World::getGeneration) of the first generation of the
    // repeating state.
    struct Fate {
        Kind kind;
        uint32_t period;
        uint32_t from;
    };
    enum { periodMost = 64, signaturesKept = 256, checkpointEvery = 64, checkpointsKept = 4 };
    // Generations a copy is stepped again by each call while the first
    // generation of a repeat is being found.
    enum { settleStepsPerCall = 1 };
    // How many counters say which signatures the last periodMost generations
    // had (by the signature's remainder), so that most generations look back
    // over none of them.
    enum { recentSlots = 1024 };

    // Watching nothing yet: start does that.
    FateWatch();
    ~FateWatch();

    // Starts watching afresh from `world` as it stands, its first known
    // generation: no fate found, none to tell. Takes the watch's memory when
    // the world's size is new to it (see above).
    void start(const World& world);
    // The generation `world` has just made (its count one more than the last
    // one seen, the same size and rule as at start); while a repeat's first
    // generation is being found, its share of that work instead (settleSome).
    void generationMade(const World& world);
    // A share of finding a repeat's first generation, when one is being found:
    // at most settleStepsPerCall generations of a copy and a comparison of
    // two copies; nothing otherwise. The fate is found at the end of it.
    void settleSome();
    // Whether a repeat has been seen and its first generation is being found.
    bool isSettling() const { return state == SETTLING; }
    // The fate found since start, the first time it is asked for: true and
    // `fate` filled; false (fate untouched) before one is found and after it
    // was told.
    bool takeFate(Fate& fate);

    // For tests: every signature the same value, so that every generation
    // looks like a repeat of every other until the cells are compared.
    void forceCollisions(bool force) { collide = force; }

private:
    enum State { RESTING, WATCHING, SETTLING, FOUND };
    uint32_t signature(const World& world) const;
    uint32_t& signatureOf(uint32_t generation) { return signatures[generation % signaturesKept]; }
    // Keeps a copy of `world` in `*copy`, allocated when null; false, the watch
    // resting, when memory runs out.
    bool keep(World*& copy, const World& world);
    // A generation's signature against the candidate's, or the last
    // periodMost generations' for a new candidate.
    void lookBack(const World& world, uint32_t now, uint32_t sign);
    // The candidate recurred after `period`: starts finding the first
    // generation of the repeating state (settleSome goes on with it).
    void settle(uint32_t period, uint32_t now);

    State state;
    bool collide;
    uint32_t origin; // the generation watched from
    uint32_t signatures[signaturesKept];
    // How many of the generations looked back over have a signature of each
    // remainder (at most periodMost each).
    unsigned char recent[recentSlots];
    World* checkpoints[checkpointsKept]; // owned, or null; one every checkpointEvery
    World* candidate;                    // owned, or null: a world that may recur
    bool candidatePending;
    uint32_t candidateSignature;
    World* replay[2]; // owned, or null: stepped again to find where the repeat began
    // While settling: the repeat's period, the generation the copies are
    // compared from (none before it can begin the repeat), and whether the
    // later copy, a period ahead, has been taken.
    uint32_t settlePeriod;
    uint32_t settleFirst;
    bool lateTaken;
    Fate found;

    FateWatch(const FateWatch&);
    FateWatch& operator=(const FateWatch&);
};

#endif
