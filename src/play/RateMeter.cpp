#include "play/RateMeter.h"

RateMeter::RateMeter() : next(0), count(0) {
    for (uint32_t i = 0; i < notesHeld; ++i) {
        notes[i].time = 0;
        notes[i].made = 0;
    }
}

void RateMeter::note(uint32_t now, uint32_t made) {
    notes[next].time = now;
    notes[next].made = made;
    next = (next + 1) % notesHeld;
    if (count < notesHeld) {
        ++count;
    }
    // The oldest note goes once it lies outside the window; the newest stays.
    while (count > 1 && now - notes[(next + notesHeld - count) % notesHeld].time > windowMs) {
        --count;
    }
}

uint32_t RateMeter::perSecond() const {
    if (count < 2) {
        return 0;
    }
    const Note& oldest = notes[(next + notesHeld - count) % notesHeld];
    const Note& newest = notes[(next + notesHeld - 1) % notesHeld];
    const uint32_t ms = newest.time - oldest.time;
    const uint32_t made = newest.made - oldest.made;
    if (ms == 0) {
        return 0;
    }
    // made * 1000 overflows 32 bits past 4 294 967 generations; a rate that
    // large loses nothing a player reads by dividing first.
    const uint32_t exactUpTo = 0xffffffffu / 1000;
    return made <= exactUpTo ? made * 1000 / ms : made / ms * 1000;
}
