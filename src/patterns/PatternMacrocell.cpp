// Macrocell: the first line "[M2]" and anything after it, "#" lines (a rule
// "#R", a generation "#G", comments "#C" or "#D", a name "#N"), then one
// node a line, numbered from 1 in order:
//   a leaf of 8 x 8 cells (level 3): rows of '.' dead and '*' alive, each
//   ended by '$', trailing dead cells and rows left out;
//   "<level> <nw> <ne> <sw> <se>": a square of 2^level cells (level 4 to 63)
//   made of four quarters, each an earlier node of the level below, or 0
//   for a quarter where nothing lives.
// The last node is the whole pattern; what is read is its live cells' box.
//
// Only earlier nodes may be named, so no node can hold itself. Each node's
// live box is worked out as it is read, so a box beyond the limit is refused
// at once whatever the depth, and the cells are produced only for a pattern
// that fits: the work is the live cells times the depth. The nodes a pattern
// within the limit needs are few (about one per 8 x 8 cells, twice over, and
// four per level); a file of more is refused before they take memory.
#include "patterns/Capacity.h"
#include "patterns/PatternFormat.h"
#include "patterns/PatternText.h"

#include <istream>

using namespace patterntext;

namespace {

const uint32_t leafLevel = 3;
const uint32_t leafSide = 8;
const uint32_t deepestLevel = 63;

// A node as read. Positions within it are counted from its top-left cell.
struct Node {
    uint32_t level;
    // A leaf's rows, bit x of rows[y] the cell (x, y); for a larger node its
    // quarters' numbers (nw, ne, sw, se), 0 for none.
    union {
        uint8_t rows[leafSide];
        uint32_t quarters[4];
    } content;
    // The live cells' box, inclusive; meaningless when empty.
    bool empty;
    uint64_t left, top, right, bottom;
};

class MacrocellReader : private TextReader {
public:
    MacrocellReader(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                    PatternError& error)
        : TextReader(in, source, limit, pattern, error), nodes(0), nodeCount(0), nodeCapacity(0) {
        const uint32_t across = this->limit.x / leafSide + 2;
        const uint32_t down = this->limit.y / leafSide + 2;
        maxNodes = 2u * across * down + 4u * (deepestLevel + 1);
    }
    ~MacrocellReader() { delete[] nodes; }

    bool read() { return finish(readAll()); }

private:
    bool readAll();
    bool takeHashLine(const char* hashLine, size_t length);
    bool takeLeaf(const char* leaf, const char* end, Node& node);
    bool takeBranch(const char* branch, const char* end, Node& node);
    // Whether the node's box fits the limit; says why not otherwise.
    bool fitsLimit(const Node& node);
    // Adds the live cells of node `number`, its top-left cell at (x, y) in
    // the root, moved by the root's box.
    bool addCells(uint32_t number, uint64_t x, uint64_t y);

