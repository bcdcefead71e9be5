// RLE: "#" lines, the header "x = <width>, y = <height>, rule = <rule>", the
// rule any Life-like one with an optional grid ("B36/S23:T300,250" a torus,
// ":P300,250" a bounded grid), then
// the cells as runs: an optional count and a tag, 'b' dead, 'o' alive, '$'
// the end of a row, '!' the end of the pattern. White space and line breaks
// may fall anywhere among the runs, a missing '!' ends the pattern at the end
// of the input, and whatever follows '!' is not read.
#include "patterns/PatternFormat.h"
#include "patterns/PatternText.h"

#include <istream>
#include <ostream>
#include <stdio.h>
#include <string.h>

using namespace patterntext;

namespace {

const char* const headerExpected = "expected the header \"x = <width>, y = <height>\"";

// Where runs of dead cells and rows may carry the position at most: beyond
// every limit, without overflow. Only live cells are held to the limit.
const uint32_t farAway = 2u * Pattern::MAX_SIDE + 2;

uint32_t advance(uint32_t position, uint32_t run) {
    return position + run < farAway ? position + run : farAway;
}

bool takeNumber(const char*& text, const char* end, uint32_t& value) {
    skipBlanks(text, end);
    return readNumber(text, end, value);
}

class RleReader : private TextReader {
public:
    RleReader(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
              PatternError& error, Point* wholeSize)
        : TextReader(in, source, limit, pattern, error, wholeSize), named(false) {}

    // The cells may have grown the size past the header's: the grid is
    // checked against it again at the end.
    bool read() { return finish(readHeader() && readRuns() && checkGrid()); }

private:
    bool readHeader();
    bool takeHeader(const char* header, size_t length);
    // A line that began with '#': the name, an author, a comment or a rule.
    bool takeHashLine(const char* hashLine, size_t length);
    // A rule with its optional grid, kept in the pattern; false, with the
    // message set, for anything the game cannot run.
    bool takeRule(const char* rule, size_t length);
    bool takeGrid(const char* grid, size_t length, const char* rule, size_t ruleLength);
    // The pattern's declared size against its grid's.
    bool checkGrid();
    bool readRuns();
    bool addRun(uint32_t x, uint32_t y, uint32_t run);

