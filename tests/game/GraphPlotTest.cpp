// The graph page's plot, every pixel of its box against a plain reference
// drawn here from the plot's contract (floating point, one age at a time), on
// a surface of its own and on the game's screen as the page shows it.
#include "game/GraphPlot.h"

#include "game/Layout.h"
#include "support/GameFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

// What the box should show: true where the line is, by row then column.
typedef std::vector<std::vector<bool> > Plot;

// The reference: age a lies at column position a * (w - 1) / (n - 1) and
// row (h - 1) - floor((p - low) * (h - 1) / (high - low)); each column
// holds the rows of the ages it reaches back to from the age before it.
Plot reference(const std::vector<uint32_t>& counts, int width, int height) {
    Plot plot(height, std::vector<bool>(width, false));
    const double low = *std::min_element(counts.begin(), counts.end());
    const double high = *std::max_element(counts.begin(), counts.end());
    const auto rowOf = [&](double count) {
        return high == low
                   ? (height - 1) / 2
                   : height - 1 - int(std::floor((count - low) * (height - 1) / (high - low)));
    };
    const size_t n = counts.size();
    size_t previous = 0;
    for (int column = 0; column < width; ++column) {
        const size_t age = n == 1 ? 0 : size_t(std::floor(double(column) * (n - 1) / (width - 1)));
        for (size_t a = previous; a <= age; ++a) {
            const int from = rowOf(counts[a]);
            const int to = rowOf(counts[previous]);
            for (int row = std::min(from, to); row <= std::max(from, to); ++row) {
                plot[row][column] = true;
            }
        }
        previous = age;
    }
    return plot;
}

// Fills `graph` with `counts` as generations from `first` on; the counts the
// graph keeps (its last PopulationGraph::kept).
std::vector<uint32_t> feed(PopulationGraph& graph, uint32_t first,
                           const std::vector<uint32_t>& counts) {
    graph.restart(first, counts[0]);
    for (size_t i = 1; i < counts.size(); ++i) {
        graph.generationMade(first + uint32_t(i), counts[i]);
    }
    const size_t kept = std::min<size_t>(counts.size(), PopulationGraph::kept);
    return std::vector<uint32_t>(counts.end() - kept, counts.end());
}

// Every pixel of the box at (left, top) on `surface` against `expected`
// (black where the line is, `paper` elsewhere); the first few that differ.
std::string differences(SDL_Surface* surface, int left, int top, const Plot& expected,
                        Uint32 paper) {
    std::string found;
    int shown = 0;
    for (size_t row = 0; row < expected.size(); ++row) {
        for (size_t column = 0; column < expected[row].size(); ++column) {
            const Uint32 want =
                expected[row][column] ? SDL_MapRGB(surface->format, 0, 0, 0) : paper;
            if (pixelAt(surface, left + int(column), top + int(row)) != want && shown++ < 5) {
                found += " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
            }
        }
    }
    return found;
}

std::vector<uint32_t> wave(size_t length, uint32_t base, uint32_t swing) {
    std::vector<uint32_t> counts;
    for (size_t i = 0; i < length; ++i) {
        counts.push_back(base + uint32_t((i * 7919u) % (swing + 1)));
    }
    return counts;
}

} // namespace

