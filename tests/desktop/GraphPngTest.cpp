// The graph page saved as a PNG on the desktop (GraphPng.h): Ctrl+S on the
// page writes the page's pixels under the next free name beside the
// patterns, which libpng reads back equal to the screen; a folder that may
// not be written gets a message and keeps nothing.
#include "desktop/GraphPng.h"

#include "support/ChildProcesses.h"
#include "support/DesktopFixture.h"
#include "support/ScratchFiles.h"

#include <dirent.h>
#include <png.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

std::set<std::string> folderNames(const char* path) {
    std::set<std::string> names;
    DIR* dir = opendir(path);
    for (dirent* entry; dir != nullptr && (entry = readdir(dir)) != nullptr;) {
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") {
            names.insert(entry->d_name);
        }
    }
    if (dir != nullptr) {
        closedir(dir);
    }
    return names;
}

void pushCtrlS(bool down) {
    SDL_Event event = SDL_Event();
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_s;
    event.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&event);
}

class GraphPngTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        ASSERT_EQ(0, system("rm -rf patterns && mkdir patterns"));
        game->randomSoup();
        pushButton(BUTTON_A, true); // run
        frame();
        pushButton(BUTTON_A, false);
        for (int i = 0; i < 30; ++i) {
            frame();
        }
        pushKey(SDLK_g, true);
        frame();
        pushKey(SDLK_g, false);
        ASSERT_TRUE(game->isGraphShown());
    }

    // The screen's pixels in `area`, as RGB bytes a row after another.
    std::vector<unsigned char> screenPixels(const SDL_Rect& area) const {
        SDL_Surface* screen = game->getScreen();
        std::vector<unsigned char> pixels;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                Uint8 rgb[3];
                SDL_GetRGB(pixelAt(screen, x, y), screen->format, &rgb[0], &rgb[1], &rgb[2]);
                pixels.insert(pixels.end(), rgb, rgb + 3);
            }
        }
        return pixels;
    }
};

// The PNG's pixels as RGB bytes, by libpng's reader; empty when it cannot be
// read. `width` and `height` get its size.
std::vector<unsigned char> readPng(const std::string& path, int& width, int& height) {
    png_image image = png_image();
    image.version = PNG_IMAGE_VERSION;
    std::vector<unsigned char> pixels;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return pixels;
    }
    image.format = PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        pixels.clear();
    }
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

} // namespace

TEST_F(GraphPngTest, CtrlSSavesThePagesPixelsUnderTheNextFreeName) {
    writeFile("patterns/graph1.png", "taken");
    pushCtrlS(true);
    pushCtrlS(false);
    frame();
    EXPECT_EQ("Saved graph2.png", game->message());
    EXPECT_TRUE(game->isGraphShown()) << "the s of Ctrl+S goes back nowhere";
    const SDL_Rect area = game->graphArea();
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> saved = readPng("patterns/graph2.png", width, height);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(area.w, width);
    EXPECT_EQ(area.h, height);
    EXPECT_TRUE(saved == screenPixels(area)) << "the PNG is the page as the frame drew it";
    EXPECT_EQ((std::set<std::string>{"graph1.png", "graph2.png"}), folderNames("patterns"));

    // Ctrl+S is the page's: elsewhere it saves nothing.
    pushKey(SDLK_g, true);
    frame();
    pushKey(SDLK_g, false);
    ASSERT_FALSE(game->isGraphShown());
    pushCtrlS(true);
    pushCtrlS(false);
    frame();
    EXPECT_EQ(2u, folderNames("patterns").size());
}

TEST_F(GraphPngTest, AFolderThatMayNotBeWrittenGetsAMessageAndKeepsNothing) {
    // Searchable by anyone, the scratch folder too, but not to be written.
    ASSERT_EQ(0, chmod(".", 0755));
    ASSERT_EQ(0, chmod("patterns", 0555));
    const std::string errFile = "err";
    const ChildReport report = inChild(
        [&] {
            // Root may write any folder: the save runs as nobody then.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                return std::string("still root");
            }
            return game->saveGraph() ? std::string("saved") : game->message();
        },
        errFile);
    chmod("patterns", 0755);
    EXPECT_EQ("Not saved: read-only", report.told);
    EXPECT_EQ("ERROR (Game, Line 420): patterns/graph1.png: could not be opened for writing\n",
              fileText(errFile));
    EXPECT_TRUE(folderNames("patterns").empty());
}
