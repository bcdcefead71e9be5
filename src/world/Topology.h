// How a world's edges meet: a bounded grid, whose cells beyond each edge are
// dead for good, or a torus, whose cells beyond each edge are those of the
// opposite edge (beyond the right edge the first column, below the bottom
// row the top one, and beyond a corner the opposite corner).
#ifndef LIFE_TOPOLOGY_H
#define LIFE_TOPOLOGY_H

enum Topology { TOPOLOGY_BOUNDED, TOPOLOGY_TORUS };

#endif
