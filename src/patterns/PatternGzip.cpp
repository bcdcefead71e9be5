// Pattern files compressed with gzip ("<name>.rle.gz" and the like): the
// inflated bytes go to the format's own reader as they come, never whole in
// memory, up to a cap; and text compressed for writing.
#include "patterns/GzipBuffer.h"
#include "patterns/PatternFormat.h"

#include <istream>
#include <string.h>
#include <zlib.h>

namespace {

// What a fault of the compressed data tells the player.
void setGzipError(const GzipBuffer& buffer, const char* source, size_t maxBytes,
                  PatternError& error) {
    switch (buffer.getState()) {
    case GzipBuffer::DAMAGED:
        error.set(source, 0, "damaged, or not gzip data");
        return;
    case GzipBuffer::TRUNCATED:
        error.set(source, 0, "the gzip data ends early");
        return;
    case GzipBuffer::TOO_LARGE:
        error.set(source, 0, "expands to more than %lu bytes",
                  static_cast<unsigned long>(maxBytes));
        return;
    case GzipBuffer::NO_MEMORY:
        error.set(source, 0, "not enough memory");
        return;
    case GzipBuffer::INFLATING:
    case GzipBuffer::ENDED:
        break;
    }
}

} // namespace

size_t inflatedBytesAllowed(const Point& limit) {
    // Sixteen bytes a cell of the limit, and room for comments: far more than
    // a pattern within it takes in any format.
    const size_t most = 256u * 1024u * 1024u;
    const size_t cells = static_cast<size_t>(limit.x) * limit.y;
    const size_t room = 1024u * 1024u;
    return limit.x != 0 && cells / limit.x != limit.y ? most
           : cells > (most - room) / 16               ? most
                                                      : cells * 16 + room;
}

bool readGzipPattern(std::istream& in, PatternFormat format, const char* source, const Point& limit,
                     size_t maxBytes, Pattern& pattern, PatternError& error) {
    GzipBuffer buffer(in.rdbuf(), maxBytes);
    std::istream inflated(&buffer);
    const bool read = readPattern(inflated, format, source, limit, pattern, error);
    const GzipBuffer::State state = buffer.getState();
    if (!read && (state == GzipBuffer::INFLATING || state == GzipBuffer::ENDED)) {
        return false; // the reader's own fault
    }
    // A reader may stop before the end (RLE's '!'): the rest is read, to the
    // cap, for the end's check sum.
    if (read && buffer.drain()) {
        return true;
    }
    pattern.clear();
    setGzipError(buffer, source, maxBytes, error);
    return false;
}

bool readGzipPatternName(std::istream& in, PatternFormat format, size_t maxBytes, char* name,
                         size_t size) {
    // Enough compressed bytes for `maxBytes` inflated ones and a long gzip
    // header, and no more, however little the data inflates to.
    GzipBuffer buffer(in.rdbuf(), maxBytes, 2 * maxBytes + 65536);
    std::istream inflated(&buffer);
    return readPatternName(inflated, format, maxBytes, name, size);
}

bool gzipText(const std::string& text, std::string& compressed) {
    compressed.clear();
    z_stream zlib;
    memset(&zlib, 0, sizeof zlib);
    if (deflateInit2(&zlib, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return false;
    }
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zlib.avail_in = static_cast<uInt>(text.size());
    char chunk[4096];
    int deflated = Z_OK;
    while (deflated == Z_OK) {
        zlib.next_out = reinterpret_cast<Bytef*>(chunk);
        zlib.avail_out = sizeof chunk;
        deflated = deflate(&zlib, Z_FINISH);
        compressed.append(chunk, sizeof chunk - zlib.avail_out);
    }
    deflateEnd(&zlib);
    if (deflated != Z_STREAM_END) {
        compressed.clear();
        return false;
    }
    return true;
}
