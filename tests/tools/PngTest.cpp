// The PNG writer, read back by an independent decoder (ImageMagick's convert,
// which checks every chunk's CRC-32 and the image data's Adler-32), and the
// launcher icon it writes.
#include "Png.h"

#include "support/ScratchFiles.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using lifetest::TemporaryFolder;

namespace {

// The pixels of a PNG file as R, G, B bytes, decoded by convert; empty when it
// refused the file.
std::vector<unsigned char> decode(const std::string& png) {
    const std::string raw = png + ".rgb";
    std::remove(raw.c_str());
    const std::string command = std::string("\"") + LIFE_TEST_CONVERT + "\" \"" + png +
                                "\" -depth 8 \"rgb:" + raw + "\" 2>/dev/null";
    if (std::string(LIFE_TEST_CONVERT).empty() || std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "ImageMagick's convert did not decode " << png;
        return {};
    }
    const std::string bytes = lifetest::fileText(raw);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

TEST(PngTest, DecodesToTheSamePixels) {
    TemporaryFolder scratch;
    const struct {
        uint32_t width, height;
    } sizes[] = {
        {1, 1},     // the smallest picture
        {7, 5},     // rows of an odd number of bytes
        {150, 160}, // image data beyond one stored block of 65535 bytes
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        std::vector<unsigned char> rgb;
        for (uint32_t y = 0; y < size.height; ++y) {
            for (uint32_t x = 0; x < size.width; ++x) {
                for (uint32_t channel = 0; channel < 3; ++channel) {
                    rgb.push_back(static_cast<unsigned char>(x * 37 + y * 11 + channel * 101));
                }
            }
        }
        const std::string path = scratch.file("png-test-" + std::to_string(size.width) + "x" +
                                              std::to_string(size.height) + ".png");
        ASSERT_TRUE(png::write(path, size.width, size.height, rgb));
        EXPECT_EQ(decode(path), rgb);
    }
}

TEST(PngTest, WriteReportsAFileItCannotCreate) {
    EXPECT_FALSE(png::write("/no/such/folder/picture.png", 1, 1, {0, 0, 0}));
}

TEST(LauncherIconTest, ShowsAGliderAndTheCursorOn32By32) {
    TemporaryFolder scratch;
    const std::string path = scratch.file("life-icon.png");
    const std::string command =
        std::string("\"") + LIFE_TEST_PICTURE_TOOL + "\" --icon \"" + path + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<unsigned char> rgb = decode(path);
    ASSERT_EQ(rgb.size(), 32u * 32u * 3u);
    int dark = 0, red = 0, light = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        dark += r < 64 && g < 64 && b < 64;
        red += r > 150 && g < 80 && b < 80;
        light += r > 190 && g > 190 && b > 190;
    }
    EXPECT_GE(dark, 5 * 25) << "five live cells";
    EXPECT_GE(red, 20) << "the cursor";
    EXPECT_GE(light, 32 * 32 / 3) << "the grid";
}

// The desktop gives its window the icon as a BMP and its menus the icon at 32,
// 64 and 128 pixels: the same picture, each pixel a square block.
TEST(LauncherIconTest, BmpAndEnlargedIconsShowTheSamePixels) {
    TemporaryFolder scratch;
    auto draw = [&scratch](const std::string& name, int scale) {
        const std::string path = scratch.file(name);
        const std::string command = std::string("\"") + LIFE_TEST_PICTURE_TOOL + "\" --icon \"" +
                                    path + "\" --icon-scale " + std::to_string(scale);
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return decode(path);
    };
    const std::vector<unsigned char> icon = draw("life-icon-1.png", 1);
    ASSERT_EQ(icon.size(), 32u * 32u * 3u);
    EXPECT_EQ(draw("life-icon.bmp", 1), icon);
    for (int scale : {2, 4}) {
        SCOPED_TRACE(scale);
        const int size = 32 * scale;
        const std::vector<unsigned char> big =
            draw("life-icon-" + std::to_string(scale) + ".png", scale);
        ASSERT_EQ(big.size(), size_t(size * size * 3));
        int wrong = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                for (int c = 0; c < 3; ++c) {
                    wrong +=
                        big[(y * size + x) * 3 + c] != icon[(y / scale * 32 + x / scale) * 3 + c];
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
