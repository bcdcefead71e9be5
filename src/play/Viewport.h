// The window onto the grid, without drawing it: which part of the grid a
// rectangle of the display shows at which cell size, where the player's
// cursor stands, scrolling and zoom, and the mapping between the display's
// pixels and the cells shown. The drawing, the floating pattern and the
// desktop's mouse all take their geometry from here.
//
// Coordinates: the viewport counts grid positions from 0, so visible column i
// and row j show grid position (offset.x + i, offset.y + j), which is the
// World's 1-based cell (offset.x + i + 1, offset.y + j + 1). The cursor is a
// visible column and row; it stands on grid position offset + cursor.
// Positions and counts are non-negative and compared as unsigned values;
// deltas are -1, 0 or +1 per axis.
//
// Pixels: each cell is getCellSize() pixels with a grid line of
// getLineWidth() pixels above and left of it; visible column 0 starts at the
// view rectangle's left edge with its grid line. Cells of fewer than
// minLinedCell pixels have no grid lines. Zoomed out (getShift() s > 0), one
// pixel shows a block of 2^s x 2^s cells, the cell size is 1 x 1 and there
// are no grid lines; the blocks start at the offset, so visible column i lies
// in pixel column i >> s.
//
// Along each axis on its own, the cells the view shows whole stay inside the
// grid (offset + wholeCells <= size), except along an axis where the grid is
// shorter than that: there the view shows it from its first cell (offset 0)
// and does not scroll. So the grid's last column and row can be brought
// wholly into view, and beyond them the view shows the world's edge. Every
// operation keeps to this rule.
//
// The selection, when there is one, is a rectangle of grid cells between two
// corners, the anchor and the far corner, each inside the grid. Stretching it
// moves the cursor, and the far corner with it, so that the view scrolls at
// the margins as the cursor does.
//
// The cursor stays in its area: the visible cells less a margin along each
// side, except that where the view cannot scroll further towards a side, the
// area reaches the grid's first or last cell on that side. So the cursor
// reaches every cell of the grid, and never stands beyond it.
#ifndef LIFE_VIEWPORT_H
#define LIFE_VIEWPORT_H

#include "world/Point.h"

#include <stdint.h>

// A rectangle of the display surface, in pixels.
struct ViewRect {
    uint32_t x;
    uint32_t y;
    uint32_t width;
    uint32_t height;
};

// Where the cursor may stand, in visible cells: minX <= x < maxX, minY <= y < maxY.
struct CursorArea {
    uint32_t minX;
    uint32_t minY;
    uint32_t maxX;
    uint32_t maxY;
};

// A pixel of the display, from its top-left corner; negative before it.
struct Pixel {
    int32_t x;
    int32_t y;
};

class Viewport {
public:
    // The smallest cells drawn with grid lines, in pixels.
    enum { minLinedCell = 3 };

    // The view in `rect` (at least one pixel more than a grid line each way)
    // onto a grid of `gridSize` cells: cells of 5 x 5 pixels with grid lines
    // `lineWidth` pixels wide, the top-left visible cell at the grid's
    // centre, the cursor at its start.
    Viewport(const ViewRect& rect, const Point& gridSize, uint32_t lineWidth);

