// A minimal PNG writer: 8-bit RGB pixels, no filtering, the image data kept in
// stored (uncompressed) deflate blocks. Small pictures such as the launcher
// icon need nothing more, and SDL 1.2 itself writes no PNG.
#ifndef LIFE_TOOLS_PNG_H
#define LIFE_TOOLS_PNG_H

#include <cstdint>
#include <string>
#include <vector>

namespace png {

// The PNG file for a width x height picture given as rows of R, G, B bytes,
// top row first (width * height * 3 bytes).
std::vector<unsigned char> encode(uint32_t width, uint32_t height,
                                  const std::vector<unsigned char>& rgb);

// Writes encode(...) to `path`; false when the file could not be written.
bool write(const std::string& path, uint32_t width, uint32_t height,
           const std::vector<unsigned char>& rgb);

} // namespace png

#endif
