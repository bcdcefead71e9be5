// The pattern library the game ships: every file reads, has a name, fits the
// game's world and lies in the folder of its kind, and each pattern does what
// it is known for when the real World steps it far from the edge: still lifes
// stay, oscillators return after the period their file states and not
// before, spaceships come back moved as their stated speed says, guns add a
// glider every period, puffers and rakes move on leaving debris or gliders
// behind, methuselahs end as they are known to, eaters eat the glider flying
// into them and reflectors send it back turned, both returning to themselves.
#include "patterns/PatternFile.h"
#include "patterns/PatternWorld.h"
#include "support/WorldChecks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

const Point gameWorld(300, 250);

// The library's folders, one a kind of pattern.
const char* const kinds[] = {"still-lifes", "oscillators", "spaceships", "guns",      "puffers",
                             "rakes",       "methuselahs", "eaters",     "reflectors"};

enum Kind {
    STILL,        // the same cells every generation
    OSCILLATES,   // back after the period its file states ("Period <n>"), and not before
    FLIES,        // the same, moved as the speed its file states ("Speed <k>c/<p>")
    GUN,          // the gun itself (its rectangle grown by `dx`) back after each period,
                  // after `generations`, with a glider more outside
    SETTLES,      // `population` cells from generation `generations` on, and not before
    PUFFER,       // its front back after each period (from `generations` on), moved by
                  // (dx, 0), and more behind
    RAKE,         // a puffer whose trail holds more gliders every period
    EATS_GLIDERS, // after `generations`, the same cells again every period
    EATS,         // its glider gone after `generations`, and the rest as it began
    REFLECTS      // after `generations` its glider flies off turned by `turn` degrees
};

struct Fact {
    const char* file;
    Kind kind;
    int period;
    int dx; // a puffer's move along its row; how far a gun's own cells reach past it
    int generations;
    uint32_t population;
    int turn;
    uint32_t worldSide; // the square world it is stepped in; 0 for the game's own
};

// Names the fact by its file in test output.
void PrintTo(const Fact& fact, std::ostream* out) {
    *out << fact.file;
}

Fact still(const char* file) {
    return Fact{file, STILL, 1, 0, 0, 0, 0, 0};
}
Fact oscillator(const char* file) {
    return Fact{file, OSCILLATES, 0, 0, 0, 0, 0, 0};
}
Fact spaceship(const char* file) {
    return Fact{file, FLIES, 0, 0, 0, 0, 0, 0};
}
Fact gun(const char* file, int period, int warmUp = 0, int margin = 0, uint32_t worldSide = 0) {
    return Fact{file, GUN, period, margin, warmUp, 0, 0, worldSide};
}
Fact settles(const char* file, int generations, uint32_t population, uint32_t worldSide = 0) {
    return Fact{file, SETTLES, 0, 0, generations, population, 0, worldSide};
}
Fact eats(const char* file, int generations) {
    return Fact{file, EATS, 0, 0, generations, 0, 0, 0};
}
Fact reflects(const char* file, int generations, int turn) {
    return Fact{file, REFLECTS, 0, 0, generations, 0, turn, 0};
}

