/*
 * Passes each request to the play state and then brings the viewport in line with the result.
 * Whatever may replace the grid changes the world first, and only on success hands the viewport
 * the new size, so a refusal leaves both as they were. Changes to a selection go the other way:
 * the viewport supplies the rectangle, and without one the play state is not called.
 */
#include "game/WorldView.h"

#include "game/Clock.h"
#include "game/Layout.h"
#include "world/WorldFormat.h"

#include <iostream>

WorldView::WorldView(SDL_Surface* screen, const ViewRect& rect, const Point& gridSize)
    : play(gridSize), viewport(rect, gridSize, layout::gridLineWidth), drawing(screen) {}

// The world moves on before it is drawn, so the frame shows this turn's generations.
void WorldView::draw(bool timed) {
    if (timed) {
        play.tick(currentTicks());
    } else {
        play.settleFate();
    }
    drawing.draw(viewport, play.getWorld());
}

void WorldView::stepNow() {
    play.stepNow(currentTicks());
}

// Hands over the clock function itself, not a reading, so time can be read again during the run.
uint32_t WorldView::fastForward(uint32_t ms, uint32_t most) {
    return play.fastForward(ms, most, currentTicks);
}

uint32_t WorldView::cellCount() const {
    const Point size = play.getWorld().getSize();
    return size.x * size.y;
}

bool WorldView::newWorld(const Point& size, const Rule& rule, Topology topology) {
    if (!play.newWorld(size, rule, topology)) {
        return false;
    }
    viewport.placeAfterRead(size);
    return true;
}

bool WorldView::undo() {
    if (!play.undo()) {
        return false;
    }
    viewport.gridReplaced(play.getWorld().getSize());
    return true;
}

bool WorldView::rewind() {
    if (!play.rewind()) {
        return false;
    }
    viewport.gridReplaced(play.getWorld().getSize());
    return true;
}

// The viewport counts grid positions from 0, the play state's single-cell calls from 1: position
// (0, 0) goes out as (1, 1).
void WorldView::toggleCellAtCursor() {
    play.toggleCell(viewport.gridPosition(viewport.cursorTarget()) + 1);
}

void WorldView::setVisibleCell(const Point& cell, bool alive) {
    play.setCell(viewport.gridPosition(cell) + 1, alive);
}

void WorldView::clearInside() {
    Point topLeft, size;
    if (viewport.selectedArea(topLeft, size)) {
        play.clearInside(topLeft, size);
    }
}

void WorldView::clearOutside() {
    Point topLeft, size;
    if (viewport.selectedArea(topLeft, size)) {
        play.clearOutside(topLeft, size);
    }
}

void WorldView::soupInside(uint32_t divisor) {
    Point topLeft, size;
    if (viewport.selectedArea(topLeft, size)) {
        play.soupInside(topLeft, size, divisor);
    }
}

bool WorldView::cut(Pattern& copy) {
    Point topLeft, size;
    return viewport.selectedArea(topLeft, size) && play.cut(topLeft, size, copy);
}

// The corner is the last cell inside, hence the - 1: top-left (4, 2) with size 3 x 5 gives (6, 6).
bool WorldView::turnSelection(PlayState::Turn turn, uint32_t& leftOut) {
    Point topLeft, size;
    if (!viewport.selectedArea(topLeft, size) || !play.turnArea(turn, topLeft, size, leftOut)) {
        return false;
    }
    const Point corner(topLeft.x + size.x - 1, topLeft.y + size.y - 1);
    viewport.selectCells(topLeft, corner);
    viewport.showGridCell(corner);
    return true;
}

std::istream& operator>>(std::istream& in, WorldView& view) {
    if (view.play.read(in)) {
        view.viewport.placeAfterRead(view.play.getWorld().getSize());
    }
    return in;
}

std::ostream& operator<<(std::ostream& out, const WorldView& view) {
    return out << view.getWorld();
}
