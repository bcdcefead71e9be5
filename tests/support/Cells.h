// Live cells written down by position: how the tests build, compare and print
// a world's cells, and how a random soup is drawn. Kept apart from the World's
// checks so that the benchmarks, which have no GoogleTest, can use them too.
#ifndef LIFE_TESTS_CELLS_H
#define LIFE_TESTS_CELLS_H

#include <set>
#include <stdint.h>
#include <utility>

namespace lifetest {

typedef std::pair<uint32_t, uint32_t> Cell; // (x, y), 1-based
typedef std::set<Cell> CellSet;

} // namespace lifetest

#endif
