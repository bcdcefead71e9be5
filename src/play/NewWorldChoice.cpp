/*
 * Keeps one index for each part into the offered sizes, the two topologies and the named rules,
 * and turns them into values and page texts. The index is held below the part's count, so the
 * lookups need no range check. A pattern can preset the indexes, and a separate function words a
 * world's rule and topology for a narrow space.
 */
#include "play/NewWorldChoice.h"

#include "patterns/Pattern.h"

#include <stdio.h>
#include <string.h>

namespace {

// The sizes a New world may have: the game's own, half of it, twice it, and
// a square of a million cells.
const Point sizes[] = {Point(300, 250), Point(150, 125), Point(600, 500), Point(1000, 1000)};
const uint32_t sizeCount = sizeof sizes / sizeof sizes[0];

} // namespace

NewWorldChoice::NewWorldChoice() {
    for (int part = 0; part < PART_COUNT; ++part) {
        choice[part] = 0;
    }
}

uint32_t NewWorldChoice::count(Part part) const {
    switch (part) {
    case SIZE:
        return sizeCount;
    case EDGES:
        return 2;
    case RULE:
    case PART_COUNT:
        break;
    }
    return static_cast<uint32_t>(Rule::namedCount());
}

bool NewWorldChoice::choose(Part part, uint32_t value) {
    if (value >= count(part)) {
        return false;
    }
    choice[part] = value;
    return true;
}

Point NewWorldChoice::size() const {
    return sizes[choice[SIZE]];
}

void NewWorldChoice::describe(Part part, char (&text)[textSize]) const {
    if (part == SIZE) {
        snprintf(text, textSize, "%u x %u", static_cast<unsigned>(size().x),
                 static_cast<unsigned>(size().y));
    } else if (part == EDGES) {
        snprintf(text, textSize, "%s", topology() == TOPOLOGY_TORUS ? "Torus" : "Bounded");
    } else {
        snprintf(text, textSize, "%s", Rule::nameAt(choice[RULE]));
    }
}

// A rule or size that matches no entry leaves its index alone, yet the edges are taken regardless:
// a 64 x 64 torus picks Torus and keeps the size chosen before.
void NewWorldChoice::offer(const Pattern& pattern) {
    if (pattern.hasRule()) {
        for (uint32_t i = 0; i < Rule::namedCount(); ++i) {
            if (Rule::namedAt(i) == pattern.getRule()) {
                choice[RULE] = i;
            }
        }
    }
    if (pattern.hasGrid()) {
        choice[EDGES] = pattern.getGridTopology() == TOPOLOGY_TORUS ? 1 : 0;
        for (uint32_t i = 0; i < sizeCount; ++i) {
            if (sizes[i] == pattern.getGridSize()) {
                choice[SIZE] = i;
            }
        }
    }
}

void describeWorld(const Rule& rule, Topology topology, uint32_t room, char* text) {
    text[0] = '\0';
    const bool torus = topology == TOPOLOGY_TORUS;
    if (rule.isConway() && !torus) {
        return;
    }
    char written[Rule::textSize];
    rule.write(written);
    const char* name = rule.name() != 0 && strlen(rule.name()) <= room ? rule.name() : written;
    const size_t length = strlen(name);
    // The 6 is the length of " torus". A name of 4 letters gets it with room 10, but with room 9
    // goes without, so the word is never cut short.
    snprintf(text, room + 1, "%s%s", name, torus && length + 6 <= room ? " torus" : "");
}
