/*
 * Replaces the global allocation functions so that the forms of new end in allocate() and those of
 * delete in release(). The two share the counters that the lifetest functions read, reset or set.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

size_t live = 0;
size_t peak = 0;
size_t limit = 0;

void* allocate(size_t bytes) {
    // Only the bytes asked for count, not the size word: with a limit of 100 and 60 live, 40 more
    // pass and 41 fail.
    if (limit != 0 && live + bytes > limit) {
        return 0;
    }
    // A size word in front of each block lets delete know what it returns.
    void* block = std::malloc(bytes + sizeof(std::max_align_t));
    if (block == 0) {
        return 0;
    }
    *static_cast<size_t*>(block) = bytes;
    live += bytes;
    if (live > peak) {
        peak = live;
    }
    // Stepping over a whole max_align_t, not just a size_t, keeps the alignment malloc gave.
    return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void release(void* pointer) {
    if (pointer != 0) {
        void* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
        // The size must be read before free() takes the block that holds it.
        live -= *static_cast<size_t*>(block);
        std::free(block);
    }
}

} // namespace

void* operator new(size_t bytes) {
    if (void* p = allocate(bytes)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](size_t bytes) {
    return operator new(bytes);
}
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
    return allocate(bytes);
}
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept {
    return allocate(bytes);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, size_t) noexcept {
    release(p);
}
void operator delete[](void* p, size_t) noexcept {
    release(p);
}

namespace lifetest {

size_t liveBytes() {
    return live;
}
size_t peakBytes() {
    return peak;
}
void resetPeak() {
    // Restarts from the bytes still in use, so the peak is never below them.
    peak = live;
}
void setAllocationLimit(size_t bytes) {
    limit = bytes;
}

} // namespace lifetest
