// Word-wrapping for the menu's texts in the monospaced font: where each line
// of a text begins and ends when no line may hold more than a given number
// of characters. No SDL: the pages render the lines it gives.
#ifndef LIFE_TEXT_WRAP_H
#define LIFE_TEXT_WRAP_H

#include <stddef.h>
#include <string>

// One wrapped line: `length` bytes of the text from `start`.
struct WrappedLine {
    size_t start;
    size_t length;
};

// Breaks `text` into lines of at most `width` characters (1 or more): a
// '\n' ends a line, a line breaks at its last space that leaves it within
// the width (the spaces at the break belong to no line), and a word longer
// than a line is cut across lines. Writes the first `room` lines to `lines`
// (null when `room` is 0) and returns how many lines the whole text takes,
// so a caller may count first and then take memory for them. An empty text
// or one empty paragraph is one empty line. Time: the text's length.
size_t wrapText(const std::string& text, size_t width, WrappedLine* lines, size_t room);

#endif
