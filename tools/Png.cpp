/*
 * Builds a whole PNG in memory and can save it to disk. The encoder emits the signature, then the
 * IHDR, IDAT and IEND chunks in that order. Pixels become rows with a filter byte in front, then a
 * zlib stream, then a chunk, so each layer wraps the finished bytes of the one before. No state is
 * kept between calls.
 */
#include "Png.h"

#include <algorithm>
#include <fstream>

namespace png {

namespace {

// Works from the lowest bit up: 0u - (crc & 1u) is all ones when that bit is set and zero
// otherwise, so the polynomial is applied without a branch. Inverting on entry and exit lets an
// earlier result be passed as crc to carry on over more data.
uint32_t crc32(const unsigned char* data, size_t length, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void putBigEndian(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

// Appends a chunk: length, type, data, and the CRC over type and data.
void putChunk(std::vector<unsigned char>& out, const char* type,
              const std::vector<unsigned char>& data) {
    // The length counts the data alone, so IEND writes 0, while the CRC also covers the four type
    // letters.
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(out.data() + typeStart, out.size() - typeStart));
}

// A zlib stream holding `raw` in stored blocks of at most 65535 bytes each.
std::vector<unsigned char> zlibStored(const std::vector<unsigned char>& raw) {
    std::vector<unsigned char> out = {0x78, 0x01}; // deflate, 32K window, no preset dictionary
    // The loop body runs at least once, so empty input still yields a final block of length 0. For
    // 70000 bytes the blocks hold 65535 and 4465, and the second is marked last.
    size_t done = 0;
    do {
        const size_t length = std::min<size_t>(raw.size() - done, 65535);
        const bool last = done + length == raw.size();
        out.push_back(last ? 1 : 0); // BFINAL, BTYPE 00 (stored)
        out.push_back(static_cast<unsigned char>(length));
        out.push_back(static_cast<unsigned char>(length >> 8));
        out.push_back(static_cast<unsigned char>(~length));
        out.push_back(static_cast<unsigned char>(~length >> 8));
        out.insert(out.end(), raw.begin() + done, raw.begin() + done + length);
        done += length;
    } while (done < raw.size());
    uint32_t a = 1, b = 0; // Adler-32 of the uncompressed data
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

std::vector<unsigned char> encode(uint32_t width, uint32_t height,
                                  const std::vector<unsigned char>& rgb) {
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    std::vector<unsigned char> header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter, no interlace
    putChunk(out, "IHDR", header);

    // Each row starts with its filter type, 0 (none).
    std::vector<unsigned char> raw;
    const size_t rowBytes = size_t(width) * 3;
    raw.reserve((rowBytes + 1) * height);
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + y * rowBytes, rgb.begin() + (y + 1) * rowBytes);
    }
    putChunk(out, "IDAT", zlibStored(raw));
    putChunk(out, "IEND", {});
    return out;
}

bool write(const std::string& path, uint32_t width, uint32_t height,
           const std::vector<unsigned char>& rgb) {
    const std::vector<unsigned char> bytes = encode(width, height, rgb);
    std::ofstream file(path.c_str(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so the state is tested afterwards; a failed open or write is
    // still recorded there.
    file.close();
    return bool(file);
}

} // namespace png