TEST(GraphPlotTest, EveryPixelOfTheBoxIsTheReferencePlots) {
    const struct {
        const char* what;
        std::vector<uint32_t> counts;
        int width;
        int height;
    } cases[] = {
        {"one generation", {42}, 20, 10},
        {"a flat run", std::vector<uint32_t>(50, 7), 30, 11},
        {"fewer generations than columns", wave(9, 100, 50), 40, 20},
        {"more generations than columns, kept ones only", wave(400, 1000, 75000), 126, 90},
        {"a spike a column holds", {5, 5, 5, 90000, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 4, 30},
        {"counts past what 32 bits multiply", {0, 4000000000u, 123456789u, 4294967295u}, 7, 90},
    };
    for (const auto& c : cases) {
        SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, c.width + 4, c.height + 4, 16,
                                                    0xf800, 0x07e0, 0x001f, 0);
        ASSERT_NE(nullptr, surface);
        const Uint32 paper = SDL_MapRGB(surface->format, 255, 255, 255);
        SDL_FillRect(surface, nullptr, paper);
        PopulationGraph graph;
        const std::vector<uint32_t> kept = feed(graph, 0xffffff00u, c.counts);
        graphplot::draw(surface, graph, 2, 2, c.width, c.height);
        // The box and a margin of two pixels round it, which stays paper.
        Plot expected(c.height + 4, std::vector<bool>(c.width + 4, false));
        const Plot plot = reference(kept, c.width, c.height);
        for (int row = 0; row < c.height; ++row) {
            for (int column = 0; column < c.width; ++column) {
                expected[row + 2][column + 2] = plot[row][column];
            }
        }
        EXPECT_EQ("", differences(surface, 0, 0, expected, paper)) << c.what;
        SDL_FreeSurface(surface);
    }
}

TEST(GraphPlotTest, ABoxPastTheScreensEdgeIsClipped) {
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 10, 10, 16, 0xf800, 0x07e0, 0x001f, 0);
    ASSERT_NE(nullptr, surface);
    const Uint32 paper = SDL_MapRGB(surface->format, 255, 255, 255);
    SDL_FillRect(surface, nullptr, paper);
    PopulationGraph graph;
    const std::vector<uint32_t> kept = feed(graph, 0, wave(30, 0, 9));
    graphplot::draw(surface, graph, -5, -5, 20, 20);
    const Plot plot = reference(kept, 20, 20);
    Plot expected(10, std::vector<bool>(10, false));
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            expected[row][column] = plot[row + 5][column + 5];
        }
    }
    EXPECT_EQ("", differences(surface, 0, 0, expected, paper));
    SDL_FreeSurface(surface);
}

class GraphPageTest : public GameFixture {
protected:
    // The plot's box on the screen against the reference of the world's graph.
    std::string boxDifferences() {
        const PopulationGraph& graph = view().graph();
        std::vector<uint32_t> counts;
        for (uint32_t age = 0; age < graph.count(); ++age) {
            counts.push_back(graph.population(age));
        }
        SDL_Surface* screen = game->getScreen();
        return differences(screen, layout::screenWidth - layout::pageWidth + layout::graphLeft,
                           layout::pageTop + layout::graphTop,
                           reference(counts, layout::graphWidth, layout::graphHeight),
                           SDL_MapRGB(screen->format, 255, 255, 255));
    }
};

// The page opens from the options page's Graph line, follows the world while
// it runs, and B on its own line goes back to the options page.
TEST_F(GraphPageTest, TheGraphLineOpensAPageThatFollowsTheWorld) {
    startQuietly();
    game->randomSoup();
    tap(BUTTON_L);
    const menu::PageTable& options = menu::pages[menu::OPTIONS_PAGE];
    int graphLine = 1;
    while (options.lines[graphLine - 1].action != menu::OPEN_PAGE ||
           options.lines[graphLine - 1].value != menu::GRAPH_PAGE) {
        ++graphLine;
    }
    while (menu().selected(menu::OPTIONS_PAGE) != graphLine) {
        tap(UP);
    }
    tap(BUTTON_B);
    ASSERT_TRUE(game->isGraphShown());
    EXPECT_EQ("", boxDifferences());
    tap(BUTTON_A); // run
    frames(20, 100);
    EXPECT_GT(view().graph().count(), 10u);
    EXPECT_EQ(view().generation(), view().graph().newest());
    EXPECT_EQ("", boxDifferences());
    tap(BUTTON_B); // its Back line
    EXPECT_FALSE(game->isGraphShown());
    EXPECT_EQ(menu::OPTIONS_PAGE, menu().openPage());
    EXPECT_TRUE(menu().isActive());
}