    // Moves the cursor by `delta`. Where the x part would leave the cursor's
    // area, the view scrolls by the whole delta instead (and the cursor
    // stays); where only the y part would, the cursor keeps its x move and
    // the view scrolls by the whole delta. Returns false when a needed scroll
    // was refused (the cursor then stands on the grid's edge). Zoomed out,
    // the move and the scroll are a block (2^shift cells) each step, and
    // where a block's scroll is refused the cursor goes as far as its area
    // lets it.
    bool moveCursor(const Point& delta);
    // Moves the offset by `delta` if the view keeps to its rule (above) on
    // both axes, and brings the cursor back into its new area; otherwise
    // changes nothing and returns false.
    bool scrollView(const Point& delta);
    // Changes the cell size (pixels, each side at least 1; not zoomed out) if
    // the new visible area keeps to the rule from the current offset; the
    // cursor then returns to its start, or the nearest cell of its area. The
    // offset is never moved to make it fit.
    bool setCellSize(const Point& size);
    // Cells of `size` pixels (shift 0), or zoomed out to one pixel for
    // 2^shift x 2^shift cells (`size` then 1 x 1), keeping the grid cell
    // under game pixel `anchor` (inside the view's rectangle) at that pixel,
    // as far as the view's rule allows; zoomed out, the anchor's cell stands
    // in the middle of its block (index 2^shift / 2). The cursor stays on its
    // grid cell where its new area holds it, else goes to the nearest cell of
    // that area. An anchor outside the view counts as the nearest pixel in it.
    void zoomAt(const Point& size, uint32_t shift, const Pixel& anchor);
    // As zoomAt, anchored at the cursor's cell, which the cursor keeps: where
    // that cell falls outside the cursor's new area, the view moves the least
    // that brings it in.
    void zoomAtCursor(const Point& size, uint32_t shift);
    // The cells shown whole at a scale (as getWholeCells).
    Point wholeCellsAt(const Point& size, uint32_t shift) const;
    // Shows grid positions first..first+count-1 (count at least 1 each way)
    // at the given scale, their middle in the view's middle as far as the
    // view's rule allows. The cursor stays on its grid cell where its new
    // area holds it, else goes to the nearest cell of that area.
    void showCells(const Point& size, uint32_t shift, const Point& first, const Point& count);
    // Moves the offset by `delta` cells (signed each way), as far as the
    // view's rule allows along each axis; the cursor stays on its grid cell
    // where its new area holds it, else goes to the nearest cell of that area.
    void pan(int32_t deltaX, int32_t deltaY);
    // Puts the cursor on visible cell `cell`, or on the cell of the cursor
    // area nearest to it; the view does not move.
    void placeCursor(const Point& cell);
    // A grid of `size` was read: the offset is placed along each axis on its
    // own, 0 where the grid's cells fit whole into the view, else the grid's
    // centre, moved back as far as the view needs to keep to its rule. The
    // cursor moves only as far as its new area needs.
    void placeAfterRead(const Point& size);
    // The grid was replaced by one of `size` (an undo, a rewind): placed as
    // after a read when its size differs; the cursor brought into its area.
    void gridReplaced(const Point& size);

    // The visible cell that game pixel `pixel` falls in, each cell owning the
    // grid lines above and left of it (zoomed out, the middle cell of the
    // pixel's block, or the grid's last where the block reaches past it):
    // true, with `cell` set, when the pixel lies in the view's rectangle and
    // the cell inside the grid; else false and `cell` untouched.
    bool cellAt(const Pixel& pixel, Point& cell) const;
    // The visible cell the cursor acts on (a switch, a pattern's centre): the
    // cursor's own; zoomed out, the cell under its frame's centre, which is
    // the cell cellAt picks there: the middle cell of the cursor's block, or
    // the grid's last where the block reaches past it.
    Point cursorTarget() const {
        return middleOfBlock(Point(blockOf(static_cast<int32_t>(cursor.x)),
                                   blockOf(static_cast<int32_t>(cursor.y))));
    }
    // The first pixel of visible cell (column, row), right of and below its
    // grid lines; the cell's inside is getCellSize() from there. Cells before
    // the view (negative) and beyond it follow the same pitch. Zoomed out,
    // the pixel of the cell's block.
    Pixel cellCorner(int32_t column, int32_t row) const {
        const Pixel corner = {static_cast<int32_t>(rect.x + lineWidth) +
                                  blockOf(column) * static_cast<int32_t>(pitch.x),
                              static_cast<int32_t>(rect.y + lineWidth) +
                                  blockOf(row) * static_cast<int32_t>(pitch.y)};
        return corner;
    }
    // The part of the view's rectangle inside a surface of width x height
    // pixels; false (and `area` untouched) when nothing of it is.
    bool visibleArea(uint32_t width, uint32_t height, ViewRect& area) const;
    // The visible columns and rows that show grid cells (the rest show the
    // world's edge), whole or in part.
    Point shownGridCells() const;
    // Grid position (from 0) of visible cell `cell`.
    Point gridPosition(const Point& cell) const {
        return Point(offset.x + cell.x, offset.y + cell.y);
    }

