/*
 * Copies of the world pass between a ring of undo steps and three single slots: prepared, spare
 * and rewindPoint. commit moves the prepared copy into the ring, and undo swaps the newest step
 * back into the world. A copy that commit, cancel or undo gives up becomes the spare if there is
 * none, so the next prepare can reuse its memory. Changes raise rewindDue, which makes
 * beforeGeneration copy the world anew.
 */
#include "world/History.h"

#include "world/World.h"

History::History(uint32_t mostSteps, size_t mostBytes)
    : first(0), count(0),
      maxSteps(mostSteps < stepLimit ? mostSteps : static_cast<uint32_t>(stepLimit)),
      maxBytes(mostBytes), keptBytes(0), prepared(0), spare(0), rewindPoint(0), rewindValid(false),
      rewindDue(true), atRewindPoint(false), prepareFailed(false), stepLost(false) {
    for (uint32_t i = 0; i < stepLimit; ++i) {
        ring[i] = 0;
    }
}

History::~History() {
    clear();
}

void History::clear() {
    while (count > 0) {
        delete takeOldest();
    }
    first = 0;
    delete prepared;
    delete spare;
    delete rewindPoint;
    prepared = spare = rewindPoint = 0;
    rewindValid = false;
    rewindDue = true;
    atRewindPoint = false;
}

// Needs count above zero. The slot is emptied before first moves on, since step(0) is relative to
// first; from slot 63 first wraps to 0. The caller then owns the copy.
World* History::takeOldest() {
    World* oldest = step(0);
    step(0) = 0;
    first = (first + 1) % stepLimit;
    --count;
    keptBytes -= oldest->bytes();
    return oldest;
}

void History::release(World* copy) {
    if (spare == 0) {
        spare = copy;
    } else {
        delete copy;
    }
}

bool History::prepare(const World& world) {
    cancel();
    prepareFailed = true;
    if (maxSteps == 0 || world.bytes() > maxBytes) {
        while (count > 0) {
            delete takeOldest();
        }
        return false;
    }
    // The spare holds a world of the same size more often than not, and is
    // then copied into without allocating.
    World* copy = spare;
    // From here the local pointer alone owns the copy, so deleting it after a failed copyFrom
    // leaves no dangling spare.
    spare = 0;
    if (copy != 0 && copy->copyFrom(world)) {
        prepared = copy;
    }
    if (prepared == 0) {
        delete copy;
        prepared = World::copyOf(world);
    }
    while (prepared == 0 && count > 0) {
        delete takeOldest(); // the oldest step gives its memory to the new one
        prepared = World::copyOf(world);
    }
    prepareFailed = prepared == 0;
    return !prepareFailed;
}

void History::commit() {
    rewindDue = true;
    atRewindPoint = false;
    if (prepared == 0) {
        stepLost = stepLost || prepareFailed;
        prepareFailed = false;
        return;
    }
    const size_t size = prepared->bytes();
    // Ends with an empty ring at the latest, because prepare turned away a world larger than
    // maxBytes. With maxSteps 64 and 64 steps held, at least one goes first.
    while (count > 0 && (count >= maxSteps || keptBytes + size > maxBytes)) {
        release(takeOldest());
    }
    step(count) = prepared;
    ++count;
    keptBytes += size;
    prepared = 0;
}

void History::cancel() {
    prepareFailed = false;
    if (prepared != 0) {
        release(prepared);
        prepared = 0;
    }
}

bool History::takeStepLost() {
    const bool lost = stepLost;
    stepLost = false;
    return lost;
}

bool History::undo(World& world) {
    if (count == 0) {
        return false;
    }
    World*& newest = step(count - 1);
    World* copy = newest;
    newest = 0;
    --count;
    // Subtracted before the swap: afterwards the copy holds the world's former cells, which may
    // differ in size.
    keptBytes -= copy->bytes();
    world.swap(*copy);
    release(copy);
    rewindDue = true;
    atRewindPoint = false;
    return true;
}

bool History::beforeGeneration(const World& world) {
    atRewindPoint = false;
    if (!rewindDue) {
        return true;
    }
    rewindDue = false;
    rewindValid = rewindPoint != 0 && rewindPoint->copyFrom(world);
    if (!rewindValid) {
        delete rewindPoint;
        rewindPoint = World::copyOf(world);
        rewindValid = rewindPoint != 0;
    }
    return rewindValid;
}

void History::dropRewindPoint() {
    // The copy stays allocated for the next point, most often of this size.
    rewindValid = false;
    rewindDue = true;
    atRewindPoint = false;
}

bool History::rewind(World& world) {
    if (!rewindValid || atRewindPoint) {
        return false;
    }
    // The current world must be set aside before copyFrom overwrites it. A failed prepare does not
    // stop the rewind; commit then records the lost step.
    prepare(world);
    if (!world.copyFrom(*rewindPoint)) {
        cancel();
        return false;
    }
    // Must come before the two flags are set, since it gives both the opposite values.
    commit();
    rewindDue = false; // the world is the rewind point again
    atRewindPoint = true;
    return true;
}

size_t History::bytes() const {
    size_t total = keptBytes;
    const World* const others[] = {prepared, spare, rewindPoint};
    for (unsigned i = 0; i < sizeof others / sizeof others[0]; ++i) {
        if (others[i] != 0) {
            total += others[i]->bytes();
        }
    }
    return total;
}