const Fact facts[] = {
    still("still-lifes/block.rle"),
    still("still-lifes/beehive.rle"),
    still("still-lifes/loaf.rle"),
    still("still-lifes/boat.rle"),
    still("still-lifes/tub.rle"),
    still("still-lifes/ship.rle"),
    still("still-lifes/pond.rle"),
    still("still-lifes/long-boat.rle"),
    still("still-lifes/barge.rle"),
    still("still-lifes/snake.rle"),
    still("still-lifes/aircraft-carrier.rle"),
    still("still-lifes/mango.rle"),
    still("still-lifes/hat.rle"),
    still("still-lifes/long-ship.rle"),
    still("still-lifes/integral-sign.rle"),
    still("still-lifes/canoe.rle"),
    still("still-lifes/shillelagh.rle"),
    still("still-lifes/boat-tie.rle"),
    still("still-lifes/ship-tie.rle"),
    still("still-lifes/very-long-boat.rle"),
    still("still-lifes/long-barge.rle"),
    still("still-lifes/honey-farm.rle"),
    still("still-lifes/paperclip.rle"),
    still("still-lifes/tub-with-tail.rle"),
    still("still-lifes/moose-antlers.rle"),
    still("still-lifes/block-on-table.rle"),
    still("still-lifes/table-on-table.rle"),
    still("still-lifes/dead-spark-coil.rle"),
    still("still-lifes/elevener.rle"),
    still("still-lifes/long-long-ship.rle"),
    still("still-lifes/long-long-barge.rle"),
    still("still-lifes/beehive-with-tail.rle"),
    still("still-lifes/trans-boat-with-tail.rle"),

    oscillator("oscillators/blinker.rle"),
    oscillator("oscillators/toad.rle"),
    oscillator("oscillators/beacon.rle"),
    oscillator("oscillators/clock.rle"),
    oscillator("oscillators/bipole.rle"),
    oscillator("oscillators/tripole.rle"),
    oscillator("oscillators/quadpole.rle"),
    oscillator("oscillators/pentapole.rle"),
    oscillator("oscillators/spark-coil.rle"),
    oscillator("oscillators/test-tube-baby.rle"),
    oscillator("oscillators/traffic-light.rle"),
    oscillator("oscillators/pulsar.rle"),
    oscillator("oscillators/caterer.rle"),
    oscillator("oscillators/jam.rle"),
    oscillator("oscillators/cross.rle"),
    oscillator("oscillators/mold.rle"),
    oscillator("oscillators/mazing.rle"),
    oscillator("oscillators/pinwheel.rle"),
    oscillator("oscillators/octagon-2.rle"),
    oscillator("oscillators/fumarole.rle"),
    oscillator("oscillators/unix.rle"),
    oscillator("oscillators/figure-eight.rle"),
    oscillator("oscillators/koks-galaxy.rle"),
    oscillator("oscillators/blocker.rle"),
    oscillator("oscillators/tumbler.rle"),
    oscillator("oscillators/pentadecathlon.rle"),
    oscillator("oscillators/queen-bee-shuttle.rle"),
    oscillator("oscillators/pentadecathlon-glider-shuttle.rle"),

    spaceship("spaceships/glider.rle"),
    spaceship("spaceships/lightweight-spaceship.rle"),
    spaceship("spaceships/middleweight-spaceship.rle"),
    spaceship("spaceships/heavyweight-spaceship.rle"),
    spaceship("spaceships/turtle.rle"),
    spaceship("spaceships/loafer.rle"),
    spaceship("spaceships/weekender.rle"),
    spaceship("spaceships/copperhead.rle"),
    spaceship("spaceships/canada-goose.rle"),

    gun("guns/gosper-glider-gun.rle", 30),
    gun("guns/simkin-glider-gun.rle", 120),
    // Its streams cross below it, and the gliders its guns fire before they
    // meet are far off by the 600th generation.
    gun("guns/period-60-glider-gun.rle", 60, 600, 40, 1000),

    {"puffers/puffer-train.rle", PUFFER, 140, 70, 0, 0, 0, 0},
    // The gliders of its first 100 generations fill the front's 20 columns.
    {"rakes/space-rake.rle", RAKE, 20, 10, 100, 0, 0, 0},

    // Its gliders fly about 280 cells by the time it settles.
    settles("methuselahs/r-pentomino.rle", 1103, 116, 700),
    settles("methuselahs/diehard.rle", 130, 0),
    settles("methuselahs/acorn.rle", 5206, 633, 2800),
    settles("methuselahs/pi-heptomino.rle", 173, 55),
    settles("methuselahs/b-heptomino.rle", 148, 28),
    settles("methuselahs/herschel.rle", 128, 24),
    settles("methuselahs/century.rle", 103, 15),
    settles("methuselahs/thunderbird.rle", 242, 46),
    settles("methuselahs/e-heptomino.rle", 343, 52),
    settles("methuselahs/queen-bee.rle", 202, 30),
    // Their gliders fly about 1000 cells by the time they settle.
    settles("methuselahs/multum-in-parvo.rle", 3933, 633, 2200),
    settles("methuselahs/switch-engine.rle", 3910, 842, 2200),

    eats("eaters/eater-1.rle", 46),
    eats("eaters/integral-sign-eating-a-glider.rle", 44),
    eats("eaters/moose-antlers-eating-a-glider.rle", 46),
    eats("eaters/test-tube-baby-eating-a-glider.rle", 46),
    eats("eaters/unix-eating-a-glider.rle", 42),
    eats("eaters/pentadecathlon-eating-a-glider.rle", 45),
    eats("eaters/koks-galaxy-eating-a-glider.rle", 64),
    eats("eaters/mold-eating-a-glider.rle", 44),
    eats("eaters/mazing-eating-a-glider.rle", 36),
    eats("eaters/figure-eight-eating-a-glider.rle", 40),
    eats("eaters/fumarole-eating-a-glider.rle", 50),
    {"eaters/gosper-glider-gun-with-eater.rle", EATS_GLIDERS, 30, 0, 240, 0, 0, 0},

    reflects("reflectors/pentadecathlon-reflector.rle", 60, 180),
};

