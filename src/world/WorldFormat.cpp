#include "world/WorldFormat.h"

#include "world/Diagnostics.h"
#include "world/World.h"

#include <istream>
#include <new>
#include <ostream>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace {

// The reader's one diagnostic keeps the source name and line number it has
// always had ("World", 210): players and tests match the line byte for byte.
const unsigned sizeTooSmallLine = 210;

// The smallest size the reader accepts along either axis.
const uint32_t minimumReadSize = 25;

// Cells read from a stream before the world takes them over. The store grows in
// fixed chunks as cells arrive, so what a read costs follows what the input
// really holds, not what its header promises.
class CellStaging {
public:
    CellStaging() : chunks(0), chunkCount(0), chunkCapacity(0), count(0) {}
    ~CellStaging() {
        for (size_t i = 0; i < chunkCount; ++i) {
            delete[] chunks[i];
        }
        delete[] chunks;
    }

    // Appends one cell (0 or 1); false when memory ran out.
    bool push(unsigned char cell) {
        if (count == chunkCount * chunkSize && !addChunk()) {
            return false;
        }
        chunks[count / chunkSize][count % chunkSize] = cell;
        ++count;
        return true;
    }

    // The cell pushed as number `index` (0 for the first); index < cells pushed.
    unsigned char cell(size_t index) const { return chunks[index / chunkSize][index % chunkSize]; }

private:
    enum { chunkSize = 64 * 1024 };

    bool addChunk() {
        if (chunkCount == chunkCapacity) {
            size_t newCapacity = chunkCapacity == 0 ? 16 : chunkCapacity * 2;
            unsigned char** grown = new (std::nothrow) unsigned char*[newCapacity];
            if (grown == 0) {
                return false;
            }
            for (size_t i = 0; i < chunkCount; ++i) {
                grown[i] = chunks[i];
            }
            delete[] chunks;
            chunks = grown;
            chunkCapacity = newCapacity;
        }
        unsigned char* chunk = new (std::nothrow) unsigned char[chunkSize];
        if (chunk == 0) {
            return false;
        }
        chunks[chunkCount++] = chunk;
        return true;
    }

    unsigned char** chunks;
    size_t chunkCount;
    size_t chunkCapacity;
    size_t count;

    CellStaging(const CellStaging&);
    CellStaging& operator=(const CellStaging&);
};

// Replaces the stream's state with the bad flag alone: how the reader says no.
void markBad(std::istream& in) {
    in.clear(std::ios::badbit);
}

// Extracts one cell character, skipping whitespace before it. Returns 1 for
// 'x', 0 for '.', and -1 (stream marked bad) for anything else or no input.
int readCell(std::istream& in) {
    char c = 0;
    if (!(in >> c)) {
        markBad(in);
        return -1;
    }
    if (c == 'x') {
        return 1;
    }
    if (c == '.') {
        return 0;
    }
    markBad(in);
    return -1;
}

// After the last cell only whitespace may follow: the final extraction must
// find the end of the input.
bool finishRead(std::istream& in) {
    char c = 0;
    in >> c;
    return !in.bad() && in.eof();
}

// Extracts one size number: whitespace, then plain unsigned decimal digits and
// nothing else, the value below 2^32. Stops before the first character that is
// not a digit. On a sign, any other character, no input or a value too large
// it marks the stream failed and returns false.
bool readNumber(std::istream& in, uint32_t& number) {
    in >> std::ws;
    int c = in.peek();
    if (c < '0' || c > '9') {
        in.setstate(std::ios::failbit);
        return false;
    }
    uint32_t value = 0;
    while (c >= '0' && c <= '9') {
        const uint32_t digit = static_cast<uint32_t>(c - '0');
        if (value > (0xffffffffu - digit) / 10) {
            in.setstate(std::ios::failbit);
            return false;
        }
        value = value * 10 + digit;
        in.get();
        c = in.peek();
    }
    number = value;
    return true;
}

const char* const topologyNames[] = {"bounded", "torus"};

