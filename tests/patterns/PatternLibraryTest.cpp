// The pattern library the game ships: every file reads, has a name and fits
// the game's world, and each pattern does what it is known for when the real
// World steps it far from the edge: oscillators return after their period and
// not before, spaceships come back moved, guns add a glider every period,
// methuselahs end as they are known to.
#include "patterns/PatternFile.h"
#include "patterns/PatternWorld.h"
#include "support/WorldChecks.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

const Point gameWorld(300, 250);

enum Kind {
    REPEATS,     // after `period` generations, the same cells moved by (dx, dy)
    GUN,         // the gun itself back after each period, with a glider more outside
    SETTLES,     // `population` cells from generation `generations` on, and not before
    PUFFER,      // its front back after each period, moved by (dx, 0), and more behind
    EATS_GLIDERS // after `generations`, the same cells again every period
};

struct Fact {
    const char* file;
    Kind kind;
    int period;
    int dx, dy;
    int generations;
    uint32_t population;
    uint32_t worldSide; // the square world it is stepped in; 0 for the game's own
};

// Names the fact by its file in test output.
void PrintTo(const Fact& fact, std::ostream* out) {
    *out << fact.file;
}

Fact repeats(const char* file, int period, int dx = 0, int dy = 0) {
    return Fact{file, REPEATS, period, dx, dy, 0, 0, 0};
}

const Fact facts[] = {
    repeats("block.rle", 1),
    repeats("beehive.rle", 1),
    repeats("loaf.rle", 1),
    repeats("boat.rle", 1),
    repeats("tub.rle", 1),
    repeats("eater-1.rle", 1),
    repeats("blinker.rle", 2),
    repeats("toad.rle", 2),
    repeats("beacon.rle", 2),
    repeats("clock.rle", 2),
    repeats("pulsar.rle", 3),
    repeats("octagon-2.rle", 5),
    repeats("figure-eight.rle", 8),
    repeats("koks-galaxy.rle", 8),
    repeats("tumbler.rle", 14),
    repeats("pentadecathlon.rle", 15),
    repeats("queen-bee-shuttle.rle", 30),
    repeats("glider.rle", 4, 1, 1),
    repeats("lightweight-spaceship.rle", 4, -2, 0),
    repeats("middleweight-spaceship.rle", 4, -2, 0),
    repeats("heavyweight-spaceship.rle", 4, -2, 0),
    {"gosper-glider-gun.rle", GUN, 30, 0, 0, 0, 0, 0},
    {"simkin-glider-gun.rle", GUN, 120, 0, 0, 0, 0, 0},
    {"gosper-glider-gun-with-eater.rle", EATS_GLIDERS, 30, 0, 0, 240, 0, 0},
    {"puffer-train.rle", PUFFER, 140, 70, 0, 0, 0, 0},
    // Its gliders fly about 280 cells by the time it settles.
    {"r-pentomino.rle", SETTLES, 0, 0, 0, 1103, 116, 700},
    {"diehard.rle", SETTLES, 0, 0, 0, 130, 0, 0},
    {"acorn.rle", SETTLES, 0, 0, 0, 5206, 633, 2800},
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

void steps(World& world, int generations) {
    for (int g = 0; g < generations; ++g) {
        world.step();
    }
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

    // Whether the 1-based cell lies inside the pattern's own rectangle.
    bool inside(const Cell& cell) const {
        return cell.first > at.x && cell.first <= at.x + pattern.getSize().x &&
               cell.second > at.y && cell.second <= at.y + pattern.getSize().y;
    }

    Pattern pattern;
    World world;
    Point at;
    CellSet start;
};

void checkRepeats(const Fact& fact) {
    Placed placed(fact);
    for (int g = 1; g < fact.period; ++g) {
        placed.world.step();
        ASSERT_NE(normalised(liveCells(placed.world)), normalised(placed.start))
            << "back already after " << g << " generations";
    }
    placed.world.step();
    EXPECT_EQ(liveCells(placed.world), shifted(placed.start, fact.dx, fact.dy));
}

void checkGun(const Fact& fact) {
    Placed placed(fact);
    for (uint32_t shots = 1; shots <= 3; ++shots) {
        steps(placed.world, fact.period);
        CellSet gun, gliders;
        for (const Cell& cell : liveCells(placed.world)) {
            (placed.inside(cell) ? gun : gliders).insert(cell);
        }
        EXPECT_EQ(gun, placed.start) << "after " << shots << " periods";
        EXPECT_EQ(gliders.size(), 5 * shots) << "glider cells after " << shots << " periods";
    }
}

void checkEatsGliders(const Fact& fact) {
    Placed placed(fact);
    steps(placed.world, fact.generations);
    const CellSet before = liveCells(placed.world);
    steps(placed.world, fact.period);
    EXPECT_EQ(liveCells(placed.world), before);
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
    steps(placed.world, fact.period);
    const CellSet before = front(placed.world);
    const uint32_t population = placed.world.getPopulation();
    steps(placed.world, fact.period);
    EXPECT_EQ(front(placed.world), shifted(before, fact.dx, 0));
    EXPECT_GT(placed.world.getPopulation(), population) << "nothing left behind";
}

} // namespace

TEST(PatternLibrary, EveryFileReadsFitsTheWorldAndHasANameAndAKnownFact) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(LIFE_TEST_PATTERN_DIR)) {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> known;
    for (const Fact& fact : facts) {
        known.push_back(fact.file);
    }
    std::sort(known.begin(), known.end());
    EXPECT_EQ(files, known) << "every pattern shipped, and only those, has its fact below";
    EXPECT_GE(files.size(), 24u);

    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(patternFormatOf(file.c_str()), PATTERN_RLE);
        Pattern pattern;
        PatternError error;
        ASSERT_TRUE(readPatternFile(libraryPath(file).c_str(), gameWorld, pattern, error))
            << error.getMessage();
        EXPECT_STRNE(pattern.getName(), "");
        EXPECT_GT(pattern.getPopulation(), 0u);
    }
}

class PatternLibraryFact : public ::testing::TestWithParam<Fact> {};

TEST_P(PatternLibraryFact, HoldsWhenStepped) {
    const Fact& fact = GetParam();
    switch (fact.kind) {
    case REPEATS:
        checkRepeats(fact);
        break;
    case GUN:
        checkGun(fact);
        break;
    case EATS_GLIDERS:
        checkEatsGliders(fact);
        break;
    case SETTLES:
        checkSettles(fact);
        break;
    case PUFFER:
        checkPuffer(fact);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Library, PatternLibraryFact, ::testing::ValuesIn(facts),
                         [](const ::testing::TestParamInfo<Fact>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.size() - 4);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