std::string libraryPath(const std::string& file) {
    return std::string(LIFE_TEST_PATTERN_DIR) + "/" + file;
}

// The cells moved so that their least column and row are 1.
CellSet normalised(const CellSet& cells) {
    uint32_t left = 0xffffffffu, top = 0xffffffffu;
    for (const Cell& cell : cells) {
        left = std::min(left, cell.first);
        top = std::min(top, cell.second);
    }
    CellSet moved;
    for (const Cell& cell : cells) {
        moved.insert(Cell(cell.first - left + 1, cell.second - top + 1));
    }
    return moved;
}

CellSet shifted(const CellSet& cells, int dx, int dy) {
    CellSet moved;
    for (const Cell& cell : cells) {
        moved.insert(Cell(uint32_t(int(cell.first) + dx), uint32_t(int(cell.second) + dy)));
    }
    return moved;
}

CellSet without(const CellSet& cells, const CellSet& taken) {
    CellSet left;
    std::set_difference(cells.begin(), cells.end(), taken.begin(), taken.end(),
                        std::inserter(left, left.end()));
    return left;
}

void steps(World& world, int generations) {
    for (int g = 0; g < generations; ++g) {
        world.step();
    }
}

// The cells in groups of cells that touch, side or corner.
std::vector<CellSet> objects(const CellSet& cells) {
    std::vector<CellSet> found;
    CellSet left = cells;
    while (!left.empty()) {
        CellSet object;
        std::vector<Cell> reach(1, *left.begin());
        left.erase(left.begin());
        while (!reach.empty()) {
            const Cell cell = reach.back();
            reach.pop_back();
            object.insert(cell);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto near = left.find(
                        Cell(uint32_t(int(cell.first) + dx), uint32_t(int(cell.second) + dy)));
                    if (near != left.end()) {
                        reach.push_back(*near);
                        left.erase(near);
                    }
                }
            }
        }
        found.push_back(object);
    }
    return found;
}

// Where a glider alone flies: (dx, dy), each -1 or 1, the cell it moves
// every 4 generations; (0, 0) for cells that are no glider.
Point gliderHeading(const CellSet& cells) {
    if (cells.size() != 5) {
        return Point(0, 0);
    }
    World alone(Point(12, 12));
    const CellSet start = shifted(normalised(cells), 4, 4);
    setAlive(alone, start);
    steps(alone, 4);
    for (int dy = -1; dy <= 1; dy += 2) {
        for (int dx = -1; dx <= 1; dx += 2) {
            if (liveCells(alone) == shifted(start, dx, dy)) {
                return Point(uint32_t(dx), uint32_t(dy));
            }
        }
    }
    return Point(0, 0);
}

bool isGlider(const CellSet& cells) {
    return gliderHeading(cells) != Point(0, 0);
}

