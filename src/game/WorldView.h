// The world view the game talks to: the game being played (PlayState), the
// window onto its grid (Viewport) and the frame drawn of them (ViewDrawing),
// held by value. Its operations change the world through the play state and
// keep the viewport in step with it: a read, an undo or a rewind that gives
// the world another size places the view as after a read (Viewport.h). The
// view reads the game's clock (Clock.h) and hands the time to the play state's
// timer.
//
// Coordinates are the viewport's: visible cells from the view's top-left
// cell, and grid positions counted from 0 (Viewport.h).
#ifndef LIFE_WORLD_VIEW_H
#define LIFE_WORLD_VIEW_H

#include "game/ViewDrawing.h"
#include "patterns/Pattern.h"
#include "play/PlayState.h"
#include "play/Viewport.h"
#include "world/History.h"
#include "world/Point.h"
#include "world/World.h"

#include <iosfwd>
#include <stdint.h>

#include <SDL.h>

class WorldView {
public:
    // Builds the view on `screen` (borrowed; it belongs to SDL) in `rect`, with
    // a world of `gridSize` cells: the play state as it starts (PlayState.h:
    // running, a generation every 100 ms, the timer due at once, the game's
    // history bounds) and the viewport as it starts (Viewport.h: cells of
    // 5 x 5 pixels, 1-pixel grid lines, the top-left visible cell at the
    // grid's centre).
    WorldView(SDL_Surface* screen, const ViewRect& rect, const Point& gridSize);

    // One frame: when `timed`, the timer's turn at the game's time (the
    // generations it is due unless paused; see PlayState::tick), else the
    // fate watch's share of the frame (PlayState::settleFate), then the frame
    // (ViewDrawing::draw).
    void draw(bool timed = true);
    // The cursor's red frame again, over whatever was drawn after the frame
    // (a floating pattern).
    void drawCursorOnTop() { drawing.drawCursorOnTop(viewport); }
    // The selection's frame, and the cursor's again, over whatever was drawn
    // (ViewDrawing::drawSelection); nothing without a selection.
    void drawSelection() { drawing.drawSelection(viewport); }

    void setPaused(bool paused) { play.setPaused(paused); }
    bool isPaused() const { return play.isPaused(); }
    // One step now, paused or not; the next automatic one is a full period
    // away.
    void stepNow();
    // Generations a step makes (PlayState::setStepSize).
    void setStepSize(uint32_t generations) { play.setStepSize(generations); }
    uint32_t getStepSize() const { return play.getStepSize(); }
    // Generations one after another, paused or not, until `ms` milliseconds
    // of the game's clock have passed since the call or `most` (at least 1)
    // were made; returns how many were made. The timer is left alone.
    uint32_t fastForward(uint32_t ms, uint32_t most);
    // Milliseconds between automatic generations (see PlayState::setPeriod).
    void setPeriod(uint32_t ms) { play.setPeriod(ms); }
    uint32_t getPeriod() const { return play.getPeriod(); }
    uint32_t getNextGenerationTime() const { return play.getNextGenerationTime(); }
    // Whether the fate watch is finding where a repeat began
    // (PlayState::isFateSettling).
    bool isFateSettling() const { return play.isFateSettling(); }
    // The world's fate, once (PlayState::takeFate).
    bool takeFate(FateWatch::Fate& fate) { return play.takeFate(fate); }
    // Generations made in all (PlayState::getGenerationsMade).
    uint32_t generationsMade() const { return play.getGenerationsMade(); }
    // The population of the last generations (PlayState::getGraph).
    const PopulationGraph& graph() const { return play.getGraph(); }

    uint32_t population() const { return play.getWorld().getPopulation(); }
    // Generations since the world was last emptied or replaced (World.h).
    uint32_t generation() const { return play.getWorld().getGeneration(); }
    // Width times height of the grid.
    uint32_t cellCount() const;
    // Kills every cell and starts the count from 0, as an undo step; the
    // rewind point goes. Offset, cursor, zoom, pause and timer stay.
    void clear() { play.clear(); }
    // Replaces the grid with a random soup (World::fillRandom with
    // `divisor`), as an undo step; the rewind point goes. Offset, cursor,
    // zoom, pause and timer stay.
    void fillRandom(uint32_t divisor) { play.fillRandom(divisor); }

    // An empty world of `size` cells, `rule` and `topology`, as one undo
    // step (PlayState::newWorld), placed as after a read. False, nothing
    // changed, when its memory cannot be had.
    bool newWorld(const Point& size, const Rule& rule, Topology topology);

