// A Life-like rule: which numbers of live neighbours (0..8) bring a dead cell
// to life, and which keep a live cell alive. Conway's Life is B3/S23: births
// on 3, survival on 2 or 3.
//
// A plain value, copied freely like Point. It is read from and written as
// text in the usual notations: "B3/S23" (either case; births, then
// survivals) or "23/3" (survivals, then births). Rules that are not
// Life-like (hexagonal, non-totalistic, Generations, Larger than Life) are
// refused with the kind that was found. The named rules the game offers are
// looked up both ways.
#ifndef LIFE_RULE_H
#define LIFE_RULE_H

#include <stddef.h>
#include <stdint.h>

class Rule {
public:
    // Why a text is not a rule the world can run.
    enum Problem {
        RULE_OK,
        RULE_EMPTY,
        RULE_TOO_LONG,         // longer than maxTextLength characters
        RULE_HEXAGONAL,        // an H suffix
        RULE_NON_TOTALISTIC,   // letters after the digits, as in B2a/S12
        RULE_GENERATIONS,      // a third part, as in 23/3/4 or B2/S/C3, or /G
        RULE_LARGER_THAN_LIFE, // R<range>,C<states>,... forms
        RULE_REPEATED_DIGIT,   // a count written twice in one part
        RULE_DIGIT_ABOVE_8,    // a count no cell can have
        RULE_MALFORMED         // anything else
    };

    enum {
        maxTextLength = 64, // longer texts are refused unread
        textSize = 22       // room for the longest B/S text, B012345678/S012345678
    };

    // Conway's Life, B3/S23.
    Rule() : births(1u << 3), survivals((1u << 2) | (1u << 3)) {}
    // Bit n of each mask (n = 0..8) stands for n live neighbours; higher bits
    // are dropped.
    Rule(uint32_t birthMask, uint32_t survivalMask)
        : births(birthMask & allCounts), survivals(survivalMask & allCounts) {}

    uint32_t getBirths() const { return births; }
    uint32_t getSurvivals() const { return survivals; }
    bool isConway() const { return *this == Rule(); }
    // Whether a dead cell with no live neighbour is born (B0).
    bool birthsOnNone() const { return (births & 1u) != 0; }

    bool operator==(const Rule& other) const {
        return births == other.births && survivals == other.survivals;
    }
    bool operator!=(const Rule& other) const { return !(*this == other); }

    // Reads `text` (a NUL-terminated string; only its first maxTextLength + 1
    // characters are looked at) in B/S or S/B notation. On success sets
    // `rule` and returns RULE_OK; otherwise returns the problem found and
    // leaves `rule` as it was.
    static Problem parse(const char* text, Rule& rule);
    // One line for the player, naming the problem ("" for RULE_OK).
    static const char* describe(Problem problem);

    // Writes the rule in B/S notation, digits rising ("B36/S23", "B2/S"),
    // NUL-terminated.
    void write(char (&text)[textSize]) const;

    // The named rules: Life, HighLife, Day & Night, Seeds, Life without
    // Death, 2x2, Maze, Morley, Replicator, Diamoeba, in that order.
    static size_t namedCount();
    // The name of named rule `index` (< namedCount()) and the rule itself.
    static const char* nameAt(size_t index);
    static Rule namedAt(size_t index);
    // Looks a named rule up by its name, exactly as nameAt spells it; false
    // (and `rule` untouched) when there is none of that name.
    static bool named(const char* name, Rule& rule);
    // This rule's name, or null when it has none.
    const char* name() const;

private:
    enum { allCounts = 0x1ff };

    uint32_t births;    // bit n: a dead cell with n live neighbours is born
    uint32_t survivals; // bit n: a live cell with n live neighbours lives on
};

#endif
