// Walks a view to a place as the player's stick would, a cell at a time: for
// the viewport alone and for the world view that holds one.
#ifndef LIFE_TESTS_VIEW_WALK_H
#define LIFE_TESTS_VIEW_WALK_H

#include "world/Point.h"

#include <gtest/gtest.h>

namespace lifetest {

inline Point delta(int x, int y) {
    return Point(uint32_t(x), uint32_t(y));
}

// Scrolls `view` (a Viewport or a WorldView) to `offset`, then walks the
// cursor to `cursor` inside its area (without touching the margins). Zoomed
// out, where a step moves the cursor a whole block, the cursor is put there.
template <typename View>
void walkTo(View& view, Point cursor, Point offset) {
    while (view.getViewOffset().x != offset.x) {
        ASSERT_TRUE(view.scrollView(delta(view.getViewOffset().x < offset.x ? 1 : -1, 0)));
    }
    while (view.getViewOffset().y != offset.y) {
        ASSERT_TRUE(view.scrollView(delta(0, view.getViewOffset().y < offset.y ? 1 : -1)));
    }
    const auto stepped = [&](Point before) {
        const Point after = view.getCursor();
        return after.x - before.x + 1 <= 2 && after.y - before.y + 1 <= 2;
    };
    while (view.getCursor().x != cursor.x) {
        const Point before = view.getCursor();
        ASSERT_TRUE(view.moveCursor(delta(view.getCursor().x < cursor.x ? 1 : -1, 0)));
        if (!stepped(before)) {
            view.placeCursor(cursor);
        }
    }
    while (view.getCursor().y != cursor.y) {
        const Point before = view.getCursor();
        ASSERT_TRUE(view.moveCursor(delta(0, view.getCursor().y < cursor.y ? 1 : -1)));
        if (!stepped(before)) {
            view.placeCursor(cursor);
        }
    }
    ASSERT_EQ(cursor, view.getCursor());
    ASSERT_EQ(offset, view.getViewOffset());
}

} // namespace lifetest

#endif
