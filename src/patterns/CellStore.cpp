#include "patterns/CellStore.h"

#include "patterns/Capacity.h"

#include <algorithm>

namespace {

// Row-major order.
bool before(const CellStore::Cell& a, const CellStore::Cell& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

} // namespace

CellStore::CellStore(const Point& limit, bool clip)
    : limit(limit), clip(clip), any(false), cells(0), count(0), capacity(0), minX(0), maxX(0),
      minY(0), maxY(0), repeated(false) {
    repeat.x = repeat.y = 0;
}

CellStore::Adding CellStore::add(int32_t x, int32_t y) {
    const int32_t left = !any || x < minX ? x : minX;
    const int32_t right = !any || x > maxX ? x : maxX;
    const int32_t top = !any || y < minY ? y : minY;
    const int32_t bottom = !any || y > maxY ? y : maxY;
    // Spans as unsigned differences: they cannot overflow 32 bits.
    if (!clip && static_cast<uint32_t>(right) - static_cast<uint32_t>(left) >= limit.x) {
        return TOO_WIDE;
    }
    if (!clip && static_cast<uint32_t>(bottom) - static_cast<uint32_t>(top) >= limit.y) {
        return TOO_TALL;
    }
    const bool kept = !clip || within(x, y, left, top);
    if (kept && count == capacity) {
        // Room first by dropping repeats (and cells beyond the limit), and
        // only when that leaves the store more than half full by growing it.
        dropRepeats(left, top);
        if ((count == capacity || count > capacity / 2) &&
            !ensureCapacity(cells, capacity, count, count + 1)) {
            return NO_MEMORY;
        }
    }
    any = true;
    minX = left;
    maxX = right;
    minY = top;
    maxY = bottom;
    if (kept) {
        cells[count].x = x;
        cells[count].y = y;
        ++count;
    }
    return ADDED;
}

Point CellStore::wholeSpan() const {
    if (!any) {
        return Point(0, 0);
    }
    const uint32_t spanX = static_cast<uint32_t>(maxX) - static_cast<uint32_t>(minX);
    const uint32_t spanY = static_cast<uint32_t>(maxY) - static_cast<uint32_t>(minY);
    return Point(spanX + (spanX < 0xffffffffu ? 1 : 0), spanY + (spanY < 0xffffffffu ? 1 : 0));
}

void CellStore::dropRepeats(int32_t left, int32_t top) {
    if (clip) {
        size_t inside = 0;
        for (size_t i = 0; i < count; ++i) {
            if (within(cells[i].x, cells[i].y, left, top)) {
                cells[inside++] = cells[i];
            }
        }
        count = inside;
    }
    std::sort(cells, cells + count, before);
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (kept > 0 && cells[i].x == cells[kept - 1].x && cells[i].y == cells[kept - 1].y) {
            if (!repeated) {
                repeated = true;
                repeat = cells[i];
            }
            continue;
        }
        cells[kept++] = cells[i];
    }
    count = kept;
}

bool CellStore::moveInto(Pattern& pattern) {
    dropRepeats(minX, minY);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t x = static_cast<uint32_t>(cells[i].x) - static_cast<uint32_t>(minX);
        const uint32_t y = static_cast<uint32_t>(cells[i].y) - static_cast<uint32_t>(minY);
        if (!pattern.addCell(x, y)) {
            return false;
        }
    }
    pattern.finishCells();
    return true;
}
