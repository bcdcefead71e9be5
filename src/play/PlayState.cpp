#include "play/PlayState.h"

#include "patterns/PatternWorld.h"
#include "world/WorldFormat.h"

#include <istream>

PlayState::PlayState(const Point& gridSize, uint32_t maxSteps, size_t maxBytes)
    : world(gridSize), history(maxSteps, maxBytes), paused(false), period(100),
      nextGenerationTime(0), stepSize(1), generationsMade(0), fateWatch(), fateStale(false),
      graph(), graphNewest(0), graphSteps(0), graphAtRewindPoint(), graphRewindDue(true) {
    fateWatch.start(world);
}

bool PlayState::tick(uint32_t now) {
    if (now < nextGenerationTime) {
        settleFate();
        return false;
    }
    // Re-armed from the deadline, so that the average rate is the period's;
    // but a pause or a long frame is not caught up.
    const uint32_t late = now - nextGenerationTime;
    uint32_t due = 1;
    if (late < period || late < catchUpMs) {
        due = late / period + 1;
        nextGenerationTime += due * period;
    } else {
        nextGenerationTime = now + period;
    }
    if (paused) {
        settleFate();
        return false;
    }
    for (uint32_t i = 0; i < due; ++i) {
        generate(stepSize);
    }
    return true;
}

void PlayState::generate(uint32_t count) {
    history.beforeGeneration(world);
    if (graphRewindDue) {
        graphAtRewindPoint.copyFrom(graph);
        graphRewindDue = false;
    }
    if (fateStale) {
        fateWatch.start(world);
        fateStale = false;
    }
    // Generations the graph would drop again within this step go uncounted:
    // counting the population costs a sixth of a generation on the handheld.
    const uint32_t kept = PopulationGraph::kept;
    const uint32_t uncounted = count > kept ? count - kept : 0;
    for (uint32_t i = 0; i < count; ++i) {
        world.step();
        fateWatch.generationMade(world);
        if (i >= uncounted) {
            graph.generationMade(world.getGeneration(), world.getPopulation());
        }
    }
    generationsMade += count;
}

void PlayState::stepNow(uint32_t now) {
    nextGenerationTime = now + period;
    generate(stepSize);
}

void PlayState::setStepSize(uint32_t generations) {
    const uint32_t most = stepSizeMost;
    stepSize = generations < 1 ? 1 : generations > most ? most : generations;
}

uint32_t PlayState::fastForward(uint32_t ms, uint32_t most, Clock clock) {
    const uint32_t start = clock();
    uint32_t made = 0;
    do {
        generate(1);
        ++made;
    } while (made < most && clock() - start < ms);
    return made;
}

void PlayState::toggleCell(const Point& cell) {
    history.prepare(world);
    world.toggleCell(cell.x, cell.y);
    keepGraph();
    history.commit();
    changed();
}

void PlayState::beginEdit() {
    history.prepare(world);
    keepGraph();
    history.commit();
    changed();
}

void PlayState::setCell(const Point& cell, bool alive) {
    world.setCell(cell.x, cell.y, alive);
    changed();
}

void PlayState::clear() {
    history.prepare(world);
    world.clear();
    keepGraph();
    history.commit();
    newWorld();
    history.dropRewindPoint();
}

void PlayState::fillRandom(uint32_t divisor) {
    history.prepare(world);
    world.fillRandom(divisor);
    keepGraph();
    history.commit();
    newWorld();
    history.dropRewindPoint();
}

bool PlayState::read(std::istream& in) {
    history.prepare(world);
    in >> world;
    if (in.bad()) {
        history.cancel();
        return false;
    }
    keepGraph();
    history.commit();
    history.dropRewindPoint();
    newWorld();
    return true;
}

uint32_t PlayState::placePattern(const Pattern& pattern, int32_t left, int32_t top) {
    beginEdit();
    const uint32_t leftOut = ::placePattern(world, pattern, left, top);
    changed();
    return leftOut;
}

bool PlayState::undo() {
    if (!history.undo(world)) {
        return false;
    }
    fateStale = true;
    graphRewindDue = true;
    if (graphSteps > 0) {
        graph.copyFrom(graphUndo[graphNewest]);
        graphNewest = (graphNewest + History::stepLimit - 1) % History::stepLimit;
        --graphSteps;
    } else {
        graph.changed(world.getGeneration(), world.getPopulation());
    }
    paused = true;
    return true;
}

bool PlayState::rewind() {
    if (!history.rewind(world)) {
        return false;
    }
    // A change with an undo step of its own, after which the world stands at
    // the rewind point again.
    keepGraph();
    graphRewindDue = false;
    fateStale = true;
    graph.copyFrom(graphAtRewindPoint);
    paused = true;
    return true;
}

void PlayState::changed() {
    fateStale = true;
    graph.changed(world.getGeneration(), world.getPopulation());
}

void PlayState::newWorld() {
    fateStale = true;
    graph.restart(world.getGeneration(), world.getPopulation());
}

void PlayState::keepGraph() {
    graphNewest = (graphNewest + 1) % History::stepLimit;
    graphUndo[graphNewest].copyFrom(graph);
    if (graphSteps < History::stepLimit) {
        ++graphSteps;
    }
    graphRewindDue = true;
}