    // Takes back the newest undo step (PlayState::undo), placed as after a
    // read when the world's size differs. Pauses. False, nothing changed,
    // when there is no step.
    bool undo();
    // Back to the rewind point (PlayState::rewind), placed as after a read
    // when its size differs. Pauses. False, nothing changed, when there is no
    // rewind point.
    bool rewind();
    // Starts an edit of several cells (setVisibleCell) that undo takes back as
    // one step.
    void beginEdit() { play.beginEdit(); }
    // Forgets every undo step and the rewind point.
    void forgetHistory() { play.forgetHistory(); }
    // Whether a change went ahead without its undo step since the last call;
    // the question clears it.
    bool takeUndoStepLost() { return play.takeUndoStepLost(); }
    const History& getHistory() const { return play.getHistory(); }

    // Moves the cursor, scrolls, zooms (Viewport.h).
    bool moveCursor(const Point& delta) { return viewport.moveCursor(delta); }
    bool scrollView(const Point& delta) { return viewport.scrollView(delta); }
    bool setCellSize(const Point& size) { return viewport.setCellSize(size); }
    // Changes the scale keeping the cell under a pixel or the cursor in
    // place, shows a part of the grid whole, or pans (Viewport.h).
    void zoomAt(const Point& size, uint32_t shift, const Pixel& anchor) {
        viewport.zoomAt(size, shift, anchor);
    }
    void zoomAtCursor(const Point& size, uint32_t shift) { viewport.zoomAtCursor(size, shift); }
    void showCells(const Point& size, uint32_t shift, const Point& first, const Point& count) {
        viewport.showCells(size, shift, first, count);
    }
    void pan(int32_t deltaX, int32_t deltaY) { viewport.pan(deltaX, deltaY); }
    // Switches the cell the cursor acts on (Viewport::cursorTarget: zoomed
    // out, the one under its frame's centre), as an undo step.
    void toggleCellAtCursor();
    // Makes visible cell `cell` (column and row from the view's top-left
    // cell) alive or dead; a cell beyond the grid is left alone. No undo step
    // of its own: see beginEdit.
    void setVisibleCell(const Point& cell, bool alive);
    // Puts the cursor on visible cell `cell`, or on the cell of the cursor
    // area nearest to it; the view does not move.
    void placeCursor(const Point& cell) { viewport.placeCursor(cell); }
    // Makes the pattern's live cells alive with its top-left cell on grid
    // position (left, top), over the world or as a stamp, as one undo step
    // (PlayState::placePattern). Returns how many cells fell beyond the
    // grid's edge and were left out.
    uint32_t placePattern(const Pattern& pattern, int32_t left, int32_t top,
                          PlaceMode mode = PLACE_OVER) {
        return play.placePattern(pattern, left, top, mode);
    }

    // The selection (Viewport.h) and the changes to its cells (PlayState.h);
    // each change needs a selection and does nothing without one.
    void startSelection() { viewport.startSelection(); }
    bool stretchSelection(const Point& delta) { return viewport.stretchSelection(delta); }
    void selectCells(const Point& anchor, const Point& corner) {
        viewport.selectCells(anchor, corner);
    }
    void showGridCell(const Point& position) { viewport.showGridCell(position); }
    void dropSelection() { viewport.dropSelection(); }
    bool hasSelection() const { return viewport.hasSelection(); }
    bool selectedArea(Point& topLeft, Point& size) const {
        return viewport.selectedArea(topLeft, size);
    }
    void clearInside();
    void clearOutside();
    void soupInside(uint32_t divisor);
    // False, nothing changed, without a selection or when memory ran out.
    bool cut(Pattern& copy);
    // Turns the selection's cells (PlayState::turnArea); the selection
    // becomes the turned rectangle, the cursor on its bottom-right corner
    // (Viewport::showGridCell).
    // False, nothing changed, without a selection or when memory ran out.
    bool turnSelection(PlayState::Turn turn, uint32_t& leftOut);

    const World& getWorld() const { return play.getWorld(); }
    const Viewport& getViewport() const { return viewport; }
    ViewRect getViewRect() const { return viewport.getViewRect(); }
    Point getCellSize() const { return viewport.getCellSize(); }
    Point getVisibleCells() const { return viewport.getVisibleCells(); }
    Point getWholeCells() const { return viewport.getWholeCells(); }
    CursorArea getCursorArea() const { return viewport.getCursorArea(); }
    Point getCursor() const { return viewport.getCursor(); }
    Point getViewOffset() const { return viewport.getViewOffset(); }

    // Reads the world (PlayState::read), as an undo step; the rewind point
    // goes. After a good read the view is placed as after a read
    // (Viewport::placeAfterRead); zoom, pause and timer are untouched. After a
    // bad read nothing of the view, its world or its history changes.
    friend std::istream& operator>>(std::istream& in, WorldView& view);

private:
    PlayState play;
    Viewport viewport;
    ViewDrawing drawing;

    WorldView(const WorldView&);
    WorldView& operator=(const WorldView&);
};

// Writes the world only; nothing of the view is saved.
std::ostream& operator<<(std::ostream& out, const WorldView& view);

#endif
