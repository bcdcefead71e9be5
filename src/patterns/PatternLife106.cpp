// Life 1.06: the line "#Life 1.06", then one live cell per line as two
// whole numbers "x y", either of them negative. Lines starting with '#' after
// the first are the name ("#N"), an author ("#O") or comments ("#D", "#C");
// empty lines are skipped. The pattern's top-left cell is the least x and the
// least y.
#include "patterns/CellStore.h"
#include "patterns/PatternFormat.h"
#include "patterns/PatternText.h"

#include <istream>
#include <ostream>

using namespace patterntext;

namespace {

class Life106Reader : private TextReader {
public:
    Life106Reader(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                  PatternError& error, Point* wholeSize)
        : TextReader(in, source, limit, pattern, error, wholeSize), in(in), named(false),
          cells(this->limit, clipping()), handedOver(false), handedOverRead(false) {}

    bool read() {
        const bool read = readAll();
        return handedOver ? handedOverRead : finish(read);
    }

private:
    bool readAll();
    bool takeHashLine(const char* hashLine, size_t length);
    bool takeCell(const char* cell, size_t length);

    std::istream& in;
    bool named;
    // The cells as read: the file may repeat them, which costs nothing.
    CellStore cells;
    // A "#Life 1.05" first line hands the rest to that format's reader, whose
    // outcome this is.
    bool handedOver;
    bool handedOverRead;
};

bool Life106Reader::readAll() {
    if (!readLine()) {
        return false;
    }
    const char* first = line.getText();
    const char* end = first + line.getLength();
    const bool life = takeWord(first, end, "#life");
    const char* version = first;
    if (life && takeWord(version, end, "1.05")) {
        skipBlanks(version, end);
        if (version == end) {
            handedOver = true;
            handedOverRead = readLife105Body(in, source, limit, pattern, error);
            return handedOverRead;
        }
    }
    const bool header = life && takeWord(first, end, "1.06");
    skipBlanks(first, end);
    if (!header || first != end) {
        error.set(source, 1, "expected \"#Life 1.06\" on the first line");
        return false;
    }
    while (text.peek() != TextSource::END) {
        if (!readLine()) {
            return false;
        }
        const char* start = line.getText();
        const size_t length = line.getLength();
        const bool ok = length > 0 && start[0] == '#' ? takeHashLine(start + 1, length - 1)
                                                      : takeCell(start, length);
        if (!ok) {
            return false;
        }
    }
    if (!cells.moveInto(pattern)) {
        return outOfMemory();
    }
    if (clipping()) {
        describe(cells.wholeSpan().x, cells.wholeSpan().y);
    }
    return true;
}

bool Life106Reader::takeHashLine(const char* hashLine, size_t length) {
    if (length == 0) {
        return true;
    }
    const char kind = hashLine[0];
    if (kind == 'N' && !named) {
        named = true;
        return keepName(hashLine + 1, length - 1);
    }
    if (kind == 'N' || kind == 'D' || kind == 'C') {
        return keepComment(Pattern::DESCRIPTION, hashLine + 1, length - 1);
    }
    if (kind == 'O') {
        return keepComment(Pattern::AUTHOR, hashLine + 1, length - 1);
    }
    return true;
}

bool Life106Reader::takeCell(const char* cell, size_t length) {
    const char* p = cell;
    const char* end = cell + length;
    skipBlanks(p, end);
    if (p == end) {
        return true; // an empty line
    }
    int32_t x = 0, y = 0;
    bool good = readSignedNumber(p, end, x);
    const char* gap = p;
    skipBlanks(p, end);
    good = good && p != gap && readSignedNumber(p, end, y);
    skipBlanks(p, end);
    if (!good || p != end) {
        error.set(source, text.getLine(), "expected a cell \"<x> <y>\", two whole numbers");
        return false;
    }
    return takeStoreAdding(cells.add(x, y));
}

} // namespace

bool readLife106(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                 PatternError& error, Point* wholeSize) {
    Life106Reader reader(in, source, limit, pattern, error, wholeSize);
    return reader.read();
}

void writeLife106(std::ostream& out, const Pattern& pattern) {
    out << "#Life 1.06\n";
    writeComments(out, pattern, "#N ", "#O ", "#D ");
    for (uint32_t i = 0; i < pattern.getPopulation(); ++i) {
        const Point cell = pattern.getCell(i);
        out << cell.x << ' ' << cell.y << '\n';
    }
}
