// The game being played, without a display: the world, its undo history and
// the generation timer, and every change a player can make to the world or
// take back. Each change is one operation here that keeps its undo step
// first (History.h), so a new change the player can undo is added here and
// nowhere else.
//
// Time: the timer never reads a clock. Its operations take the game's time in
// milliseconds from their caller, compared as unsigned 32-bit values; only
// fastForward, which must see time pass while it works, is handed the clock.
//
// Cells are the World's, 1-based (World.h); a pattern is placed by grid
// position from 0 (PatternWorld.h).
#ifndef LIFE_PLAY_STATE_H
#define LIFE_PLAY_STATE_H

#include "patterns/Pattern.h"
#include "patterns/PatternWorld.h"
#include "play/FateWatch.h"
#include "play/PopulationGraph.h"
#include "world/History.h"
#include "world/Point.h"
#include "world/World.h"

#include <iosfwd>
#include <stddef.h>
#include <stdint.h>

class PlayState {
public:
    // The game's clock: milliseconds, moving on by itself.
    typedef uint32_t (*Clock)();

    // A world of `gridSize` cells, all dead, running (not paused), a
    // generation every 100 ms, the timer due at once, no undo steps and no
    // rewind point, its fate watched (with the watch's memory, FateWatch.h). The history keeps at
    // most `maxSteps` steps and `maxBytes` bytes of them (History.h); the game keeps its bounds.
    explicit PlayState(const Point& gridSize, uint32_t maxSteps = History::stepLimit,
                       size_t maxBytes = History::gameBytes);

    // The timer's turn in a frame at time `now`: when the timer is due (now
    // at or past its deadline) it is re-armed, and unless paused it makes a
    // step (setStepSize) for each deadline it passed; true when it made any. The
    // timer keeps to its period on average, also when that is shorter than a
    // frame: while its deadline is less than a period or catchUpMs behind
    // now, every deadline up to now gets its generation and the timer is
    // re-armed at the first deadline after now; further behind (after a pause
    // or a long frame) one generation comes and the timer is re-armed one
    // period from now, so nothing older is caught up. Periods of catchUpMs
    // and more thus make at most one generation a turn.
    bool tick(uint32_t now);
    // How far behind the timer's deadline may be and still be caught up: the
    // game's frame, so that a period shorter than a frame keeps its rate.
    enum { catchUpMs = 60 };
    void setPaused(bool pause) { paused = pause; }
    bool isPaused() const { return paused; }
    // One step at time `now`, paused or not; the next automatic one is a
    // full period away.
    void stepNow(uint32_t now);
    // Generations a step makes, the timer's and stepNow's, 1..stepSizeMost: a
    // step takes the rewind point (when due) once, before its first
    // generation, so that rewind goes back to before it as after one
    // generation. Larger sizes count as stepSizeMost. Starts at 1.
    enum { stepSizeMost = 1000 };
    void setStepSize(uint32_t generations);
    uint32_t getStepSize() const { return stepSize; }
    // Generations one after another, paused or not, whatever the step size,
    // until `ms` milliseconds of `clock` have passed since the call or `most`
    // (at least 1) were made; returns how many were made. The clock is read once before the first
    // and once after each; the timer is left alone.
    uint32_t fastForward(uint32_t ms, uint32_t most, Clock clock);
    // Milliseconds between automatic generations (at least 1). A new period
    // counts from the next time the timer is re-armed; a pending deadline
    // stays.
    void setPeriod(uint32_t ms) { period = ms; }
    uint32_t getPeriod() const { return period; }
    uint32_t getNextGenerationTime() const { return nextGenerationTime; }

    // Switches cell `cell`, as an undo step; a cell beyond the grid is left
    // alone (the step is kept all the same).
    void toggleCell(const Point& cell);
    // Starts an edit of several cells (setCell) that undo takes back as one
    // step: keeps the world as it stands as an undo step.
    void beginEdit();
    // Makes cell `cell` alive or dead; a cell beyond the grid is left alone.
    // No undo step of its own: see beginEdit.
    void setCell(const Point& cell, bool alive);
    // Kills every cell and starts the count from 0, as an undo step; the
    // rewind point goes. Pause and timer stay.
    void clear();
    // Replaces the grid with a random soup (World::fillRandom with
    // `divisor`), as an undo step; the rewind point goes. Pause and timer
    // stay.
    void fillRandom(uint32_t divisor);
    // Replaces the world with an empty one of `size` cells (each side at
    // least 2), `rule` and `topology`, generation 0, as one undo step; the
    // rewind point goes. False when the size cannot be addressed or its
    // memory cannot be had: the world and its history are then as they
    // were. Pause and timer stay.
    bool newWorld(const Point& size, const Rule& rule, Topology topology);
    // Reads the world (see its reader in WorldFormat.h), as an undo step; the
    // rewind point goes. False when `in` went bad: the world and its history
    // are then as they were.
    bool read(std::istream& in);
    // Makes the pattern's live cells alive with its top-left cell on grid
    // position (left, top), which may lie before the grid (see placePattern
    // in PatternWorld.h), as one undo step; as a stamp, its dead cells also
    // clear what lies beneath. Returns how many cells fell beyond the grid's
    // edge and were left out.
    uint32_t placePattern(const Pattern& pattern, int32_t left, int32_t top,
                          PlaceMode mode = PLACE_OVER);