// The gliders among the cells, each of them apart from the rest.
std::vector<CellSet> gliders(const CellSet& cells) {
    std::vector<CellSet> found;
    for (const CellSet& object : objects(cells)) {
        if (isGlider(object)) {
            found.push_back(object);
        }
    }
    return found;
}

// The pattern in the middle of a square world of `side` (or the game's).
struct Placed {
    explicit Placed(const Fact& fact)
        : world(fact.worldSide != 0 ? Point(fact.worldSide, fact.worldSide) : gameWorld) {
        PatternError error;
        EXPECT_TRUE(readPatternFile(libraryPath(fact.file).c_str(), gameWorld, pattern, error))
            << error.getMessage();
        const Point size = world.getSize();
        at = Point((size.x - pattern.getSize().x) / 2, (size.y - pattern.getSize().y) / 2);
        placePattern(world, pattern, at);
        start = liveCells(world);
    }

    // Whether the 1-based cell lies inside the pattern's own rectangle, grown
    // by `margin` cells on every side.
    bool inside(const Cell& cell, uint32_t margin = 0) const {
        return cell.first + margin > at.x && cell.first <= at.x + pattern.getSize().x + margin &&
               cell.second + margin > at.y && cell.second <= at.y + pattern.getSize().y + margin;
    }

    Pattern pattern;
    World world;
    Point at;
    CellSet start;
};

// The number a comment line of the pattern gives after `label` ("Period "),
// which it must give once; `rest` gets what follows the number.
int statedNumber(const Pattern& pattern, const char* label, std::string* rest = nullptr) {
    int found = 0, number = 0;
    for (uint32_t i = 0; i < pattern.getCommentCount(); ++i) {
        const char* comment = pattern.getComment(i);
        if (pattern.getCommentKind(i) == Pattern::DESCRIPTION &&
            std::strncmp(comment, label, std::strlen(label)) == 0) {
            ++found;
            char* end = nullptr;
            number = int(std::strtol(comment + std::strlen(label), &end, 10));
            if (rest != nullptr) {
                *rest = end;
            }
        }
    }
    EXPECT_EQ(1, found) << "lines \"" << label << "<n>\"";
    return number;
}

// Steps the pattern until its cells come back, anywhere, within `period`
// generations, and checks that they take all of them. Returns the move.
std::pair<int, int> checkRepeatsAfter(Placed& placed, int period) {
    for (int g = 1; g < period; ++g) {
        placed.world.step();
        EXPECT_NE(normalised(liveCells(placed.world)), normalised(placed.start))
            << "back already after " << g << " generations";
    }
    placed.world.step();
    const CellSet cells = liveCells(placed.world);
    EXPECT_EQ(normalised(cells), normalised(placed.start)) << "not back after " << period;
    if (cells.empty() || placed.start.empty()) {
        return std::make_pair(0, 0);
    }
    return std::make_pair(int(cells.begin()->first) - int(placed.start.begin()->first),
                          int(cells.begin()->second) - int(placed.start.begin()->second));
}

void checkStill(const Fact& fact) {
    Placed placed(fact);
    placed.world.step();
    EXPECT_EQ(liveCells(placed.world), placed.start);
}

void checkOscillates(const Fact& fact) {
    Placed placed(fact);
    const int period = statedNumber(placed.pattern, "Period ");
    ASSERT_GT(period, 1);
    EXPECT_EQ(checkRepeatsAfter(placed, period), std::make_pair(0, 0)) << "it moved";
}

