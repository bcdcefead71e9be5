#include "game/TextWrap.h"

size_t wrapText(const std::string& text, size_t width, WrappedLine* lines, size_t room) {
    if (width == 0) {
        width = 1;
    }
    size_t count = 0;
    size_t start = 0;
    for (;;) {
        // The paragraph goes to the next line end.
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        size_t lineEnd = end;
        size_t next = end + 1;
        if (end - start > width) {
            // The last space within reach, where the line breaks; else the
            // word is cut at the width.
            size_t space = start + width;
            while (space > start && text[space] != ' ') {
                --space;
            }
            if (space > start) {
                lineEnd = space;
                while (lineEnd > start && text[lineEnd - 1] == ' ') {
                    --lineEnd;
                }
                next = space;
                while (next < end && text[next] == ' ') {
                    ++next;
                }
            } else {
                lineEnd = start + width;
                next = lineEnd;
            }
            if (next >= end) {
                next = end + 1; // only spaces were left of the paragraph
            }
        }
        if (count < room) {
            lines[count].start = start;
            lines[count].length = lineEnd - start;
        }
        ++count;
        if (next > text.size()) {
            return count;
        }
        start = next;
    }
}
