/*
 * Holds consecutive generations' populations in a ring, described by its start slot, newest
 * generation and length; a count's generation follows from its age alone. Updates that would leave
 * a gap restart the run. The length therefore never falls below 1, which the readers rely on.
 */
#include "play/PopulationGraph.h"

PopulationGraph::PopulationGraph() : first(0), last(0), length(1) {
    for (uint32_t i = 0; i < kept; ++i) {
        counts[i] = 0;
    }
}

void PopulationGraph::restart(uint32_t generation, uint32_t population) {
    first = 0;
    last = generation;
    length = 1;
    counts[0] = population;
}

void PopulationGraph::copyFrom(const PopulationGraph& other) {
    for (uint32_t i = 0; i < kept; ++i) {
        counts[i] = other.counts[i];
    }
    first = other.first;
    last = other.last;
    length = other.length;
}

void PopulationGraph::generationMade(uint32_t generation, uint32_t population) {
    if (generation - last != 1) {
        restart(generation, population);
        return;
    }
    last = generation;
    if (length < kept) {
        ++length;
    } else {
        // With the ring full, the start moves on one slot, so the write below lands on the oldest
        // count: from first 0 to 1, slot(299) is 0.
        first = slot(1);
    }
    counts[slot(length - 1)] = population;
}

void PopulationGraph::changed(uint32_t generation, uint32_t population) {
    // A generation before the oldest wraps to a huge age and restarts the run. For a run 10..14,
    // generation 12 has age 2 and leaves length 3, 15 is appended, and 9 restarts.
    const uint32_t age = generation - oldest();
    if (age > length) {
        restart(generation, population);
    } else if (age == length) {
        generationMade(generation, population);
    } else {
        last = generation;
        length = age + 1;
        counts[slot(age)] = population;
    }
}

uint32_t PopulationGraph::population(uint32_t age) const {
    return counts[slot(age < length ? age : length - 1)];
}

uint32_t PopulationGraph::lowest() const {
    uint32_t least = counts[first];
    for (uint32_t age = 1; age < length; ++age) {
        const uint32_t count = counts[slot(age)];
        least = count < least ? count : least;
    }
    return least;
}

uint32_t PopulationGraph::highest() const {
    uint32_t most = counts[first];
    for (uint32_t age = 1; age < length; ++age) {
        const uint32_t count = counts[slot(age)];
        most = count > most ? count : most;
    }
    return most;
}
