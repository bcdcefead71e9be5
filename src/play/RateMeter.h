// The generations a second the game actually reaches, measured over a sliding
// window of the game's clock: each frame notes the time and how many
// generations have been made in all, and the rate is what was made between
// the oldest note still inside the window and the newest, over the time
// between them. Integer arithmetic only; allocates nothing.
#ifndef LIFE_RATE_METER_H
#define LIFE_RATE_METER_H

#include <stdint.h>

class RateMeter {
public:
    // How far back the window reaches (ms), and how many notes it holds: a
    // note a frame (60 ms) fills it with room to spare; faster notes make it
    // shorter.
    enum { windowMs = 1000, notesHeld = 32 };

    // No notes.
    RateMeter();

    // Notes that `made` generations (a count that may wrap around) had been
    // made by time `now` (ms, compared as unsigned differences); notes older
    // than windowMs before it leave the window.
    void note(uint32_t now, uint32_t made);
    // Forgets every note: the next rate is measured afresh.
    void reset() { count = 0; }
    // Generations a second between the oldest note in the window and the
    // newest, rounded down; 0 while there are fewer than two notes or no time
    // has passed between them.
    uint32_t perSecond() const;

private:
    struct Note {
        uint32_t time;
        uint32_t made;
    };
    Note notes[notesHeld]; // a ring: `count` notes ending before `next`
    uint32_t next;
    uint32_t count;

    RateMeter(const RateMeter&);
    RateMeter& operator=(const RateMeter&);
};

#endif
