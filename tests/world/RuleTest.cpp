// Reading, writing and naming rules: every notation the game accepts, and
// every kind of text it refuses with what it found.
#include "world/Rule.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The returned string is built from a plain char array, so write must end the text with a zero
// byte. The longest rule, B012345678/S012345678, takes 21 characters and that byte, which textSize
// has to cover.
std::string textOf(const Rule& rule) {
    char text[Rule::textSize];
    rule.write(text);
    return text;
}

} // namespace

// Letters may come in either case and either order, but digits without letters put survivals
// first: 23/36 is written B36/S23. Digits come out ascending, so B63/S32 gives B36/S23.
TEST(Rule, ReadsBothNotationsAndWritesBirthsThenSurvivals) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"B3/S23", "B3/S23"},
        {"b3/s23", "B3/S23"},
        {"B36/S23", "B36/S23"},
        {"B63/S32", "B36/S23"},
        {"B2/S", "B2/S"},
        {"B/S", "B/S"},
        {"B3/S012345678", "B3/S012345678"},
        {"B012345678/S012345678", "B012345678/S012345678"},
        {"S23/B3", "B3/S23"},
        {"23/3", "B3/S23"},
        {"23/36", "B36/S23"},
        {"/2", "B2/S"},
        {"1357/1357", "B1357/S1357"},
        {"B0/S8", "B0/S8"},
    };
    for (const auto& c : cases) {
        Rule rule(0, 0);
        ASSERT_EQ(Rule::RULE_OK, Rule::parse(c.text, rule)) << c.text;
        EXPECT_EQ(c.written, textOf(rule)) << c.text;
        // The written form has to parse back to an equal rule, so write and parse must change
        // together.
        Rule again(0, 0);
        ASSERT_EQ(Rule::RULE_OK, Rule::parse(textOf(rule).c_str(), again)) << c.text;
        EXPECT_TRUE(rule == again) << c.text;
    }
}

TEST(Rule, RefusesWhatIsNotLifeLikeNamingWhatItFound) {
    // These digits repeat as well, yet RULE_TOO_LONG is expected: length is judged before content.
    const std::string thousands(5000, '3');
    const struct {
        // Two texts are joined at run time, so each case owns its string.
        std::string text;
        Rule::Problem problem;
    } cases[] = {
        {"", Rule::RULE_EMPTY},
        {"B" + thousands + "/S23", Rule::RULE_TOO_LONG},
        {std::string("B3/S23") + std::string(Rule::maxTextLength, ' '), Rule::RULE_TOO_LONG},
        {"B2/S34H", Rule::RULE_HEXAGONAL},
        {"23/3h", Rule::RULE_HEXAGONAL},
        {"B2ce3/S12", Rule::RULE_NON_TOTALISTIC},
        {"B3/S23-a", Rule::RULE_MALFORMED},
        {"B3/S2a3", Rule::RULE_NON_TOTALISTIC},
        {"23/3/4", Rule::RULE_GENERATIONS},
        {"B2/S/C3", Rule::RULE_GENERATIONS},
        {"B2/S/3", Rule::RULE_GENERATIONS},
        {"12/34/G5", Rule::RULE_GENERATIONS},
        {"R5,C0,M1,S34..58,B34..45,NM", Rule::RULE_LARGER_THAN_LIFE},
        {"r2,c2,m0,s2..3,b3..3", Rule::RULE_LARGER_THAN_LIFE},
        {"B33/S23", Rule::RULE_REPEATED_DIGIT},
        {"23/33", Rule::RULE_REPEATED_DIGIT},
        {"B39/S23", Rule::RULE_DIGIT_ABOVE_8},
        {"9/3", Rule::RULE_DIGIT_ABOVE_8},
        {"B3S23", Rule::RULE_MALFORMED},
        {"B3/B23", Rule::RULE_MALFORMED},
        {"X3/S23", Rule::RULE_MALFORMED},
        {"B3/", Rule::RULE_MALFORMED},
        {"/", Rule::RULE_OK},
        {" B3/S23", Rule::RULE_MALFORMED},
        {"B3 /S23", Rule::RULE_MALFORMED},
        {"Life", Rule::RULE_MALFORMED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size() > 40 ? c.text.substr(0, 40) + "..." : c.text);
        // Two different non-zero values, so a refused parse that cleared the rule or swapped its
        // halves would show.
        Rule rule(1, 2);
        EXPECT_EQ(c.problem, Rule::parse(c.text.c_str(), rule));
        // Only "/" skips these checks: it is accepted as a rule without digits and so replaces the
        // starting value, while "B3/" is refused.
        if (c.problem != Rule::RULE_OK) {
            EXPECT_TRUE(rule == Rule(1, 2)) << "a refused text changed the rule";
            EXPECT_NE(std::string(), Rule::describe(c.problem));
        }
    }
    // The std::string on one side makes this compare the wording, not two pointers.
    EXPECT_NE(std::string(Rule::describe(Rule::RULE_HEXAGONAL)),
              Rule::describe(Rule::RULE_GENERATIONS));
}

TEST(Rule, NamedRulesAreFoundBothWays) {
    const struct {
        const char* name;
        const char* text;
    } named[] = {
        {"Life", "B3/S23"},
        {"HighLife", "B36/S23"},
        {"Day & Night", "B3678/S34678"},
        {"Seeds", "B2/S"},
        {"Life without Death", "B3/S012345678"},
        {"2x2", "B36/S125"},
        {"Maze", "B3/S12345"},
        {"Morley", "B368/S245"},
        {"Replicator", "B1357/S1357"},
        {"Diamoeba", "B35678/S5678"},
    };
    // The loop indexes this table up to namedCount, so a mismatch has to stop the test before it
    // reads past the end. The table also follows the order of nameAt and namedAt.
    ASSERT_EQ(sizeof named / sizeof named[0], Rule::namedCount());
    for (size_t i = 0; i < Rule::namedCount(); ++i) {
        SCOPED_TRACE(named[i].name);
        EXPECT_EQ(std::string(named[i].name), Rule::nameAt(i));
        EXPECT_EQ(named[i].text, textOf(Rule::namedAt(i)));
        Rule rule(0, 0);
        ASSERT_TRUE(Rule::named(named[i].name, rule));
        EXPECT_EQ(named[i].text, textOf(rule));
        // Stops here on null, which must not be compared with a std::string below.
        ASSERT_NE(nullptr, rule.name());
        EXPECT_EQ(std::string(named[i].name), rule.name());
    }
    Rule rule(0, 0);
    // Names are matched by exact case, unlike the letters of a notation.
    EXPECT_FALSE(Rule::named("life", rule));
    EXPECT_FALSE(Rule::named("", rule));
    EXPECT_TRUE(rule == Rule(0, 0));
    // A rule outside the table has a null name, so callers must check before using it.
    EXPECT_EQ(nullptr, Rule(1u << 4, 0).name());
    EXPECT_TRUE(Rule().isConway());
    EXPECT_EQ(std::string("Life"), Rule().name());
}
