// The menu's pages and their lines: what each line says and what choosing it
// does. The game's menu (Menu.h) shows and acts on these tables, and the
// picture tool (tools/make-pictures.cpp) writes each page's picture from
// them, its title and its lines' labels, so a new line is one entry here
// (with the handling of a new kind of action in Menu::act).
//
// A page shows at most layout::pageLines lines; a page with more scrolls,
// the selected line always in view, with a scroll bar beside its lines. Its
// picture then holds every line, and the menu shows the part in view.
//
// Plain data: no SDL, so the picture tool shares it as it shares Layout.h.
#ifndef LIFE_MENU_PAGES_H
#define LIFE_MENU_PAGES_H

#include "game/Layout.h"

namespace menu {

enum Page {
    OPTIONS_PAGE = 0,
    LOAD_PAGE = 1,
    SAVE_PAGE = 2,
    PATTERNS_PAGE = 3,
    GRAPH_PAGE = 4,
    INFO_PAGE = 5, // the pattern selected on the Patterns page, in words
    NEW_PAGE = 6,  // a new world's size, edges and rule
    PAGE_COUNT = 7
};

// What choosing a line does, with the line's `value`.
enum Action {
    SPEED_BAR,    // nothing: left and right change the speed, which a bar shows
    SIZE_BAR,     // nothing: left and right change the cells' size, which a bar shows
    STEP_BAR,     // nothing: left and right change the generations of a step, which a bar shows
    FIT_VIEW,     // the view fitted to the live cells (Game::fitView)
    CLEAR_WORLD,  // kills every cell
    RANDOM_SOUP,  // a random soup over the whole world
    OPEN_PAGE,    // opens page `value`: the options page where the menu left
                  // it, another on its first line (the patterns' list read
                  // afresh, but from the information page as it was left)
    EXIT_GAME,    // leaves the game
    LOAD_SLOT,    // loads save slot `value`
    LOAD_LAST,    // loads the world the game was last left with (Game::leave)
    SAVE_SLOT,    // saves the world in slot `value`, asking first when it holds a file
    SAVE_PATTERN, // saves the world's live cells as a new pattern file
    SELECT_AREA,  // starts a selection at the cursor (Game::startSelection), the menu closed
    PASTE_COPY,   // floats the copied cells at the cursor (Game::pasteCopy), the menu closed
    SAVE_COPY,    // saves the copied cells as a new pattern file (Game::saveCopy)
    NEW_SIZE,     // the New world's size: choosing it, or right and left, step
                  // through the sizes offered (NewWorldChoice.h), which the line shows
    NEW_EDGES,    // the same for its edges: bounded or a torus
    NEW_RULE,     // the same for its rule, one of the named rules
    MAKE_WORLD    // makes the New world as chosen (Game::makeNewWorld), the menu closed
};

// Whether a line's action is one of the New page's choices, and which.
inline bool isNewWorldChoice(Action action) {
    return action == NEW_SIZE || action == NEW_EDGES || action == NEW_RULE;
}

struct Line {
    const char* label;
    Action action;
    int value;
};

const Line optionLines[] = {
    {"Speed", SPEED_BAR, 0},
    {"Size", SIZE_BAR, 0},
    {"Clear", CLEAR_WORLD, 0},
    {"Random", RANDOM_SOUP, 0},
    {"Patterns", OPEN_PAGE, PATTERNS_PAGE},
    {"Load", OPEN_PAGE, LOAD_PAGE},
    {"Save", OPEN_PAGE, SAVE_PAGE},
    {"Step", STEP_BAR, 0},
    {"Exit", EXIT_GAME, 0},
    {"Fit", FIT_VIEW, 0},
    {"Graph", OPEN_PAGE, GRAPH_PAGE},
    {"Select", SELECT_AREA, 0},
    {"Paste", PASTE_COPY, 0},
    {"New", OPEN_PAGE, NEW_PAGE},
};
const Line loadLines[] = {
    {"Last played", LOAD_LAST, 0},     {"Slot 1", LOAD_SLOT, 1}, {"Slot 2", LOAD_SLOT, 2},
    {"Slot 3", LOAD_SLOT, 3},          {"Slot 4", LOAD_SLOT, 4}, {"Slot 5", LOAD_SLOT, 5},
    {"Back", OPEN_PAGE, OPTIONS_PAGE},
};
const Line saveLines[] = {
    {"Slot 1", SAVE_SLOT, 1}, {"Slot 2", SAVE_SLOT, 2}, {"Slot 3", SAVE_SLOT, 3},
    {"Slot 4", SAVE_SLOT, 4}, {"Slot 5", SAVE_SLOT, 5}, {"Back", OPEN_PAGE, OPTIONS_PAGE},
};
// The Patterns page's own lines; the patterns' names follow them (PatternPage.h).
const Line patternsLines[] = {
    {"Save as a pattern", SAVE_PATTERN, 0},
    {"Save the copy", SAVE_COPY, 0},
};

// The graph page's own line; the game draws the population's plot below it
// (GraphPlot.h).
const Line graphLines[] = {
    {"Back", OPEN_PAGE, OPTIONS_PAGE},
};

// The information page's own line; the selected pattern's name, authors and
// comments follow it (InfoPage.h).
const Line infoLines[] = {
    {"Back", OPEN_PAGE, PATTERNS_PAGE},
};

// The New page: an empty world of the size, edges and rule chosen.
const Line newLines[] = {
    {"Size", NEW_SIZE, 0},      {"Edges", NEW_EDGES, 0},           {"Rule", NEW_RULE, 0},
    {"Make it", MAKE_WORLD, 0}, {"Back", OPEN_PAGE, OPTIONS_PAGE},
};

struct PageTable {
    const char* title;
    const char* picture; // the page's picture in img/
    const Line* lines;
    int lineCount;
    // Whether what the game fills in (the patterns' names, the graph)
    // follows the lines, on the page's remaining lines up to layout::pageLines.
    bool listFollows;
};

// By Page.
const PageTable pages[PAGE_COUNT] = {
    {"Options", "Options.bmp", optionLines, sizeof optionLines / sizeof optionLines[0], false},
    {"Load", "LoadGame.bmp", loadLines, sizeof loadLines / sizeof loadLines[0], false},
    {"Save", "SaveGame.bmp", saveLines, sizeof saveLines / sizeof saveLines[0], false},
    {"Patterns", "Patterns.bmp", patternsLines, sizeof patternsLines / sizeof patternsLines[0],
     true},
    {"Graph", "Graph.bmp", graphLines, sizeof graphLines / sizeof graphLines[0], true},
    {"About the pattern", "PatternInfo.bmp", infoLines, sizeof infoLines / sizeof infoLines[0],
     true},
    {"New", "New.bmp", newLines, sizeof newLines / sizeof newLines[0], false},
};

// A page's width in pixels: the information page takes the preview's room
// beside the page too.
inline int pageWidthOf(Page page) {
    return page == INFO_PAGE ? layout::infoPageWidth : layout::pageWidth;
}

// The lines `table` shows on the screen: all of its own up to
// layout::pageLines, and with a list after them, layout::pageLines.
inline int shownLines(const PageTable& table) {
    return table.listFollows || table.lineCount > layout::pageLines ? layout::pageLines
                                                                    : table.lineCount;
}

} // namespace menu

#endif
