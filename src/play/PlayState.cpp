/*
 * Runs a world in time and lets it be edited, keeping the undo history, the population graph and
 * the fate watch in step with it. Clock time becomes generations in tick, and generate passes them
 * on to the watch and the graph. Undo steps in the history are paired with copies of the graph, so
 * that undo brings both back. A change only marks the fate stale; the watch starts afresh at the
 * next generation.
 */
#include "play/PlayState.h"

#include "patterns/PatternWorld.h"
#include "world/WorldFormat.h"

#include <istream>
#include <stdlib.h>

PlayState::PlayState(const Point& gridSize, uint32_t maxSteps, size_t maxBytes)
    : world(gridSize), history(maxSteps, maxBytes), paused(false), period(100),
      nextGenerationTime(0), stepSize(1), generationsMade(0), fateWatch(), fateStale(false),
      graph(), graphNewest(0), graphSteps(0), graphAtRewindPoint(), graphRewindDue(true) {
    // Started here, which is why fateStale can begin false.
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
    // With period 100, a deadline of 1000 and now 1250, late is 250. If that is below catchUpMs, 3
    // steps are due and the deadline becomes 1300; otherwise one step is due and the deadline
    // becomes 1350.
    if (late < period || late < catchUpMs) {
        due = late / period + 1;
        nextGenerationTime += due * period;
    } else {
        nextGenerationTime = now + period;
    }
    // Tested after the deadline has moved on, so that time spent paused does not come due as a
    // burst of steps on resuming.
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
    // The copy rewind puts back: the graph before the first generation since the flag was set,
    // left alone by later steps.
    if (graphRewindDue) {
        graphAtRewindPoint.copyFrom(graph);
        graphRewindDue = false;
    }
    // Restarting only when a generation is wanted makes a stroke of many setCell calls cost one
    // start, not one each.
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

// The deadline moves a full period on, so the next tick does not add a step right behind this one.
void PlayState::stepNow(uint32_t now) {
    nextGenerationTime = now + period;
    generate(stepSize);
}

void PlayState::setStepSize(uint32_t generations) {
    const uint32_t most = stepSizeMost;
    stepSize = generations < 1 ? 1 : generations > most ? most : generations;
}

// Makes at least one generation, even with ms or most 0, since the limits are tested after each.
// The unsigned difference stays right when the clock wraps round.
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

// Must come before the cells change. setCell keeps no history itself, so the calls that follow
// share this one undo step.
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

bool PlayState::newWorld(const Point& size, const Rule& rule, Topology topology) {
    if (size.x < 2 || size.y < 2 || !World::isAddressable(size)) {
        return false;
    }
    history.prepare(world);
    // The size goes first because only it can fail: the step is then cancelled with rule and
    // topology untouched.
    if (!world.setSize(size)) {
        history.cancel();
        return false;
    }
    world.setRule(rule);
    world.setTopology(topology);
    keepGraph();
    history.commit();
    history.dropRewindPoint();
    newWorld();
    return true;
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

uint32_t PlayState::placePattern(const Pattern& pattern, int32_t left, int32_t top,
                                 PlaceMode mode) {
    beginEdit();
    const uint32_t leftOut = ::placePattern(world, pattern, left, top, mode);
    // beginEdit gave the graph the population before placing; this gives it the one after.
    changed();
    return leftOut;
}

namespace {

// Kills the live cells of rows top..bottom-1 (1-based) whose columns lie
// inside left..right-1 (when `inside`) or outside it.
void killCells(World& world, uint32_t top, uint32_t bottom, uint32_t left, uint32_t right,
               bool inside) {
    const uint32_t width = world.getSize().x;
    for (uint32_t y = top; y < bottom; ++y) {
        BitRowReader row(world.getCells(), y, 1);
        for (uint32_t x = 1; x <= width; ++x, row.next()) {
            // When left equals right no column is inside, so with `inside` false whole rows die;
            // clearOutside passes 1, 1 for that.
            if (row.isAlive() && (x >= left && x < right) == inside) {
                world.setCell(x, y, false);
            }
        }
    }
}

} // namespace

void PlayState::clearInside(const Point& topLeft, const Point& size) {
    beginEdit();
    // From 0-based positions to 1-based cells with exclusive ends: topLeft (2, 3) and size 4 x 5
    // clear columns 3 to 6 and rows 4 to 8.
    killCells(world, topLeft.y + 1, topLeft.y + size.y + 1, topLeft.x + 1, topLeft.x + size.x + 1,
              true);
    changed();
}

void PlayState::clearOutside(const Point& topLeft, const Point& size) {
    beginEdit();
    const uint32_t height = world.getSize().y;
    const uint32_t left = topLeft.x + 1;
    const uint32_t right = topLeft.x + size.x + 1;
    // The rows above and below the area lose every cell; those beside it
    // only the cells left and right of it.
    killCells(world, 1, topLeft.y + 1, 1, 1, false);
    killCells(world, topLeft.y + 1, topLeft.y + size.y + 1, left, right, false);
    killCells(world, topLeft.y + size.y + 1, height + 1, 1, 1, false);
    changed();
}

void PlayState::soupInside(const Point& topLeft, const Point& size, uint32_t divisor) {
    beginEdit();
    killCells(world, topLeft.y + 1, topLeft.y + size.y + 1, topLeft.x + 1, topLeft.x + size.x + 1,
              true);
    // A 20 x 10 area with divisor 4 gets 50 draws; a cell may be drawn twice, so at most 50 live.
    // The divisor must not be 0.
    const uint32_t draws = size.x * size.y / divisor;
    for (uint32_t i = 0; i < draws; ++i) {
        const uint32_t y = static_cast<uint32_t>(rand()) % size.y;
        const uint32_t x = static_cast<uint32_t>(rand()) % size.x;
        world.setCell(topLeft.x + x + 1, topLeft.y + y + 1, true);
    }
    changed();
}

bool PlayState::cut(const Point& topLeft, const Point& size, Pattern& copy) {
    // Copied before anything is cleared, so a failure leaves the world and the history as they
    // were.
    if (!captureArea(world, topLeft, size, copy)) {
        return false;
    }
    clearInside(topLeft, size);
    return true;
}

bool PlayState::turnArea(Turn turn, Point& topLeft, Point& size, uint32_t& leftOut) {
    Pattern cells;
    if (!captureArea(world, topLeft, size, cells)) {
        return false;
    }
    if (turn == MIRROR) {
        cells.mirrorLeftRight();
    } else if (!(turn == TURN_CLOCKWISE ? cells.rotateClockwise() : cells.rotateAnticlockwise())) {
        return false;
    }
    // The centre cell stays: the turned rectangle's centre lands on it.
    const Point turned = cells.getSize();
    // An area 3 wide and 9 high at (1, 10) turns to 9 x 3, with left 1 + 1 - 4 = -2 and top 10 + 4
    // - 1 = 13. The unsigned sum wraps, and the cast makes it negative again.
    const int32_t left = static_cast<int32_t>(topLeft.x + size.x / 2 - turned.x / 2);
    const int32_t top = static_cast<int32_t>(topLeft.y + size.y / 2 - turned.y / 2);
    beginEdit();
    // The stamp clears only the turned rectangle, so the old area's cells beyond it must die here.
    killCells(world, topLeft.y + 1, topLeft.y + size.y + 1, topLeft.x + 1, topLeft.x + size.x + 1,
              true);
    leftOut = ::placePattern(world, cells, left, top, PLACE_STAMP);
    changed();
    // The turned rectangle, cut to the grid; it holds the centre cell, so
    // something of it is always inside.
    const Point grid = world.getSize();
    const int32_t right = left + static_cast<int32_t>(turned.x);
    const int32_t bottom = top + static_cast<int32_t>(turned.y);
    // In that example right is 7, so the area reported starts at column 0 and is 7 wide. topLeft
    // is set first because size is measured from it.
    topLeft =
        Point(left < 0 ? 0 : static_cast<uint32_t>(left), top < 0 ? 0 : static_cast<uint32_t>(top));
    size = Point((static_cast<uint32_t>(right) < grid.x ? static_cast<uint32_t>(right) : grid.x) -
                     topLeft.x,
                 (static_cast<uint32_t>(bottom) < grid.y ? static_cast<uint32_t>(bottom) : grid.y) -
                     topLeft.y);
    return true;
}

bool PlayState::undo() {
    if (!history.undo(world)) {
        return false;
    }
    fateStale = true;
    graphRewindDue = true;
    if (graphSteps > 0) {
        graph.copyFrom(graphUndo[graphNewest]);
        // Adding stepLimit - 1 steps back one slot without going below zero: slot 0 leads to the
        // last.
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
    // Cleared after keepGraph, which sets it: the world is at the rewind point, so the copy held
    // still fits.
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

// Call it before changed or newWorld alters the graph, as the copy is what undo restores. Once the
// ring is full, the oldest copy is overwritten and the count stays at stepLimit.
void PlayState::keepGraph() {
    graphNewest = (graphNewest + 1) % History::stepLimit;
    graphUndo[graphNewest].copyFrom(graph);
    if (graphSteps < History::stepLimit) {
        ++graphSteps;
    }
    graphRewindDue = true;
}
