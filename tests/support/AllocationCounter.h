// The test binary's own allocation functions: they keep count of the heap
// bytes in use and their peak, and can be told to fail beyond a limit, as a
// handheld that runs out of memory would. A binary that links this replaces
// the global operator new and delete, so it is built only without sanitizers
// (they bring allocators of their own).
#ifndef LIFE_TESTS_ALLOCATION_COUNTER_H
#define LIFE_TESTS_ALLOCATION_COUNTER_H

#include <cstddef>

namespace lifetest {

// Bytes asked for and not given back yet.
size_t liveBytes();
// The most liveBytes() has been since the last resetPeak().
size_t peakBytes();
void resetPeak();
// From now on an allocation that would take liveBytes() above `bytes` fails
// (the nothrow forms return null); 0 lifts the limit.
void setAllocationLimit(size_t bytes);

} // namespace lifetest

#endif