// The line after the header of a world that is not Conway's on a bounded
// grid: "<rule> bounded" or "<rule> torus". Reads up to the line end, which
// must come within the line's longest length. False (nothing set) on
// anything else.
bool readRuleLine(std::istream& in, Rule& rule, Topology& topology) {
    const size_t longest = Rule::maxTextLength + 8;
    char line[Rule::maxTextLength + 8 + 1];
    size_t length = 0;
    for (;;) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof() || length == longest) {
            return false;
        }
        if (c == '\n') {
            break;
        }
        line[length++] = static_cast<char>(c);
    }
    if (length > 0 && line[length - 1] == '\r') {
        --length;
    }
    line[length] = '\0';
    char* space = strchr(line, ' ');
    if (space == 0) {
        return false;
    }
    *space = '\0';
    Rule read;
    if (Rule::parse(line, read) != Rule::RULE_OK) {
        return false;
    }
    for (int t = TOPOLOGY_BOUNDED; t <= TOPOLOGY_TORUS; ++t) {
        if (strcmp(space + 1, topologyNames[t]) == 0) {
            rule = read;
            topology = static_cast<Topology>(t);
            return true;
        }
    }
    return false;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Point& point) {
    return out << point.x << ',' << point.y;
}

std::istream& operator>>(std::istream& in, Point& point) {
    uint32_t x = 0;
    uint32_t y = 0;
    char comma = 0;
    if (!readNumber(in, x) || !(in >> comma) || comma != ',') {
        markBad(in);
    } else {
        readNumber(in, y);
    }
    if (!in.bad() && !in.fail()) {
        point = Point(x, y);
    }
    return in;
}

std::ostream& operator<<(std::ostream& out, const World& world) {
    const Point size = world.getSize();
    out << size << '\n';
    if (!world.getRule().isConway() || world.getTopology() != TOPOLOGY_BOUNDED) {
        char rule[Rule::textSize];
        world.getRule().write(rule);
        out << rule << ' ' << topologyNames[world.getTopology()] << '\n';
    }
    out.flush();
    for (uint32_t y = 1; y <= size.y; ++y) {
        BitRowReader cells(world.getCells(), y, 1);
        for (uint32_t x = 1; x <= size.x; ++x, cells.next()) {
            out.put(cells.isAlive() ? 'x' : '.');
        }
        out.put('\n');
        out.flush();
    }
    return out;
}

std::istream& operator>>(std::istream& in, World& world) {
    Point size;
    in >> size;
    if (in.bad() || in.fail() || !World::isAddressable(size)) {
        markBad(in);
        return in;
    }
    if (size.x < minimumReadSize || size.y < minimumReadSize) {
        markBad(in);
        printError("World", sizeTooSmallLine, "Please choose a fieldsize bigger than 25x25.");
        return in;
    }

    // A rule line stands where a cell would: it starts with no cell's
    // character. The header's line end is skipped first.
    Rule rule;
    Topology topology = TOPOLOGY_BOUNDED;
    in >> std::ws;
    const int next = in.peek();
    if (next != 'x' && next != '.' && next != std::char_traits<char>::eof() &&
        !readRuleLine(in, rule, topology)) {
        markBad(in);
        return in;
    }

    // Every cell is staged first, whatever the size: the world changes only
    // once the whole input has proved good, so a failed read leaves it
    // exactly as it was.
    bool good = true;
    CellStaging staging;
    for (uint32_t y = 1; good && y <= size.y; ++y) {
        for (uint32_t x = 1; good && x <= size.x; ++x) {
            int cell = readCell(in);
            good = cell >= 0 && staging.push(static_cast<unsigned char>(cell));
        }
    }
    good = good && finishRead(in);
    if (!good || (size != world.getSize() && !world.setSize(size))) {
        markBad(in);
        return in;
    }
    world.clear();
    world.setRule(rule);
    world.setTopology(topology);
    size_t index = 0;
    for (uint32_t y = 1; y <= size.y; ++y) {
        for (uint32_t x = 1; x <= size.x; ++x, ++index) {
            if (staging.cell(index) != 0) {
                world.setCell(x, y, true);
            }
        }
    }
    world.recomputeBounds();
    return in;
}
