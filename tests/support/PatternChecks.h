// Test helpers for patterns: reading one from text, and a pattern shown as a
// picture ('O' alive, '.' dead, one string per row of its size) so that a
// failed comparison shows both.
#ifndef LIFE_TESTS_PATTERN_CHECKS_H
#define LIFE_TESTS_PATTERN_CHECKS_H

#include "patterns/Pattern.h"
#include "patterns/PatternFormat.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace lifetest {

typedef std::vector<std::string> Picture;

inline Picture picture(const Pattern& pattern) {
    const Point size = pattern.getSize();
    Picture rows(size.y, std::string(size.x, '.'));
    for (uint32_t i = 0; i < pattern.getPopulation(); ++i) {
        const Point cell = pattern.getCell(i);
        rows.at(cell.y).at(cell.x) = 'O';
    }
    return rows;
}

// The picture cut down to its live cells' bounding box (empty when none live).
inline Picture liveArea(const Picture& rows) {
    size_t top = rows.size(), bottom = 0, left = std::string::npos, right = 0;
    for (size_t y = 0; y < rows.size(); ++y) {
        const size_t first = rows[y].find('O');
        if (first == std::string::npos) {
            continue;
        }
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, rows[y].rfind('O'));
    }
    Picture area;
    for (size_t y = top; y <= bottom && top < rows.size(); ++y) {
        area.push_back(rows[y].substr(left, right - left + 1));
    }
    return area;
}

// The comments as "A:<text>" for authors and "D:<text>" for the rest.
inline std::vector<std::string> comments(const Pattern& pattern) {
    std::vector<std::string> lines;
    for (uint32_t i = 0; i < pattern.getCommentCount(); ++i) {
        lines.push_back(std::string(pattern.getCommentKind(i) == Pattern::AUTHOR ? "A:" : "D:") +
                        pattern.getComment(i));
    }
    return lines;
}

inline bool readText(const std::string& text, PatternFormat format, Pattern& pattern,
                     PatternError& error, const Point& limit = Point(300, 250),
                     const char* source = "test") {
    std::istringstream in(text);
    return readPattern(in, format, source, limit, pattern, error);
}

} // namespace lifetest

#endif
