// The starter world: inside the start view, written in the save format, and
// alive for hundreds of generations without its patterns disturbing each other.
#include "StarterWorld.h"

#include "support/ScratchFiles.h"
#include "support/WorldChecks.h"
#include "world/WorldFormat.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using starter::Pattern;

// The first row stands for all of them, so a pattern needs at least one row and rows of equal
// length; the first test below checks the lengths.
int width(const Pattern& p) {
    return int(p.rows[0].size());
}
int height(const Pattern& p) {
    return int(p.rows.size());
}

// Whether the world shows `pattern` moved by (dx, dy): every cell of its box
// alive exactly where the picture has an 'x'. Grid positions count from 0.
::testing::AssertionResult showsPattern(const World& world, const Pattern& pattern, int dx,
                                        int dy) {
    // The arithmetic stays signed until the whole sum is made, because dx and dy may be negative.
    for (int r = 0; r < height(pattern); ++r) {
        // Patterns count from 0 but the world's cells from 1, with row and column 0 as its border,
        // hence the + 1: a pattern with top 5, not moved, has its first row at y = 6.
        const uint32_t y = uint32_t(int(pattern.top) + dy + r + 1);
        for (int c = 0; c < width(pattern); ++c) {
            const bool alive = world.isAlive(uint32_t(int(pattern.left) + dx + c + 1), y);
            // Dead cells are compared as well, so a stray live cell inside the box fails the match
            // just as a missing one does.
            if (alive != (pattern.rows[r][c] == 'x')) {
                return ::testing::AssertionFailure()
                       << pattern.name << " differs at row " << r << ", column " << c;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The caller owns the returned world and deletes it.
World* starterWorld() {
    World* world = new World(starter::gridSize);
    starter::build(*world);
    return world;
}

TEST(StarterWorldTest, PatternsSitInsideTheStartViewAndApart) {
    const int inset = 2, apart = 3;
    const auto& patterns = starter::patterns();
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.name);
        // Rows of one length let width() speak for the whole pattern in the checks that follow.
        for (const std::string& row : p.rows) {
            ASSERT_EQ(row.size(), p.rows[0].size());
        }
        EXPECT_GE(int(p.left), int(starter::viewLeft) + inset);
        EXPECT_GE(int(p.top), int(starter::viewTop) + inset);
        // The last column is left + width - 1, as left itself is the first: a pattern at left 10
        // and 3 wide ends in column 12.
        EXPECT_LE(int(p.left) + width(p) - 1, int(starter::viewRight) - inset);
        EXPECT_LE(int(p.top) + height(p) - 1, int(starter::viewBottom) - inset);
    }
    for (size_t i = 0; i < patterns.size(); ++i) {
        for (size_t j = i + 1; j < patterns.size(); ++j) {
            const Pattern &a = patterns[i], &b = patterns[j];
            // A gap along one axis is enough. With a at left 10 and 3 wide, b may start at column
            // 16, which leaves columns 13 to 15 empty between them.
            const bool separate = int(a.left) + width(a) + apart <= int(b.left) ||
                                  int(b.left) + width(b) + apart <= int(a.left) ||
                                  int(a.top) + height(a) + apart <= int(b.top) ||
                                  int(b.top) + height(b) + apart <= int(a.top);
            EXPECT_TRUE(separate) << a.name << " and " << b.name << " are too close";
        }
    }
}

TEST(StarterWorldTest, ToolWritesTheWorldInTheSaveFormat) {
    lifetest::TemporaryFolder scratch;
    const std::string path = scratch.file("starter-world.sav");
    const std::string command = std::string("\"") + LIFE_TEST_STARTER_TOOL + "\" \"" + path + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream file(path.c_str());
    World read(Point(25, 25)); // the reader takes the size from the file
    file >> read;
    ASSERT_FALSE(file.bad());
    ASSERT_EQ(read.getSize(), starter::gridSize);
    const World* built = starterWorld();
    EXPECT_EQ(read.getPopulation(), built->getPopulation());
    // Equal populations could still hide cells in the wrong places, so the positions are compared
    // too.
    EXPECT_EQ(lifetest::liveCells(read), lifetest::liveCells(*built));
    delete built;
}

// Each pattern looks as it did after every full period, moved by its
// displacement, as long as it stays clear of the grid's edge. The oscillators
// and the gun stay in place, so nothing the others throw off reaches them.
TEST(StarterWorldTest, PatternsKeepTheirShapeForHundredsOfGenerations) {
    World* world = starterWorld();
    const int generations = 300;
    for (int g = 1; g <= generations; ++g) {
        world->step();
        for (const Pattern& p : starter::patterns()) {
            if (g % p.period != 0) {
                continue;
            }
            // g is a multiple of the period here, so the division is exact: with a period of 4 and
            // a dx of 1, generation 12 expects the pattern 3 columns further right.
            const int dx = g / p.period * p.dx, dy = g / p.period * p.dy;
            const int left = int(p.left) + dx, top = int(p.top) + dy;
            // Three empty cells must remain on each side. On a grid 100 wide a pattern 3 wide
            // passes up to left 94: it fills columns 94 to 96 and leaves 97 to 99 free. A pattern
            // nearer to the edge is not compared.
            const bool clearOfEdge = left >= 3 && top >= 3 &&
                                     left + width(p) + 3 <= int(starter::gridSize.x) &&
                                     top + height(p) + 3 <= int(starter::gridSize.y);
            if (clearOfEdge) {
                ASSERT_TRUE(showsPattern(*world, p, dx, dy)) << "generation " << g;
            }
        }
    }
    EXPECT_GT(world->getPopulation(), 0u);
    delete world;
}

// Connected groups of live cells (neighbours touch by side or corner) outside
// the given boxes; each group as its cells.
std::vector<std::vector<std::pair<int, int> > > groupsOutside(const World& world,
                                                              const std::vector<Pattern>& boxes) {
    const int w = int(world.getSize().x), h = int(world.getSize().y);
    // Each box is widened by one cell all round, so cells touching a pattern count as part of it:
    // left 10 and width 3 rule out columns 9 to 13. The boxes are taken at their starting places,
    // which suits only patterns that do not move.
    auto outside = [&](int x, int y) {
        for (const Pattern& p : boxes) {
            if (x >= int(p.left) - 1 && x <= int(p.left) + width(p) && y >= int(p.top) - 1 &&
                y <= int(p.top) + height(p)) {
                return false;
            }
        }
        return true;
    };
    // The search below asks for neighbours at -1 and at w or h; the range check answers dead for
    // these before the world is read.
    auto alive = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h &&
               world.isAlive(uint32_t(x + 1), uint32_t(y + 1));
    };
    std::set<std::pair<int, int> > seen;
    std::vector<std::vector<std::pair<int, int> > > groups;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!alive(x, y) || !outside(x, y) || seen.count({x, y})) {
                continue;
            }
            // A flood fill from this cell: open holds the cells whose neighbours are still to be
            // looked at. A group holds at least its first cell, so callers may read group[0].
            std::vector<std::pair<int, int> > group = {{x, y}}, open = {{x, y}};
            seen.insert({x, y});
            while (!open.empty()) {
                const auto cell = open.back();
                open.pop_back();
                for (int ny = cell.second - 1; ny <= cell.second + 1; ++ny) {
                    for (int nx = cell.first - 1; nx <= cell.first + 1; ++nx) {
                        // The insert comes last so that only live cells outside the boxes are
                        // marked. It succeeds once per cell, which keeps a cell from joining twice
                        // and ends the search.
                        if (alive(nx, ny) && outside(nx, ny) && seen.insert({nx, ny}).second) {
                            group.push_back({nx, ny});
                            open.push_back({nx, ny});
                        }
                    }
                }
            }
            groups.push_back(group);
        }
    }
    return groups;
}