// A speed "<k>c/<p>", or "<k>c/<p> diagonal", with k 1 when left out: k cells
// every p generations, along a row or column or (diagonal) both at once.
void checkFlies(const Fact& fact) {
    Placed placed(fact);
    const int period = statedNumber(placed.pattern, "Period ");
    std::string speed;
    const int cells = statedNumber(placed.pattern, "Speed ", &speed);
    unsigned slow = 0;
    char diagonal[16] = "";
    ASSERT_GE(std::sscanf(speed.c_str(), "c/%u %15s", &slow, diagonal), 1)
        << "\"Speed <k>c/<p>\", not \"" << speed << "\"";
    const int k = cells == 0 ? 1 : cells; // "c/4": no number before the c
    ASSERT_GT(period, 0);
    ASSERT_GT(slow, 0u);
    ASSERT_EQ(0, k * period % int(slow)) << "a period that is no whole number of moves";
    const int move = k * period / int(slow);
    const std::pair<int, int> moved = checkRepeatsAfter(placed, period);
    if (std::string(diagonal) == "diagonal") {
        EXPECT_EQ(move, std::abs(moved.first));
        EXPECT_EQ(move, std::abs(moved.second));
    } else {
        EXPECT_STREQ("", diagonal);
        EXPECT_EQ(move, std::abs(moved.first) + std::abs(moved.second));
        EXPECT_EQ(0, moved.first * moved.second) << "along a row or a column";
    }
}

void checkGun(const Fact& fact) {
    Placed placed(fact);
    steps(placed.world, fact.generations);
    CellSet first;
    size_t before = 0;
    for (uint32_t shots = 0; shots <= 3; ++shots) {
        if (shots > 0) {
            steps(placed.world, fact.period);
        }
        CellSet gun, outside;
        for (const Cell& cell : liveCells(placed.world)) {
            (placed.inside(cell, uint32_t(fact.dx)) ? gun : outside).insert(cell);
        }
        if (shots == 0) {
            first = gun;
            before = outside.size();
            continue;
        }
        EXPECT_EQ(gun, first) << "after " << shots << " periods";
        EXPECT_EQ(outside.size(), before + 5 * shots) << "cells outside after " << shots;
        EXPECT_EQ(gliders(outside).size() * 5, outside.size()) << "all gliders";
    }
}

void checkEatsGliders(const Fact& fact) {
    Placed placed(fact);
    steps(placed.world, fact.generations);
    const CellSet before = liveCells(placed.world);
    steps(placed.world, fact.period);
    EXPECT_EQ(liveCells(placed.world), before);
}

// The glider the file sends in, which must be there alone.
CellSet incomingGlider(const CellSet& start) {
    const std::vector<CellSet> found = gliders(start);
    EXPECT_EQ(1u, found.size()) << "gliders sent in";
    return found.empty() ? CellSet() : found[0];
}

void checkEats(const Fact& fact) {
    Placed placed(fact);
    const CellSet eater = without(placed.start, incomingGlider(placed.start));
    steps(placed.world, fact.generations - 1);
    EXPECT_NE(liveCells(placed.world), eater) << "eaten already";
    placed.world.step();
    EXPECT_EQ(liveCells(placed.world), eater);
}

void checkReflects(const Fact& fact) {
    Placed placed(fact);
    const CellSet in = incomingGlider(placed.start);
    const CellSet reflector = without(placed.start, in);
    steps(placed.world, fact.generations);
    const std::vector<CellSet> out = gliders(without(liveCells(placed.world), reflector));
    ASSERT_EQ(1u, out.size()) << "gliders flying off";
    EXPECT_EQ(without(liveCells(placed.world), out[0]), reflector) << "the reflector mended";
    const Point inHeading = gliderHeading(in), outHeading = gliderHeading(out[0]);
    const int dot = int(inHeading.x) * int(outHeading.x) + int(inHeading.y) * int(outHeading.y);
    EXPECT_EQ(fact.turn == 180 ? -2 : 0, dot) << "turned by " << fact.turn << " degrees";
}

// The acorn's 5206 generations in a world wide enough for its gliders take
// seconds in an optimised build for this machine, and many times that
// unoptimised (the sanitizer build) or emulated (the ARM build), so only the
// former steps them.
#if defined(NDEBUG) && !defined(__arm__)
const bool longRunsAreCheap = true;
#else
const bool longRunsAreCheap = false;
#endif

void checkSettles(const Fact& fact) {
    if (fact.generations > 2000 && !longRunsAreCheap) {
        GTEST_SKIP() << "stepped only in the native optimised build";
    }
    Placed placed(fact);
    steps(placed.world, fact.generations - 1);
    EXPECT_NE(placed.world.getPopulation(), fact.population) << "settled already";
    for (int g = 0; g < 4; ++g) {
        placed.world.step();
        EXPECT_EQ(placed.world.getPopulation(), fact.population)
            << "generation " << fact.generations + g;
    }
}