    Node* nodes; // owned; nodes[i] is node i + 1
    size_t nodeCount;
    size_t nodeCapacity;
    uint32_t maxNodes;
    uint64_t originX, originY; // the root's box's top-left cell
};

bool MacrocellReader::readAll() {
    if (!readLine()) {
        return false;
    }
    const char* first = line.getText();
    if (line.getLength() < 4 || first[0] != '[' || first[1] != 'M' || first[2] != '2' ||
        first[3] != ']') {
        error.set(source, 1, "expected \"[M2]\" on the first line");
        return false;
    }
    while (text.peek() != TextSource::END) {
        if (!readLine()) {
            return false;
        }
        const char* start = line.getText();
        const char* end = start + line.getLength();
        skipBlanks(start, end);
        while (end != start && isBlank(static_cast<unsigned char>(end[-1]))) {
            --end;
        }
        if (start == end) {
            continue;
        }
        if (*start == '#') {
            if (!takeHashLine(start + 1, static_cast<size_t>(end - start - 1))) {
                return false;
            }
            continue;
        }
        if (nodeCount == maxNodes) {
            error.set(source, text.getLine(),
                      "more nodes than a pattern of %u x %u cells needs (%u)", limit.x, limit.y,
                      maxNodes);
            return false;
        }
        if (!ensureCapacity(nodes, nodeCapacity, nodeCount, nodeCount + 1)) {
            return outOfMemory();
        }
        Node& node = nodes[nodeCount];
        const bool read = isDigit(static_cast<unsigned char>(*start)) ? takeBranch(start, end, node)
                                                                      : takeLeaf(start, end, node);
        if (!read || !fitsLimit(node)) {
            return false;
        }
        ++nodeCount;
    }
    if (nodeCount == 0) {
        error.set(source, 0, "holds no node");
        return false;
    }
    const Node& root = nodes[nodeCount - 1];
    if (root.empty) {
        return true;
    }
    originX = root.left;
    originY = root.top;
    pattern.setSize(Point(static_cast<uint32_t>(root.right - root.left + 1),
                          static_cast<uint32_t>(root.bottom - root.top + 1)));
    if (!addCells(static_cast<uint32_t>(nodeCount), 0, 0)) {
        return outOfMemory();
    }
    pattern.finishCells();
    return true;
}

bool MacrocellReader::takeHashLine(const char* hashLine, size_t length) {
    if (length == 0) {
        return true;
    }
    const char kind = hashLine[0];
    const char* rest = hashLine + 1;
    const char* end = hashLine + length;
    switch (kind) {
    case 'R':
        skipBlanks(rest, end);
        return readRule(rest, static_cast<size_t>(end - rest), static_cast<size_t>(end - rest));
    case 'C':
    case 'D':
        return keepComment(Pattern::DESCRIPTION, rest, length - 1);
    case 'O':
        return keepComment(Pattern::AUTHOR, rest, length - 1);
    default:
        // "#G", the generation, and lines that say nothing the game keeps.
        return true;
    }
}

bool MacrocellReader::takeLeaf(const char* leaf, const char* end, Node& node) {
    node.level = leafLevel;
    memset(node.content.rows, 0, sizeof node.content.rows);
    node.empty = true;
    node.left = node.top = leafSide;
    node.right = node.bottom = 0;
    uint32_t x = 0, y = 0;
    for (const char* p = leaf; p != end; ++p) {
        if (*p == '$') {
            x = 0;
            ++y;
            continue;
        }
        if (*p != '.' && *p != '*') {
            return stray(static_cast<unsigned char>(*p));
        }
        if (y >= leafSide || x >= leafSide) {
            error.set(source, text.getLine(), "a leaf of more than %u x %u cells",
                      static_cast<unsigned>(leafSide), static_cast<unsigned>(leafSide));
            return false;
        }
        if (*p == '*') {
            node.content.rows[y] = static_cast<uint8_t>(node.content.rows[y] | 1u << x);
            node.empty = false;
            node.left = x < node.left ? x : node.left;
            node.right = x > node.right ? x : node.right;
            node.top = y < node.top ? y : node.top;
            node.bottom = y;
        }
        ++x;
    }
    return true;
}

bool MacrocellReader::takeBranch(const char* branch, const char* end, Node& node) {
    const char* p = branch;
    uint32_t numbers[5] = {0, 0, 0, 0, 0};
    bool good = true;
    for (int i = 0; i < 5 && good; ++i) {
        const char* gap = p;
        skipBlanks(p, end);
        good = (i == 0 || p != gap) && readNumber(p, end, numbers[i]);
    }
    if (!good || p != end) {
        error.set(source, text.getLine(),
                  "expected a node: a leaf of '.', '*' and '$', or \"<level> <nw> <ne> <sw> "
                  "<se>\"");
        return false;
    }
    const uint32_t level = numbers[0];
    if (level <= leafLevel || level > deepestLevel) {
        error.set(source, text.getLine(), "node of level %u: levels go from %u to %u", level,
                  leafLevel + 1, deepestLevel);
        return false;
    }
    node.level = level;
    node.empty = true;
    node.left = node.top = node.right = node.bottom = 0;
    const uint64_t half = static_cast<uint64_t>(1) << (level - 1);
    for (int i = 0; i < 4; ++i) {
        const uint32_t number = numbers[i + 1];
        node.content.quarters[i] = number;
        if (number == 0) {
            continue;
        }
        if (number > nodeCount) {
            error.set(source, text.getLine(), "node %lu names node %u, which is not before it",
                      static_cast<unsigned long>(nodeCount + 1), number);
            return false;
        }
        const Node& quarter = nodes[number - 1];
        if (quarter.level != level - 1) {
            error.set(
                source, text.getLine(), "node %lu of level %u names node %u of level %u, not %u",
                static_cast<unsigned long>(nodeCount + 1), level, number, quarter.level, level - 1);
            return false;
        }
        if (quarter.empty) {
            continue;
        }
        const uint64_t dx = i % 2 == 1 ? half : 0;
        const uint64_t dy = i >= 2 ? half : 0;
        const uint64_t left = quarter.left + dx, right = quarter.right + dx;
        const uint64_t top = quarter.top + dy, bottom = quarter.bottom + dy;
        if (node.empty) {
            node.left = left;
            node.right = right;
            node.top = top;
            node.bottom = bottom;
            node.empty = false;
            continue;
        }
        node.left = left < node.left ? left : node.left;
        node.right = right > node.right ? right : node.right;
        node.top = top < node.top ? top : node.top;
        node.bottom = bottom > node.bottom ? bottom : node.bottom;
    }
    return true;
}

bool MacrocellReader::fitsLimit(const Node& node) {
    if (node.empty) {
        return true;
    }
    if (node.right - node.left >= limit.x) {
        return tooWide();
    }
    if (node.bottom - node.top >= limit.y) {
        return tooTall();
    }
    return true;
}

bool MacrocellReader::addCells(uint32_t number, uint64_t x, uint64_t y) {
    const Node& node = nodes[number - 1];
    if (node.level == leafLevel) {
        for (uint32_t row = 0; row < leafSide; ++row) {
            for (uint32_t column = 0; column < leafSide; ++column) {
                if ((node.content.rows[row] >> column & 1u) != 0 &&
                    !pattern.addCell(static_cast<uint32_t>(x + column - originX),
                                     static_cast<uint32_t>(y + row - originY))) {
                    return false;
                }
            }
        }
        return true;
    }
    const uint64_t half = static_cast<uint64_t>(1) << (node.level - 1);
    for (int i = 0; i < 4; ++i) {
        const uint32_t quarter = node.content.quarters[i];
        if (quarter == 0 || nodes[quarter - 1].empty) {
            continue;
        }
        if (!addCells(quarter, x + (i % 2 == 1 ? half : 0), y + (i >= 2 ? half : 0))) {
            return false;
        }
    }
    return true;
}

} // namespace

bool readMacrocell(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                   PatternError& error) {
    MacrocellReader reader(in, source, limit, pattern, error);
    return reader.read();
}
