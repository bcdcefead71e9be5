// The population of the last generations, for the graph page: one count for
// each generation of an unbroken run that ends at the world's generation as
// it stands, at most `kept` of them, the oldest dropped first. The play state
// feeds it every generation it makes and every change it makes otherwise, so
// the run always ends at the world on the screen: a change at a generation
// (an edit) drops the counts of the generations after it, keeps those before
// it and gives that generation its new count; a new world (a load, a clear,
// a soup) starts a run of its own; an undo or a rewind puts back a copy of
// the run as it was then. Plain data: no SDL,
// integers only, allocates nothing.
//
// Generations are the world's counts (World::getGeneration), compared as
// unsigned differences, so a run may cross the count's wrap-around.
#ifndef LIFE_POPULATION_GRAPH_H
#define LIFE_POPULATION_GRAPH_H

#include <stdint.h>

class PopulationGraph {
public:
    // The generations kept: the graph page draws this many.
    enum { kept = 300 };

    // A run of one generation, 0, of population 0.
    PopulationGraph();

    // The run is only `generation`, of `population` live cells.
    void restart(uint32_t generation, uint32_t population);
    // The world made `generation` and has `population` live cells: counted
    // after the newest (the oldest dropped beyond `kept`) when it follows it;
    // otherwise the run starts again from it (restart).
    void generationMade(uint32_t generation, uint32_t population);
    // The world, now at `generation` with `population` live cells, changed
    // otherwise than by a generation: the generations after it are dropped and
    // it takes the new count, when it lies in the run or just after it;
    // otherwise the run starts again from it (restart).
    void changed(uint32_t generation, uint32_t population);

    // Makes this run the same as `other`'s (the play state keeps copies for
    // undo and rewind).
    void copyFrom(const PopulationGraph& other);

    // Generations in the run: 1..kept.
    uint32_t count() const { return length; }
    uint32_t newest() const { return last; }
    uint32_t oldest() const { return last - (length - 1); }
    // The population of the run's `age`-th generation, from 0 for the oldest
    // to count() - 1 for the newest; an age beyond the run gives the newest.
    uint32_t population(uint32_t age) const;
    // The smallest and largest population in the run.
    uint32_t lowest() const;
    uint32_t highest() const;

private:
    // The slot of the run's `age`-th generation.
    uint32_t slot(uint32_t age) const { return (first + age) % kept; }

    uint32_t counts[kept]; // the run, from slot `first` on, round the end
    uint32_t first;        // the slot of the oldest generation
    uint32_t last;         // the newest generation
    uint32_t length;       // generations in the run

    PopulationGraph(const PopulationGraph&);
    PopulationGraph& operator=(const PopulationGraph&);
};

#endif
