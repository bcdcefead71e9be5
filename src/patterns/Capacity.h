// Growing an array taken with new (std::nothrow) as elements are appended:
// what the pattern and its readers share to keep memory in step with what
// the input really holds.
#ifndef LIFE_CAPACITY_H
#define LIFE_CAPACITY_H

#include <new>
#include <stddef.h>
#include <string.h>

// Makes room for `needed` elements in `data` (new[]'d, or null), keeping the
// first `used`; the capacity at least doubles each time, so appending one by
// one stays linear. False when memory runs out, with `data` untouched. For
// elements that memcpy may move.
template <typename T>
bool ensureCapacity(T*& data, size_t& capacity, size_t used, size_t needed) {
    if (needed <= capacity) {
        return true;
    }
    const size_t largest = static_cast<size_t>(-1) / sizeof(T);
    if (needed > largest) {
        return false;
    }
    size_t grown = capacity < 16 ? 16 : capacity;
    while (grown < needed) {
        grown = grown > largest / 2 ? largest : grown * 2;
    }
    T* fresh = new (std::nothrow) T[grown];
    if (fresh == 0) {
        return false;
    }
    if (used > 0) {
        memcpy(fresh, data, used * sizeof(T));
    }
    delete[] data;
    data = fresh;
    capacity = grown;
    return true;
}

#endif