    bool named; // a "#N" line gave the name; later ones are comments
};

const char* const gridExpected =
    "is not a torus (T<width>,<height>) or a bounded grid (P<width>,<height>)";

bool RleReader::readHeader() {
    for (;;) {
        const int c = text.peek();
        if (c == TextSource::END) {
            error.set(source, 0, "%s", headerExpected);
            return false;
        }
        if (c == '\n' || isBlank(c)) {
            text.next();
            continue;
        }
        if (!readLine()) {
            return false;
        }
        if (c != '#') {
            return takeHeader(line.getText(), line.getLength());
        }
        if (!takeHashLine(line.getText() + 1, line.getLength() - 1)) {
            return false;
        }
    }
}

bool RleReader::takeHeader(const char* header, size_t length) {
    const char* p = header;
    const char* end = header + length;
    uint32_t width = 0, height = 0;
    if (!takeWord(p, end, "x") || !takeWord(p, end, "=") || !takeNumber(p, end, width) ||
        !takeWord(p, end, ",") || !takeWord(p, end, "y") || !takeWord(p, end, "=") ||
        !takeNumber(p, end, height)) {
        error.set(source, text.getLine(), "%s", headerExpected);
        return false;
    }
    skipBlanks(p, end);
    if (p != end) {
        if (!takeWord(p, end, ",") || !takeWord(p, end, "rule") || !takeWord(p, end, "=")) {
            error.set(source, text.getLine(), "%s", headerExpected);
            return false;
        }
        skipBlanks(p, end);
        const char* ruleEnd = end;
        while (ruleEnd != p && isBlank(static_cast<unsigned char>(ruleEnd[-1]))) {
            --ruleEnd;
        }
        if (!takeRule(p, static_cast<size_t>(ruleEnd - p))) {
            return false;
        }
    }
    if (clipping()) {
        describe(width, height);
        width = width < limit.x ? width : limit.x;
        height = height < limit.y ? height : limit.y;
    } else if (width > limit.x || height > limit.y) {
        error.set(source, text.getLine(), "pattern of %u x %u cells is larger than %u x %u", width,
                  height, limit.x, limit.y);
        error.markTooLarge();
        return false;
    }
    pattern.setSize(Point(width, height));
    return checkGrid();
}

bool RleReader::checkGrid() {
    const Point size = pattern.getSize();
    const Point grid = pattern.getGridSize();
    if (pattern.hasGrid() && (size.x > grid.x || size.y > grid.y)) {
        error.set(source, text.getLine(),
                  "pattern of %u x %u cells is larger than its grid of %u x %u", size.x, size.y,
                  grid.x, grid.y);
        return false;
    }
    return true;
}

bool RleReader::takeHashLine(const char* hashLine, size_t length) {
    if (length == 0) {
        return true;
    }
    const char kind = hashLine[0];
    const char* rest = hashLine + 1;
    --length;
    if (kind == 'N' && !named) {
        named = true;
        return keepName(rest, length);
    }
    if (kind == 'N' || kind == 'C' || kind == 'c') {
        return keepComment(Pattern::DESCRIPTION, rest, length);
    }
    if (kind == 'O') {
        return keepComment(Pattern::AUTHOR, rest, length);
    }
    if (kind == 'r') {
        skipBlanks(rest, rest + length);
        const char* end = hashLine + 1 + length;
        while (end != rest && isBlank(static_cast<unsigned char>(end[-1]))) {
            --end;
        }
        return takeRule(rest, static_cast<size_t>(end - rest)) && checkGrid();
    }
    // Other '#' lines (a position, a picture's settings) say nothing the
    // game keeps.
    return true;
}

bool RleReader::takeRule(const char* rule, size_t length) {
    const char* colon = static_cast<const char*>(memchr(rule, ':', length));
    const size_t ruleLength = colon != 0 ? static_cast<size_t>(colon - rule) : length;
    return readRule(rule, ruleLength, length) &&
           (colon == 0 || takeGrid(colon + 1, length - ruleLength - 1, rule, length));
}

bool RleReader::takeGrid(const char* grid, size_t length, const char* rule, size_t ruleLength) {
    const char* p = grid;
    const char* end = grid + length;
    const char kind = p != end ? *p++ : '\0';
    uint32_t width = 0, height = 0;
    const bool known = kind == 'T' || kind == 't' || kind == 'P' || kind == 'p';
    if (!known || !readNumber(p, end, width) || p == end || *p++ != ',' ||
        !readNumber(p, end, height) || p != end) {
        char shown[48];
        quote(rule, ruleLength, shown, sizeof shown);
        error.set(source, text.getLine(), "grid of rule \"%s\" %s", shown, gridExpected);
        return false;
    }
    if (width == 0 || height == 0 || width > Pattern::MAX_SIDE || height > Pattern::MAX_SIDE) {
        error.set(source, text.getLine(), "grid of %u x %u cells: each side must be 1 to %u", width,
                  height, static_cast<unsigned>(Pattern::MAX_SIDE));
        return false;
    }
    pattern.setGrid(kind == 'T' || kind == 't' ? TOPOLOGY_TORUS : TOPOLOGY_BOUNDED,
                    Point(width, height));
    return true;
}

bool RleReader::readRuns() {
    uint32_t x = 0, y = 0, count = 0;
    bool counted = false;
    bool lineStart = true;
    for (;;) {
        const int c = text.next();
        if (c == TextSource::END) {
            if (counted) {
                error.set(source, text.getLine(), "the file ends inside a run");
                return false;
            }
            break;
        }
        if (c == '\n' || isBlank(c)) {
            lineStart = lineStart || c == '\n';
            continue;
        }
        if (c == '#' && lineStart) {
            if (!readLine() || !takeHashLine(line.getText(), line.getLength())) {
                return false;
            }
            continue;
        }
        lineStart = false;
        if (isDigit(c)) {
            const uint32_t digit = static_cast<uint32_t>(c - '0');
            count = count > (0xffffffffu - digit) / 10 ? 0xffffffffu : count * 10 + digit;
            counted = true;
            continue;
        }
        if (c == '!') {
            break;
        }
        if (c != 'b' && c != 'o' && c != '$') {
            return stray(c);
        }
        const uint32_t run = counted ? count : 1;
        if (run == 0 || run > Pattern::MAX_SIDE) {
            error.set(source, text.getLine(), run == 0 ? "run count 0" : "run count too large");
            return false;
        }
        counted = false;
        count = 0;
        if (c == 'o' && !addRun(x, y, run)) {
            return false;
        }
        x = c == '$' ? 0 : advance(x, run);
        y = c == '$' ? advance(y, run) : y;
    }
    pattern.finishCells();
    return true;
}

bool RleReader::addRun(uint32_t x, uint32_t y, uint32_t run) {
    if (clipping()) {
        // x and y stay below farAway, run at most MAX_SIDE: no overflow.
        describe(x + run, y + 1);
        if (y >= limit.y || x >= limit.x) {
            return true;
        }
        run = run < limit.x - x ? run : limit.x - x;
    } else if (y >= limit.y) {
        return tooTall();
    } else if (x > limit.x || run > limit.x - x) {
        return tooWide();
    }
    for (uint32_t i = 0; i < run; ++i) {
        if (!pattern.addCell(x + i, y)) {
            return outOfMemory();
        }
    }
    return true;
}

// Writes runs as "<count><tag>", the count left out for 1, starting a new
// line rather than letting one pass 70 characters.
class RunWriter {
public:
    explicit RunWriter(std::ostream& out) : out(out), width(0) {}

