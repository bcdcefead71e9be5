// The population graph's data as the play state feeds it: every generation's
// population, whatever the step size, and the run kept true through edits,
// undo, rewind and new worlds. Checked against a plain model: every
// (generation, population) the test itself saw, with a world stepped beside
// the play state's for the populations.
#include "play/PlayState.h"
#include "support/RandomSoup.h"
#include "world/WorldFormat.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

typedef std::vector<std::pair<uint32_t, uint32_t> > Generations;

// The play state's graph against the model's last PopulationGraph::kept entries.
void expectGraph(const PlayState& play, const Generations& model) {
    const size_t kept = PopulationGraph::kept;
    const size_t shown = std::min(model.size(), kept);
    const PopulationGraph& graph = play.getGraph();
    ASSERT_EQ(shown, graph.count());
    const size_t start = model.size() - shown;
    EXPECT_EQ(model[start].first, graph.oldest());
    EXPECT_EQ(model.back().first, graph.newest());
    uint32_t low = model[start].second;
    uint32_t high = low;
    for (size_t i = 0; i < shown; ++i) {
        ASSERT_EQ(model[start + i].second, graph.population(static_cast<uint32_t>(i)))
            << "generation " << model[start + i].first;
        low = std::min(low, model[start + i].second);
        high = std::max(high, model[start + i].second);
    }
    EXPECT_EQ(low, graph.lowest());
    EXPECT_EQ(high, graph.highest());
}

// The model after a change at the world's generation: later ones dropped.
void changeModel(Generations& model, const World& world) {
    while (!model.empty() && model.back().first >= world.getGeneration()) {
        model.pop_back();
    }
    model.push_back(std::make_pair(world.getGeneration(), world.getPopulation()));
}

// `steps` steps of the play state, the reference world stepped beside it,
// each generation's population added to the model.
void stepBoth(PlayState& play, World& reference, Generations& model, uint32_t steps) {
    for (uint32_t i = 0; i < steps; ++i) {
        play.stepNow(0);
    }
    for (uint32_t i = 0; i < steps * play.getStepSize(); ++i) {
        reference.step();
        model.push_back(std::make_pair(reference.getGeneration(), reference.getPopulation()));
    }
}

class PopulationGraphTest : public ::testing::Test {
protected:
    PopulationGraphTest()
        : play(lifetest::benchmarkSoupSize), reference(lifetest::benchmarkSoupSize) {
        lifetest::plantBenchmarkSoup(reference);
        std::stringstream text;
        text << reference;
        play.read(text);
        model.push_back(std::make_pair(0u, reference.getPopulation()));
    }

    PlayState play;
    World reference;
    Generations model;
};

} // namespace

TEST_F(PopulationGraphTest, EveryGenerationCountsAtEveryStepSize) {
    expectGraph(play, model);
    stepBoth(play, reference, model, 120); // fewer than kept, then more
    expectGraph(play, model);
    stepBoth(play, reference, model, 250);
    expectGraph(play, model);
    play.setStepSize(1000);
    stepBoth(play, reference, model, 1);
    EXPECT_EQ(1370u, play.getWorld().getGeneration());
    expectGraph(play, model);
    // The timer's steps count as stepNow's do.
    play.setStepSize(10);
    play.tick(play.getNextGenerationTime());
    stepBoth(play, reference, model, 0);
    for (uint32_t i = 0; i < 10; ++i) {
        reference.step();
        model.push_back(std::make_pair(reference.getGeneration(), reference.getPopulation()));
    }
    expectGraph(play, model);
}

TEST_F(PopulationGraphTest, RewindShowsTheGraphAsItWasThen) {
    stepBoth(play, reference, model, 40);
    play.toggleCell(Point(3, 3)); // a change: the next step takes the rewind point
    reference.toggleCell(3, 3);
    changeModel(model, reference);
    expectGraph(play, model);
    play.setStepSize(1000);
    stepBoth(play, reference, model, 1);
    const Generations beforeRewind = model;
    ASSERT_TRUE(play.rewind());
    EXPECT_EQ(40u, play.getWorld().getGeneration());
    changeModel(model, play.getWorld());
    expectGraph(play, model);
    EXPECT_EQ(41u, play.getGraph().count());
    // Undoing the rewind brings the thousand generations back.
    ASSERT_TRUE(play.undo());
    expectGraph(play, beforeRewind);
}

TEST_F(PopulationGraphTest, UndoGivesAnEditedGenerationItsPopulationBack) {
    stepBoth(play, reference, model, 30);
    const uint32_t before = reference.getPopulation();
    // An edit of several cells, one undo step.
    play.beginEdit();
    for (uint32_t x = 1; x <= 5; ++x) {
        play.setCell(Point(x, 1), true);
        reference.setCell(x, 1, true);
    }
    changeModel(model, reference);
    expectGraph(play, model);
    play.setStepSize(1000);
    stepBoth(play, reference, model, 1);
    expectGraph(play, model);
    // Back to before the edit: the thousand generations after it go, and
    // generation 30 has its population from before the edit again.
    ASSERT_TRUE(play.undo());
    EXPECT_EQ(30u, play.getWorld().getGeneration());
    EXPECT_EQ(before, play.getWorld().getPopulation());
    changeModel(model, play.getWorld());
    expectGraph(play, model);
    EXPECT_EQ(before, play.getGraph().population(30));
}

TEST_F(PopulationGraphTest, ANewWorldStartsTheRunAfresh) {
    stepBoth(play, reference, model, 20);
    play.clear();
    model.assign(1, std::make_pair(0u, 0u));
    expectGraph(play, model);
    play.fillRandom(3);
    model.assign(1, std::make_pair(0u, play.getWorld().getPopulation()));
    expectGraph(play, model);
    play.stepNow(0);
    EXPECT_EQ(2u, play.getGraph().count());
}

// The data class alone, where the play state cannot reach: a run across the
// generation count's wrap-around, and changes outside the run.
TEST(PopulationGraph, RunsAcrossTheWrapAndRestartsOutsideIt) {
    PopulationGraph graph;
    const uint32_t start = 0xffffffffu - 5;
    graph.restart(start, 7);
    for (uint32_t i = 1; i <= 10; ++i) {
        graph.generationMade(start + i, 7 + i);
    }
    EXPECT_EQ(11u, graph.count());
    EXPECT_EQ(start, graph.oldest());
    EXPECT_EQ(4u, graph.newest());
    EXPECT_EQ(17u, graph.population(10));
    graph.changed(1, 100); // inside the run, past the wrap
    EXPECT_EQ(8u, graph.count());
    EXPECT_EQ(100u, graph.population(7));
    EXPECT_EQ(100u, graph.highest());
    EXPECT_EQ(7u, graph.lowest());

    const struct {
        const char* what;
        bool generation;
        uint32_t at;
        uint32_t expectedCount;
    } cases[] = {
        {"a generation not after the newest", true, 50, 1},
        {"a change before the oldest", false, start - 1, 1},
        {"a change past the generation after the newest", false, 3, 1},
        {"a change at the generation after the newest", false, 2, 9},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        PopulationGraph run;
        run.restart(start, 1);
        for (uint32_t g = 1; g <= 7; ++g) {
            run.generationMade(start + g, 1);
        }
        if (cases[i].generation) {
            run.generationMade(cases[i].at, 9);
        } else {
            run.changed(cases[i].at, 9);
        }
        EXPECT_EQ(cases[i].expectedCount, run.count()) << cases[i].what;
        EXPECT_EQ(cases[i].at, run.newest()) << cases[i].what;
        EXPECT_EQ(9u, run.population(run.count() - 1)) << cases[i].what;
    }
}
