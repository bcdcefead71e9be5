// What the New page will make: a world's size (one of the sizes offered),
// its topology and its rule (one of the named rules, Rule.h), chosen a step
// at a time, and the texts the page shows for them. A pattern chosen with a
// rule or a grid of its own offers them: the choices then start from the
// pattern's, so that a New world made next fits it.
//
// Plain data with no SDL; the Game holds one and the menu shows it.
#ifndef LIFE_NEW_WORLD_CHOICE_H
#define LIFE_NEW_WORLD_CHOICE_H

#include "world/Point.h"
#include "world/Rule.h"
#include "world/Topology.h"

#include <stdint.h>

class Pattern;

class NewWorldChoice {
public:
    // What is chosen.
    enum Part { SIZE, EDGES, RULE, PART_COUNT };

    // The game's own world: 300 x 250, bounded, Life.
    NewWorldChoice();

    // The choices each part has (sizes, 2 topologies, the named rules), and
    // the one chosen (0..count-1).
    uint32_t count(Part part) const;
    uint32_t chosen(Part part) const { return choice[part]; }
    // Chooses `value`; a value past the last is refused (false, nothing
    // changed).
    bool choose(Part part, uint32_t value);
    // The next choice of a part, the first again after the last.
    void next(Part part) { choice[part] = (choice[part] + 1) % count(part); }

    Point size() const;
    Topology topology() const { return choice[EDGES] == 0 ? TOPOLOGY_BOUNDED : TOPOLOGY_TORUS; }
    Rule rule() const { return Rule::namedAt(choice[RULE]); }

    // The page's text for the part's choice: "600 x 500", "Bounded" or
    // "Torus", the rule's name. `text` holds textSize bytes.
    enum { textSize = 24 };
    void describe(Part part, char (&text)[textSize]) const;

    // Starts the choices from a pattern's rule (where it names one of the
    // named rules) and grid (its topology, and its size where it is one of
    // those offered); what it does not name stays.
    void offer(const Pattern& pattern);

private:
    uint32_t choice[PART_COUNT];

    NewWorldChoice(const NewWorldChoice&);
    NewWorldChoice& operator=(const NewWorldChoice&);
};

// A world's rule and topology in a few words for the top bar and the options
// page, in at most `room` characters (room + 1 bytes in `text`, at most
// 40): the rule's name where it has one and it fits, else its B/S text, and
// " torus" on a torus where that fits too. "" for Life on a bounded grid.
void describeWorld(const Rule& rule, Topology topology, uint32_t room, char* text);

#endif