    // --- Changes to an area of the grid (a selection) ---
    // An area is `size` cells (each side at least 1) from grid position
    // `topLeft` (counted from 0, as PatternWorld.h counts), inside the grid.
    // Each change below is one undo step; the generation count stays.

    // Every cell inside the area dead.
    void clearInside(const Point& topLeft, const Point& size);
    // Every cell outside the area dead.
    void clearOutside(const Point& topLeft, const Point& size);
    // The area's cells replaced with a random soup as dense as the whole
    // world's with the same `divisor` (World::fillRandom): (width x height) /
    // divisor draws of a cell inside it, a cell drawn twice living once.
    void soupInside(const Point& topLeft, const Point& size, uint32_t divisor);
    // The area's cells taken as `copy` (captureArea), then made dead. False,
    // with the world and its history as they were and `copy` empty, when
    // memory for the copy ran out.
    bool cut(const Point& topLeft, const Point& size, Pattern& copy);
    // How an area turns: a quarter turn either way, or left and right
    // exchanged.
    enum Turn { TURN_CLOCKWISE, TURN_ANTICLOCKWISE, MIRROR };
    // Turns the area's cells in place, as a floating pattern turns: the
    // cell at its centre (width / 2, height / 2 from its corner) stays where
    // it is. The turned cells replace the area and the rectangle they now
    // fill, as a stamp does; cells turned beyond the grid's edge are left
    // out, and `leftOut` says how many. The area becomes the turned
    // rectangle, cut to the grid. False, with nothing changed, when memory
    // for the turn ran out.
    bool turnArea(Turn turn, Point& topLeft, Point& size, uint32_t& leftOut);

    // Takes back the newest undo step: the world (its size, cells and count)
    // as it stood before that change. Pauses. False, nothing changed, when
    // there is no step.
    bool undo();
    // Back to the rewind point (see History.h), as an undo step. Pauses.
    // False, nothing changed, when there is no rewind point.
    bool rewind();
    // Forgets every undo step and the rewind point.
    void forgetHistory() {
        history.clear();
        graphSteps = 0;
        graphRewindDue = true;
    }
    // Whether a change went ahead without its undo step since the last call
    // (memory ran out, or the world is too large to keep copies of); the
    // question clears it.
    bool takeUndoStepLost() { return history.takeStepLost(); }

    const World& getWorld() const { return world; }
    const History& getHistory() const { return history; }
    // The world's fate (FateWatch.h), once: true and `fate` filled the first
    // time it is asked for after the generations that showed it; false before
    // and after. Every change to the world (an edit, a placed pattern, a
    // clear, a soup, a read, an undo, a rewind) starts the watch afresh from
    // the world as it then stands, so a fate is told again only after one.
    bool takeFate(FateWatch::Fate& fate) { return !fateStale && fateWatch.takeFate(fate); }
    // A share of the fate watch's work that is spread over frames (see
    // FateWatch::settleSome), for a frame that makes no generation: tick
    // calls it then, and a frame that does not call tick calls it itself.
    // Nothing once the world has changed since the last generation.
    void settleFate() {
        if (!fateStale) {
            fateWatch.settleSome();
        }
    }
    // Whether the fate watch is finding where a repeat it saw began
    // (FateWatch::isSettling), the work settleFate spreads over frames.
    bool isFateSettling() const { return fateWatch.isSettling(); }
    // For tests: see FateWatch::forceCollisions.
    void forceFateCollisions(bool force) { fateWatch.forceCollisions(force); }
    // The population of the last generations up to the world as it stands
    // (PopulationGraph.h): every generation made counts, whatever the step
    // size; an edit drops the generations after the world's and gives it its
    // population; a load, a clear or a soup starts it afresh; an undo puts
    // back the graph as it was before the change taken back, and a rewind the
    // graph as it was at the rewind point.
    const PopulationGraph& getGraph() const { return graph; }
    // Generations made since the play state was built, by every way there
    // is (the timer, a step, fast-forward); counts on when the world is
    // cleared, replaced or taken back, and wraps around after 2^32 - 1.
    uint32_t getGenerationsMade() const { return generationsMade; }

private:
    // `count` generations, with the rewind point taken first when it is due;
    // the fate watch sees each.
    void generate(uint32_t count);
    // The world changed other than by a generation: the fate watch starts
    // afresh before the next generation, from the world as it stands then,
    // and the graph takes the world's population at its generation.
    void changed();
    // Before a change's undo step is committed: keeps the graph as it stands
    // for its undo, and the next generation keeps the graph for the rewind
    // point, as the history does the world.
    void keepGraph();
    // As changed, for a world that replaced the one before (a load, a clear,
    // a soup): the graph starts afresh from it.
    void newWorld();

    World world;
    History history;
    bool paused;
    uint32_t period;
    uint32_t nextGenerationTime;
    uint32_t stepSize;
    uint32_t generationsMade;
    FateWatch fateWatch;
    bool fateStale; // the watch starts afresh before the next generation
    PopulationGraph graph;
    // The graph before each change that has an undo step, the newest
    // graphSteps of them ending at graphNewest. The history's steps are
    // always its newest changes', so its newest step is this ring's newest.
    PopulationGraph graphUndo[History::stepLimit];
    uint32_t graphNewest;
    uint32_t graphSteps;
    PopulationGraph graphAtRewindPoint; // meaningful once a generation took it
    bool graphRewindDue;                // the next generation keeps graphAtRewindPoint

    PlayState(const PlayState&);
    PlayState& operator=(const PlayState&);
};

#endif
