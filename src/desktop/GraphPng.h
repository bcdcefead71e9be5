// The desktop's copy of the graph page: a part of the game's screen saved as
// a PNG file (Debian's libpng) under the next free name "graph<n>.png" in a
// folder, never over another file. The picture is encoded in memory first,
// then written as a new file (NewFile: its own temporary file, synced, then
// linked to the free name), so a failure leaves nothing under the name.
#ifndef LIFE_DESKTOP_GRAPH_PNG_H
#define LIFE_DESKTOP_GRAPH_PNG_H

#include <string>

#include <SDL.h>

namespace desktop {

enum GraphSaving {
    GRAPH_SAVED,
    GRAPH_NAMES_TAKEN, // every name from graph1.png to graph<lastGraphNumber>.png
    GRAPH_FULL,        // no room left on storage
    GRAPH_READ_ONLY,   // the folder may not be written
    GRAPH_NOT_SAVED    // anything else: no memory, a file in the folder's place
};
enum { lastGraphNumber = 9999 };
// The name the writes' temporary files are named after, in the folder
// (NewFile::removeLeftovers takes what killed writes left).
const char* const graphStem = "graph.png";

// Saves `area` of `screen` (16 bits a pixel; the area lies inside it) as an
// 8-bit RGB PNG of the same size, named graph<n>.png in `folder` with the
// least n that no name there has yet (a name taken meanwhile moves on to the
// next). `path` gets the file's path when saved, and `reason` a line for the
// diagnostics when not.
GraphSaving saveGraphPng(SDL_Surface* screen, const SDL_Rect& area, const std::string& folder,
                         std::string& path, std::string& reason);

} // namespace desktop

#endif