// Runs the world for 300 generations, leaves out the areas of the patterns that stay in place, and
// counts the remaining groups that have a glider's shape.
TEST(StarterWorldTest, GunFiresAGliderEveryThirtyGenerations) {
    World* world = starterWorld();
    for (int g = 0; g < 300; ++g) {
        world->step();
    }
    std::vector<Pattern> oscillators;
    for (const Pattern& p : starter::patterns()) {
        if (p.dx == 0 && p.dy == 0) {
            oscillators.push_back(p);
        }
    }
    int gliders = 0;
    for (const auto& group : groupsOutside(*world, oscillators)) {
        int minX = group[0].first, maxX = minX, minY = group[0].second, maxY = minY;
        for (const auto& cell : group) {
            minX = std::min(minX, cell.first);
            maxX = std::max(maxX, cell.first);
            minY = std::min(minY, cell.second);
            maxY = std::max(maxY, cell.second);
        }
        // A glider has five cells in a 3 by 3 box in each of its phases, so a difference of 2 on
        // both axes fits whichever phase it is in. Gliders that touch form one larger group and
        // are not counted.
        gliders += group.size() == 5 && maxX - minX == 2 && maxY - minY == 2;
    }
    // Ten leave the gun in 300 generations; the youngest may still touch it.
    EXPECT_GE(gliders, 9);
    delete world;
}

} // namespace
