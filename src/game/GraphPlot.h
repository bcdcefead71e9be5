// The graph page's plot: the population of the last generations
// (PopulationGraph.h) as a line across the plot's box, the oldest generation
// at its left edge and the newest at its right, the lowest count on its
// bottom row and the highest on its top row (a run of one count lies on its
// middle row). The box itself, white inside its outline, is the page's
// picture; the plot draws only the line's pixels, in the live cells' black,
// straight into the screen.
//
// Column c of the box's width w (0..w-1) shows age A(c) = c * (n - 1) / (w - 1)
// of a run of n generations, and its pixels span the rows of every age from
// A(c - 1) to A(c) (column 0: age 0 alone), so the line is unbroken and no
// generation is left out however many share a column. A count p lies on row
// (h - 1) - (p - lowest) * (h - 1) / (highest - lowest) of the box's h rows,
// the quotient rounded down. Integer arithmetic only.
#ifndef LIFE_GRAPH_PLOT_H
#define LIFE_GRAPH_PLOT_H

#include "play/PopulationGraph.h"

#include <stdint.h>

#include <SDL.h>

namespace graphplot {

// The box's row, 0 at its top, of count `population` of a run from `lowest`
// to `highest` (lowest <= population <= highest) in a box `height` rows high.
int rowOf(uint32_t population, uint32_t lowest, uint32_t highest, int height);
// The age column `column` of a box `width` wide (at least 2) shows of a run
// of `count` generations.
uint32_t ageAt(int column, int width, uint32_t count);

// Draws `graph`'s line into the box of `screen` (16 bits a pixel) whose
// inside's top-left corner is (left, top), width x height pixels (width at
// least 2), clipped to the screen.
void draw(SDL_Surface* screen, const PopulationGraph& graph, int left, int top, int width,
          int height);

} // namespace graphplot

#endif
