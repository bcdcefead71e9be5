/*
 * Holds a fixed set of patterns drawn as text and places them in a world. The table is made once,
 * on first use, and build walks it row by row, switching a cell for each 'x' at the pattern's
 * offset. Dots are skipped, so they clear nothing already in the world.
 */
#include "StarterWorld.h"

namespace starter {

namespace {

// A picture turned a quarter turn clockwise.
std::vector<std::string> turnedClockwise(const std::vector<std::string>& rows) {
    // Needs at least one row, and rows of equal length, since the first sets the height of the
    // result. Four rows of five become five rows of four, and the top left character lands at
    // turned[0][3], the top right.
    std::vector<std::string> turned(rows[0].size(), std::string(rows.size(), '.'));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            turned[c][rows.size() - 1 - r] = rows[r][c];
        }
    }
    return turned;
}

std::vector<Pattern> makePatterns() {
    // The spaceship flying right, turned so it flies down.
    const std::vector<std::string> spaceshipRight = {
        "x..x.",
        "....x",
        "x...x",
        ".xxxx",
    };
    return {
        // Fires a glider every 30 generations towards the bottom right.
        {"glider gun",
         153,
         128,
         30,
         0,
         0,
         {
             "........................x...........",
             "......................x.x...........",
             "............xx......xx............xx",
             "...........x...x....xx............xx",
             "xx........x.....x...xx..............",
             "xx........x...x.xx....x.x...........",
             "..........x.....x.......x...........",
             "...........x...x....................",
             "............xx......................",
         }},
        {"pulsar",
         154,
         144,
         3,
         0,
         0,
         {
             "..xxx...xxx..",
             ".............",
             "x....x.x....x",
             "x....x.x....x",
             "x....x.x....x",
             "..xxx...xxx..",
             ".............",
             "..xxx...xxx..",
             "x....x.x....x",
             "x....x.x....x",
             "x....x.x....x",
             ".............",
             "..xxx...xxx..",
         }},
        {"spaceship", 171, 146, 4, 0, 2, turnedClockwise(spaceshipRight)},
        {"beacon",
         194,
         129,
         2,
         0,
         0,
         {
             "xx..",
             "xx..",
             "..xx",
             "..xx",
         }},
        {"toad",
         194,
         136,
         2,
         0,
         0,
         {
             ".xxx",
             "xxx.",
         }},
        {"blinker", 195, 142, 2, 0, 0, {"xxx"}},
    };
}

} // namespace

// The table lives until the program ends, so callers may keep the reference; later calls return
// the same vector.
const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> all = makePatterns();
    return all;
}

// Cells are toggled, not set, so the world should be empty and the patterns must not overlap: a
// cell hit twice, or alive beforehand, ends up dead. A second call on the same world would take
// the patterns out again.
void build(World& world) {
    for (const Pattern& pattern : patterns()) {
        for (size_t r = 0; r < pattern.rows.size(); ++r) {
            for (size_t c = 0; c < pattern.rows[r].size(); ++c) {
                if (pattern.rows[r][c] == 'x') {
                    // The World counts its cells from 1.
                    world.toggleCell(pattern.left + uint32_t(c) + 1, pattern.top + uint32_t(r) + 1);
                }
            }
        }
    }
}

} // namespace starter
