// What the player can go back to in a world: the undo steps and the rewind
// point. Both are copies of the world (World::copyOf), so they follow its
// size, and it needs no SDL.
//
// An undo step is the world as it stood before one change the player made:
// whoever changes the world prepares a step, makes the change and commits it
// (or cancels it, when the change did not happen after all). Undo puts the
// newest step's world back and forgets the step. At most maxSteps steps and
// maxBytes bytes of their cells (World::bytes) are kept; a new step beyond
// either drops the oldest first. A world whose cells alone take more than
// maxBytes keeps no steps at all.
//
// The rewind point is the world as it stood when it last began to run or step
// after a change: the first generation after a committed change, an undo or
// a dropped point takes it, and generations after that leave it. Rewind puts
// it back, as a change of its own that undo takes back.
//
// When memory runs out for a copy, the oldest steps are freed one at a time
// until it can be had. When it cannot be had at all, the history is left
// without steps and the change goes ahead without one: an undo never skips a
// change. A rewind point that cannot be taken leaves none until the next
// change.
//
// Memory, besides the steps: one spare copy, kept so that a full history of
// worlds of one size takes nothing new at each step, and the rewind point.
// Each copy is a World object (a few dozen bytes) and its cells.
//
// Ownership: every copy is created and deleted here.
#ifndef LIFE_HISTORY_H
#define LIFE_HISTORY_H

#include <stddef.h>
#include <stdint.h>

class World;

class History {
public:
    // The most steps a history can keep, which the game keeps, and the bytes
    // of their cells the game allows: 4 MiB, which holds all 64 steps of
    // worlds up to about 500 000 cells (the game's own has 75 000).
    enum { stepLimit = 64, gameBytes = 4 * 1024 * 1024 };

    // An empty history that keeps at most `maxSteps` steps (1..stepLimit;
    // more counts as stepLimit) and `maxBytes` bytes of their cells.
    History(uint32_t maxSteps, size_t maxBytes);
    // Frees every copy.
    ~History();

    // Copies `world` aside before a change the player is about to make. False
    // when the copy cannot be kept (too large, or no memory even with every
    // step freed): the history then has no steps, and commit only marks the
    // change. A second prepare before commit or cancel replaces the first.
    bool prepare(const World& world);
    // The change was made: the prepared copy, if any, becomes the newest step
    // (dropping the oldest beyond the bounds), and the next generation takes
    // a new rewind point.
    void commit();
    // The change was not made: the prepared copy is given up, and the steps
    // and the rewind point are as they were.
    void cancel();
    // Gives `world` the newest step's world (size, cells, population, box and
    // generation count) and forgets that step; the next generation takes a
    // new rewind point. False, `world` untouched, when there is no step.
    // Allocates nothing.
    bool undo(World& world);

    // Called before each generation of `world`: takes the rewind point if one
    // is due. False when one was due and its copy could not be had: there is
    // then no rewind point until the next change.
    bool beforeGeneration(const World& world);
    // Forgets the rewind point (a new world: a load, Clear or a random fill
    // starts counting afresh); the next generation takes a new one.
    void dropRewindPoint();
    // Puts the rewind point back into `world`, as a change the player makes
    // (with an undo step before it). False, nothing changed, when there is no
    // rewind point, when `world` was put back to it already with no change or
    // generation since (a second rewind would only add an undo step that
    // changes nothing), or, for a world of another size, no memory to hold it.
    bool rewind(World& world);
    bool hasRewindPoint() const { return rewindValid; }

    // Frees every step, the spare and the rewind point.
    void clear();
    // Whether a change was committed without its undo step (its copy could
    // not be kept) since the last call; the question clears it.
    bool takeStepLost();

    uint32_t steps() const { return count; }
    // Bytes of cells the steps hold; the spare and the rewind point apart.
    size_t stepBytes() const { return keptBytes; }
    // Bytes of cells of every copy held: steps, prepared copy, spare and
    // rewind point.
    size_t bytes() const;

private:
    // The step `age` places from the oldest (0 for the oldest).
    World*& step(uint32_t age) { return ring[(first + age) % stepLimit]; }
    // Takes the oldest step out of the ring.
    World* takeOldest();
    // Keeps `copy` as the spare when there is none; else deletes it.
    void release(World* copy);

    World* ring[stepLimit]; // owned: the steps, count of them from `first`
    uint32_t first;
    uint32_t count;
    uint32_t maxSteps;
    size_t maxBytes;
    size_t keptBytes;   // cells of the steps in the ring
    World* prepared;    // owned; may be null
    World* spare;       // owned; may be null
    World* rewindPoint; // owned; may be null; meaningful while rewindValid
    bool rewindValid;   // rewindPoint holds the rewind point
    bool rewindDue;     // the next generation takes a new rewind point
    bool atRewindPoint; // the world was rewound, with no change or generation since
    bool prepareFailed; // the last prepare kept no copy
    bool stepLost;      // a change was committed without its step

    History(const History&);
    History& operator=(const History&);
};

#endif
