// A gzip-compressed stream's bytes as they inflate (through zlib), read from
// another stream buffer, with a cap on what the inflated bytes may add up to:
// a few kilobytes that would expand to gigabytes stop at the cap, and the
// memory is zlib's state and window (about 40 KiB) and the buffers here,
// whatever the stream claims. Several gzip members one after another read as
// one stream, as gzip itself reads them.
#ifndef LIFE_GZIP_BUFFER_H
#define LIFE_GZIP_BUFFER_H

#include <stddef.h>
#include <streambuf>
#include <zlib.h>

class GzipBuffer : public std::streambuf {
public:
    enum State {
        INFLATING, // no fault so far, and the end not reached
        ENDED,     // every member inflated whole, its check sum right
        DAMAGED,   // not gzip data, or damaged
        TRUNCATED, // the compressed data ends inside a member
        TOO_LARGE, // the inflated bytes would pass the cap
        NO_MEMORY  // zlib found no memory for its state
    };

    // Inflates what `source` holds from where it stands (borrowed; it must
    // outlive this), handing out at most `maxBytes` inflated bytes and reading
    // at most `maxInput` compressed ones (0: any number); the bytes past a
    // cap are never handed out.
    GzipBuffer(std::streambuf* source, size_t maxBytes, size_t maxInput = 0);
    ~GzipBuffer();

    State getState() const { return state; }
    // Reads and drops the rest, up to the cap, so that a damaged or missing
    // end shows in the state; false unless the state is then ENDED.
    bool drain();

protected:
    int_type underflow();
    // Only where the stream stands (tellg), and its start again (seekg to
    // position 0, which inflates afresh from the source's start), as the
    // reader of world files asks.
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which);
    pos_type seekpos(pos_type position, std::ios_base::openmode which);

private:
    enum { CHUNK = 4096 };

    // Inflates into the output buffer until a byte comes out or the state
    // leaves INFLATING; the number of bytes that came out.
    size_t inflateSome();

    std::streambuf* source; // borrowed
    pos_type sourceStart;   // where the source stood at first
    const size_t maxBytes;
    const size_t maxInput;
    size_t handedOut; // inflated bytes put in the get area so far
    size_t taken;     // compressed bytes read so far
    z_stream zlib;
    bool started; // inflateInit2 succeeded
    State state;
    char input[CHUNK];
    char output[CHUNK];

    GzipBuffer(const GzipBuffer&);
    GzipBuffer& operator=(const GzipBuffer&);
};

#endif
