#include "patterns/GzipBuffer.h"

#include <string.h>

namespace {

// zlib's window for gzip data alone: the largest, with the gzip wrapper.
const int gzipWindow = 15 + 16;

} // namespace

GzipBuffer::GzipBuffer(std::streambuf* source, size_t maxBytes, size_t maxInput)
    : source(source), sourceStart(source->pubseekoff(0, std::ios_base::cur, std::ios_base::in)),
      maxBytes(maxBytes), maxInput(maxInput), handedOut(0), taken(0), started(false),
      state(INFLATING) {
    memset(&zlib, 0, sizeof zlib);
    const int initialised = inflateInit2(&zlib, gzipWindow);
    started = initialised == Z_OK;
    if (!started) {
        state = initialised == Z_MEM_ERROR ? NO_MEMORY : DAMAGED;
    }
    setg(output, output, output);
}

GzipBuffer::~GzipBuffer() {
    if (started) {
        inflateEnd(&zlib);
    }
}

bool GzipBuffer::drain() {
    while (sgetc() != traits_type::eof()) {
        gbump(static_cast<int>(egptr() - gptr()));
    }
    return state == ENDED;
}

GzipBuffer::int_type GzipBuffer::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    const size_t made = inflateSome();
    if (made == 0) {
        return traits_type::eof();
    }
    if (made > maxBytes - handedOut) {
        state = TOO_LARGE;
        return traits_type::eof();
    }
    handedOut += made;
    setg(output, output, output + made);
    return traits_type::to_int_type(output[0]);
}

size_t GzipBuffer::inflateSome() {
    while (state == INFLATING) {
        if (zlib.avail_in == 0) {
            size_t wanted = CHUNK;
            if (maxInput != 0 && maxInput - taken < wanted) {
                wanted = maxInput - taken;
            }
            const std::streamsize got =
                wanted == 0 ? 0 : source->sgetn(input, static_cast<std::streamsize>(wanted));
            if (got <= 0) {
                state = TRUNCATED;
                return 0;
            }
            taken += static_cast<size_t>(got);
            zlib.next_in = reinterpret_cast<Bytef*>(input);
            zlib.avail_in = static_cast<uInt>(got);
        }
        zlib.next_out = reinterpret_cast<Bytef*>(output);
        zlib.avail_out = CHUNK;
        const int inflated = inflate(&zlib, Z_NO_FLUSH);
        const size_t made = CHUNK - zlib.avail_out;
        switch (inflated) {
        case Z_OK:
        case Z_BUF_ERROR: // no progress without more input
            break;
        case Z_STREAM_END:
            // Another member may follow, as gzip writes appended files.
            if (zlib.avail_in == 0 && source->sgetc() == std::char_traits<char>::eof()) {
                state = ENDED;
            } else if (inflateReset(&zlib) != Z_OK) {
                state = DAMAGED;
            }
            break;
        case Z_MEM_ERROR:
            state = NO_MEMORY;
            return 0;
        default:
            state = DAMAGED;
            return 0;
        }
        if (made > 0) {
            return made;
        }
    }
    return 0;
}

GzipBuffer::pos_type GzipBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                         std::ios_base::openmode which) {
    if (offset != 0 || direction != std::ios_base::cur || (which & std::ios_base::out) != 0) {
        return pos_type(off_type(-1));
    }
    return pos_type(static_cast<off_type>(handedOut) - static_cast<off_type>(egptr() - gptr()));
}

GzipBuffer::pos_type GzipBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
    if (position != pos_type(0) || (which & std::ios_base::out) != 0 || !started ||
        sourceStart == pos_type(off_type(-1)) ||
        source->pubseekpos(sourceStart, std::ios_base::in) != sourceStart ||
        inflateReset(&zlib) != Z_OK) {
        return pos_type(off_type(-1));
    }
    zlib.avail_in = 0;
    handedOut = 0;
    taken = 0;
    state = INFLATING;
    setg(output, output, output);
    return position;
}
