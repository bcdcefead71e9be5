// The New page's choices: stepping through them, what a pattern offers, and
// the words that name a world's rule and topology.
#include "play/NewWorldChoice.h"

#include "patterns/Pattern.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Returns a std::string so that the words outlive the local buffer, and so that EXPECT_EQ compares
// characters rather than pointers.
std::string text(const NewWorldChoice& choice, NewWorldChoice::Part part) {
    char described[NewWorldChoice::textSize];
    choice.describe(part, described);
    return described;
}

std::string world(const char* ruleText, Topology topology, uint32_t room) {
    Rule rule;
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot stand
    // in a function that returns a string.
    EXPECT_EQ(Rule::RULE_OK, Rule::parse(ruleText, rule)) << ruleText;
    // `room` counts characters without the terminating null, so this buffer serves rooms up to 40.
    char described[41];
    describeWorld(rule, topology, room, described);
    return described;
}

} // namespace

TEST(NewWorldChoice, StepsThroughEverySizeTopologyAndNamedRule) {
    NewWorldChoice choice;
    EXPECT_EQ(Point(300, 250), choice.size());
    EXPECT_EQ(TOPOLOGY_BOUNDED, choice.topology());
    EXPECT_TRUE(choice.rule().isConway());
    // The first size stands again at the end to show that next() wraps after the fourth. The loop
    // steps once more after that check, which leaves the choice at 150 x 125.
    const char* const sizes[] = {"300 x 250", "150 x 125", "600 x 500", "1000 x 1000", "300 x 250"};
    for (const char* size : sizes) {
        EXPECT_EQ(size, text(choice, NewWorldChoice::SIZE));
        choice.next(NewWorldChoice::SIZE);
    }
    EXPECT_EQ("Bounded", text(choice, NewWorldChoice::EDGES));
    choice.next(NewWorldChoice::EDGES);
    EXPECT_EQ("Torus", text(choice, NewWorldChoice::EDGES));
    EXPECT_EQ(TOPOLOGY_TORUS, choice.topology());
    for (uint32_t i = 0; i < Rule::namedCount(); ++i) {
        ASSERT_TRUE(choice.choose(NewWorldChoice::RULE, i));
        EXPECT_EQ(Rule::namedAt(i), choice.rule());
        EXPECT_EQ(Rule::nameAt(i), text(choice, NewWorldChoice::RULE));
    }
    // One past the last index is refused, for rules as for the four sizes (0 to 3), and the rule
    // chosen last in the loop stays.
    EXPECT_FALSE(choice.choose(NewWorldChoice::RULE, Rule::namedCount()));
    EXPECT_FALSE(choice.choose(NewWorldChoice::SIZE, 4));
    EXPECT_EQ(Rule::namedAt(Rule::namedCount() - 1), choice.rule());
}

TEST(NewWorldChoice, APatternOffersItsNamedRuleAndItsGrid) {
    const struct {
        const char* rule; // null: the pattern names none
        bool grid;
        Topology topology;
        Point gridSize;
        const char *size, *edges, *ruleName; // the choices after the offer
    } cases[] = {
        {nullptr, false, TOPOLOGY_BOUNDED, Point(0, 0), "150 x 125", "Bounded", "Seeds"},
        {"B36/S23", false, TOPOLOGY_BOUNDED, Point(0, 0), "150 x 125", "Bounded", "HighLife"},
        {"B36/S23", true, TOPOLOGY_TORUS, Point(600, 500), "600 x 500", "Torus", "HighLife"},
        // A size not offered and a rule not named leave those choices.
        {"B45/S2", true, TOPOLOGY_TORUS, Point(64, 64), "150 x 125", "Torus", "Seeds"},
        {"B3/S23", true, TOPOLOGY_BOUNDED, Point(1000, 1000), "1000 x 1000", "Bounded", "Life"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule != nullptr ? c.rule : "no rule");
        NewWorldChoice choice;
        // Start away from the default size and rule, so that a choice the offer leaves alone (150
        // x 125, Seeds) differs from one it sets, even when it sets Life.
        choice.next(NewWorldChoice::SIZE);
        ASSERT_TRUE(choice.choose(NewWorldChoice::RULE, 3));
        Pattern pattern;
        if (c.rule != nullptr) {
            Rule rule;
            ASSERT_EQ(Rule::RULE_OK, Rule::parse(c.rule, rule));
            pattern.setRule(rule);
        }
        // Without a grid the pattern offers neither size nor edges, and the row's gridSize goes
        // unused.
        if (c.grid) {
            pattern.setGrid(c.topology, c.gridSize);
        }
        choice.offer(pattern);
        EXPECT_EQ(c.size, text(choice, NewWorldChoice::SIZE));
        EXPECT_EQ(c.edges, text(choice, NewWorldChoice::EDGES));
        EXPECT_EQ(c.ruleName, text(choice, NewWorldChoice::RULE));
    }
}

TEST(NewWorldChoice, AWorldIsNamedInTheRoomGiven) {
    // Life on a bounded grid gets no words at all; Life is named only once the torus has to be
    // told.
    EXPECT_EQ("", world("B3/S23", TOPOLOGY_BOUNDED, 14));
    EXPECT_EQ("Life torus", world("B3/S23", TOPOLOGY_TORUS, 14));
    EXPECT_EQ("HighLife", world("B36/S23", TOPOLOGY_BOUNDED, 14));
    EXPECT_EQ("HighLife torus", world("B36/S23", TOPOLOGY_TORUS, 14));
    // "HighLife torus" takes 14 characters. With room for 13 the topology goes as a whole word and
    // the rule's name stays.
    EXPECT_EQ("HighLife", world("B36/S23", TOPOLOGY_TORUS, 13));
    EXPECT_EQ("B3/S012345678", world("B3/S012345678", TOPOLOGY_BOUNDED, 14));
    // With " torus" this would take 17 characters, so the name stands alone.
    EXPECT_EQ("Day & Night", world("B3678/S34678", TOPOLOGY_TORUS, 14));
    EXPECT_EQ("B45/S2 torus", world("B45/S2", TOPOLOGY_TORUS, 14));
    // A rule's text too long by itself is cut at the room: 13 of its 16 characters are kept.
    EXPECT_EQ("B012345678/S0", world("B012345678/S0123", TOPOLOGY_TORUS, 13));
}