    void put(uint32_t run, char tag) {
        char token[16];
        const int length = run == 1 ? sprintf(token, "%c", tag) : sprintf(token, "%u%c", run, tag);
        if (width + length > 70) {
            out << '\n';
            width = 0;
        }
        out << token;
        width += length;
    }

private:
    std::ostream& out;
    int width;

    RunWriter(const RunWriter&);
    RunWriter& operator=(const RunWriter&);
};

} // namespace

bool readRle(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
             PatternError& error, Point* wholeSize) {
    RleReader reader(in, source, limit, pattern, error, wholeSize);
    return reader.read();
}

void writeRle(std::ostream& out, const Pattern& pattern) {
    writeComments(out, pattern, "#N ", "#O ", "#C ");
    const Point size = pattern.getSize();
    char rule[Rule::textSize];
    pattern.getRule().write(rule);
    out << "x = " << size.x << ", y = " << size.y << ", rule = " << rule;
    if (pattern.hasGrid()) {
        const Point grid = pattern.getGridSize();
        out << ':' << (pattern.getGridTopology() == TOPOLOGY_TORUS ? 'T' : 'P') << grid.x << ','
            << grid.y;
    }
    out << '\n';
    RunWriter runs(out);
    uint32_t row = 0, column = 0;
    for (uint32_t i = 0; i < pattern.getPopulation();) {
        const Point cell = pattern.getCell(i);
        uint32_t run = 1;
        while (i + run < pattern.getPopulation() &&
               pattern.getCell(i + run) == Point(cell.x + run, cell.y)) {
            ++run;
        }
        if (cell.y > row) {
            runs.put(cell.y - row, '$');
            row = cell.y;
            column = 0;
        }
        if (cell.x > column) {
            runs.put(cell.x - column, 'b');
        }
        runs.put(run, 'o');
        column = cell.x + run;
        i += run;
    }
    runs.put(1, '!');
    out << '\n';
}
