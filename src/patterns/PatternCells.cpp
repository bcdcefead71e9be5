// Plaintext (".cells"): lines starting with '!' are comments ("!Name: ..."
// names the pattern, "!Author: ..." says who found it), every other line is a
// row of cells, '.' dead and 'O' alive. Rows may be shorter than the widest
// (the rest is dead) and may end in spaces; empty lines between rows are empty
// rows, and those before the first row or after the last are not rows.
#include "patterns/PatternFormat.h"
#include "patterns/PatternText.h"

#include <istream>
#include <ostream>

using namespace patterntext;

namespace {

class CellsReader : private TextReader {
public:
    CellsReader(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                PatternError& error, Point* wholeSize)
        : TextReader(in, source, limit, pattern, error, wholeSize), rows(0), emptyRows(0),
          width(0) {}

    bool read() { return finish(readAll()); }

private:
    bool readAll();
    bool takeComment();
    // Reads one line of cells; an empty one only counts as a row between rows.
    bool readRow();

    uint32_t rows;      // rows so far, up to the last that was not empty
    uint32_t emptyRows; // empty lines since then
    uint32_t width;     // the longest row so far
};

bool CellsReader::readAll() {
    for (int c = text.peek(); c != TextSource::END; c = text.peek()) {
        if (c == '!' ? !takeComment() : !readRow()) {
            return false;
        }
    }
    if (clipping()) {
        describe(width, rows);
        width = width < limit.x ? width : limit.x;
        rows = rows < limit.y ? rows : limit.y;
    }
    pattern.setSize(Point(width, rows));
    pattern.finishCells();
    return true;
}

bool CellsReader::takeComment() {
    text.next();
    if (!readLine()) {
        return false;
    }
    const char* comment = line.getText();
    const char* end = comment + line.getLength();
    // Past the white space the pattern trims, so that a comment kept as a
    // description never starts with a label once trimmed.
    const char* label = comment;
    while (label != end && Pattern::isSpace(static_cast<unsigned char>(*label))) {
        ++label;
    }
    if (takeWord(label, end, "name:")) {
        return keepName(label, static_cast<size_t>(end - label));
    }
    if (takeWord(label, end, "author:")) {
        return keepComment(Pattern::AUTHOR, label, static_cast<size_t>(end - label));
    }
    return keepComment(Pattern::DESCRIPTION, comment, line.getLength());
}

bool CellsReader::readRow() {
    uint32_t x = 0;
    int blank = 0; // the first space or tab seen: only the row's end may follow
    for (int c = text.next(); c != TextSource::END && c != '\n'; c = text.next()) {
        if (isBlank(c)) {
            blank = blank != 0 ? blank : c;
            continue;
        }
        if ((c != '.' && c != 'O') || blank != 0) {
            return stray(blank != 0 ? blank : c);
        }
        const bool below = rows + emptyRows >= limit.y;
        if (!clipping() && (below || x >= limit.x)) {
            return below ? tooTall() : tooWide();
        }
        if (c == 'O' && !below && x < limit.x && !pattern.addCell(x, rows + emptyRows)) {
            return outOfMemory();
        }
        // A clipping read goes on counting a row longer than the limit.
        x += x < 0xffffffffu ? 1 : 0;
    }
    if (x == 0) {
        emptyRows += rows > 0 ? 1 : 0;
        return true;
    }
    rows += emptyRows + 1;
    emptyRows = 0;
    width = x > width ? x : width;
    return true;
}

} // namespace

bool readCells(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
               PatternError& error, Point* wholeSize) {
    CellsReader reader(in, source, limit, pattern, error, wholeSize);
    return reader.read();
}

void writeCells(std::ostream& out, const Pattern& pattern) {
    writeComments(out, pattern, "!Name: ", "!Author: ", "!");
    const Point size = pattern.getSize();
    uint32_t next = 0; // the next live cell, in row-major order
    for (uint32_t y = 0; y < size.y; ++y) {
        for (uint32_t x = 0; x < size.x; ++x) {
            const bool alive =
                next < pattern.getPopulation() && pattern.getCell(next) == Point(x, y);
            next += alive ? 1 : 0;
            out << (alive ? 'O' : '.');
        }
        out << '\n';
    }
}