    // --- The selection ---
    // Starts a selection of one cell: the cell the cursor acts on.
    void startSelection();
    // Moves the cursor by `delta` (moveCursor) and the selection's far
    // corner onto the cell it then acts on. Nothing without a selection.
    bool stretchSelection(const Point& delta);
    // Selects the grid positions from `anchor` to `corner` (any two corners
    // of the rectangle), each brought inside the grid. The cursor and the
    // view stay (see showGridCell).
    void selectCells(const Point& anchor, const Point& corner);
    // Moves the view the least that brings grid position `position` (inside
    // the grid) into the cursor's area, and puts the cursor on it.
    void showGridCell(const Point& position);
    void dropSelection() { selecting = false; }
    bool hasSelection() const { return selecting; }
    // The selected rectangle: its top-left grid position and its size (each
    // at least 1); false, both untouched, without a selection.
    bool selectedArea(Point& topLeft, Point& size) const;
    // The pixels of the selected cells: from the first cell's corner
    // (cellCorner) to one past the last cell's inside, zoomed out the
    // pixels of their blocks. They may lie outside the view, or the surface,
    // on any side: the caller clips. False without a selection.
    bool selectionPixels(Pixel& topLeft, Pixel& end) const;

    ViewRect getViewRect() const { return rect; }
    Point getGridSize() const { return grid; }
    Point getCellSize() const { return cellSize; }
    // Zoomed out: a pixel shows 2^getShift() cells each way; else 0.
    uint32_t getShift() const { return shift; }
    // The grid lines' width at this cell size: 0 below minLinedCell pixels
    // and zoomed out, else the width the view was built with.
    uint32_t getLineWidth() const { return lineWidth; }
    // Pixels from one cell to the next: the cell size plus a grid line.
    Point getPitch() const { return pitch; }
    // Cells the view shows, whole or in part, and those it shows whole.
    Point getVisibleCells() const { return visibleCells; }
    Point getWholeCells() const { return wholeCells; }
    CursorArea getCursorArea() const { return cursorArea; }
    Point getCursor() const { return cursor; }
    Point getViewOffset() const { return offset; }

private:
    // The layout for the cell size: visible and whole cells, the margin, the
    // cursor at its start; then the cursor's area.
    void updateLayout();
    // The cursor's area for the offset, and the cursor brought into it.
    void updateCursorArea();
    // Visible columns and rows for a scale, from the view's pixel size:
    // shown whole or in part, or whole only.
    Point visibleFor(const Point& size, uint32_t shift) const;
    Point wholeFor(const Point& size, uint32_t shift) const;
    // The grid lines' width for cells of `size` at `shift`.
    uint32_t lineWidthFor(const Point& size, uint32_t shift) const;
    // The scale changed to (size, shift) with grid cell `anchorCell` at game
    // pixel `anchor` (or the nearest pixel in the view) as far as the rule
    // allows; the cursor
    // kept as placeOffset keeps it.
    void zoomKeeping(const Point& size, uint32_t shift, const Point& anchorCell,
                     const Pixel& anchor);
    // Takes the scale and lays the view out for it.
    void setScale(const Point& size, uint32_t shift);
    // The offset set to (x, y), each moved as far as the view's rule needs,
    // and the cursor kept on grid cell `keep` where its new area holds it,
    // else on the nearest cell of that area.
    void placeOffset(int32_t x, int32_t y, const Point& keep);
    // The cell a click on block (column, row) (pixel columns and rows from
    // the view's corner, inside the grid) picks: the block's middle cell, or
    // the grid's last where the block reaches past it; the cell itself when
    // not zoomed out.
    Point middleOfBlock(const Point& block) const;
    // The block (pixel column or row) of visible column or row `index`;
    // rounded down before the view.
    int32_t blockOf(int32_t index) const {
        return index >= 0 ? index >> shift : -((-index + (1 << shift) - 1) >> shift);
    }

    ViewRect rect;
    Point grid;              // the grid's size in cells
    uint32_t lineWidthGiven; // the grid lines' width for cells with lines
    uint32_t lineWidth;
    Point cellSize;
    uint32_t shift;
    Point pitch;
    Point visibleCells;
    Point wholeCells;
    uint32_t margin;
    CursorArea cursorArea;
    Point cursor;
    Point offset;
    bool selecting;
    Point anchor; // the selection's corners, grid positions inside the grid
    Point corner;

    Viewport(const Viewport&);
    Viewport& operator=(const Viewport&);
};

#endif