// The cells of the last 20 columns that hold live cells.
CellSet front(const World& world) {
    const CellSet cells = liveCells(world);
    uint32_t last = 0;
    for (const Cell& cell : cells) {
        last = std::max(last, cell.first);
    }
    CellSet ahead;
    for (const Cell& cell : cells) {
        if (cell.first + 20 > last) {
            ahead.insert(cell);
        }
    }
    return ahead;
}

void checkPuffer(const Fact& fact) {
    Placed placed(fact);
    // Its start is a move away from any column of the world's middle: begin
    // near the left edge instead, for room to travel.
    placed.world.clear();
    placePattern(placed.world, placed.pattern, Point(30, placed.at.y));
    steps(placed.world, std::max(fact.period, fact.generations));
    const CellSet before = front(placed.world);
    const uint32_t population = placed.world.getPopulation();
    const size_t flying = gliders(liveCells(placed.world)).size();
    steps(placed.world, fact.period);
    EXPECT_EQ(front(placed.world), shifted(before, fact.dx, 0));
    EXPECT_GT(placed.world.getPopulation(), population) << "nothing left behind";
    if (fact.kind == RAKE) {
        EXPECT_GT(gliders(liveCells(placed.world)).size(), flying) << "no glider more";
    }
}

} // namespace

TEST(PatternLibrary, EveryFileReadsFitsTheWorldAndHasANameAndAKnownFact) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LIFE_TEST_PATTERN_DIR)) {
        if (!entry.is_directory()) {
            files.push_back(
                entry.path().lexically_relative(LIFE_TEST_PATTERN_DIR).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> known;
    for (const Fact& fact : facts) {
        known.push_back(fact.file);
    }
    std::sort(known.begin(), known.end());
    EXPECT_EQ(files, known) << "every pattern shipped, and only those, has its fact below";
    EXPECT_GE(files.size(), 100u);

    std::set<std::string> folders;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string folder = file.substr(0, file.find('/'));
        EXPECT_NE(std::end(kinds), std::find(std::begin(kinds), std::end(kinds), folder))
            << "not in the folder of a kind";
        folders.insert(folder);
        const std::string name = file.substr(file.find('/') + 1);
        EXPECT_EQ(std::string::npos,
                  name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-."))
            << "lower-case words with '-'";
        EXPECT_EQ(patternFormatOf(file.c_str()), PATTERN_RLE);
        Pattern pattern;
        PatternError error;
        ASSERT_TRUE(readPatternFile(libraryPath(file).c_str(), gameWorld, pattern, error))
            << error.getMessage();
        EXPECT_STRNE(pattern.getName(), "");
        EXPECT_GT(pattern.getPopulation(), 0u);
    }
    EXPECT_EQ(std::size(kinds), folders.size()) << "a kind without patterns";
}

class PatternLibraryFact : public ::testing::TestWithParam<Fact> {};

TEST_P(PatternLibraryFact, HoldsWhenStepped) {
    const Fact& fact = GetParam();
    switch (fact.kind) {
    case STILL:
        checkStill(fact);
        break;
    case OSCILLATES:
        checkOscillates(fact);
        break;
    case FLIES:
        checkFlies(fact);
        break;
    case GUN:
        checkGun(fact);
        break;
    case EATS_GLIDERS:
        checkEatsGliders(fact);
        break;
    case EATS:
        checkEats(fact);
        break;
    case REFLECTS:
        checkReflects(fact);
        break;
    case SETTLES:
        checkSettles(fact);
        break;
    case PUFFER:
    case RAKE:
        checkPuffer(fact);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Library, PatternLibraryFact, ::testing::ValuesIn(facts),
                         [](const ::testing::TestParamInfo<Fact>& info) {
                             std::string name = info.param.file;
                             name = name.substr(name.find('/') + 1);
                             name = name.substr(0, name.size() - 4);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
