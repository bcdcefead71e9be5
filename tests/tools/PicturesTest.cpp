// The pictures as make-pictures draws them for both builds, checked for what
// the game's menu relies on when it places them: sizes, a shared pixel format,
// blue where the keyed pictures are transparent and no other colour that the
// screen would take for it, the entry lines beside the
// arrow's rows and the bar strips showing on their tracks.
#include "game/Layout.h"
#include "game/MenuPages.h"
#include "game/ScrollBar.h"
#include "support/ScratchFiles.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

// Where the game draws: its screen layout, in screen pixels.
using layout::arrowLeft; // from the page's left edge
using layout::barLeft;   // from the page's left edge
using layout::pageTop;
using layout::rulesTop;
using layout::screenHeight;
using layout::screenWidth;
// The arrow's top on line 1, 2, ..., on the screen.
int arrowTop(int line) {
    return pageTop + layout::arrowTop + layout::lineHeight * line;
}

// The menu's pages, from the game's tables: the picture's name and height,
// the lines the game shows of it, and how many lines the picture writes
// (all of its table's; the game writes the patterns' names itself).
struct Page {
    std::string name;
    int width, height, lines, written;
};
std::vector<Page> menuPages() {
    std::vector<Page> result;
    for (int index = 0; index < menu::PAGE_COUNT; ++index) {
        const menu::PageTable& table = menu::pages[index];
        const std::string picture = table.picture;
        const int shown = menu::shownLines(table);
        result.push_back({picture.substr(0, picture.size() - 4),
                          menu::pageWidthOf(static_cast<menu::Page>(index)),
                          layout::pageHeight(std::max(shown, table.lineCount)), shown,
                          table.lineCount});
    }
    return result;
}
const std::vector<Page> pages = menuPages();
// The page line of the options page's bar `bar`.
int barLine(menu::Action bar) {
    const menu::PageTable& options = menu::pages[menu::OPTIONS_PAGE];
    int line = 1;
    while (line < options.lineCount && options.lines[line - 1].action != bar) {
        ++line;
    }
    return line;
}
const int speedBarTop = pageTop + layout::barTop(barLine(menu::SPEED_BAR));
const int sizeBarTop = pageTop + layout::barTop(barLine(menu::SIZE_BAR));
// At the highest speed and zoom.
const int speedBarWidth = layout::barStep * layout::speedSteps;
const int sizeBarWidth = layout::sizeBarStep * layout::sizeSteps;
const int stepBarWidth = layout::barStep * layout::stepSteps;
// The top bar's texts, in VeraMono 10 pt (6 pixels a character): the
// population line of 14 characters and the generation of up to 7 on the
// bar's picture; the messages, of up to 25, in the game's own box.
const int textTop = layout::populationTop, textHeight = 13;
const struct {
    const char* name;
    int left, width;
} texts[] = {
    {"population", layout::populationLeft, 14 * 6},
    {"generation", layout::generationLeft, 7 * 6},
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool isBlue() const { return *this == Rgb{0, 0, 255}; }
    int luminance() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
typedef std::unique_ptr<SDL_Surface, FreeSurface> Picture;

Rgb pixel(const SDL_Surface* s, int x, int y) {
    const Uint8* p =
        static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 value = 0;
    for (int i = 0; i < s->format->BytesPerPixel; ++i) {
        value |= Uint32(p[i]) << (8 * i);
    }
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

// Text and other marks that stand out dark on the light pages.
bool isInk(Rgb c) {
    return c.luminance() < 110;
}

const char* const pictureNames[] = {"MenuBackground", "Rules",     "Options",
                                    "LoadGame",       "SaveGame",  "Patterns",
                                    "SpeedImage",     "SizeImage", "Arrow"};

std::string tool(const std::string& arguments) {
    return std::string("\"") + LIFE_TEST_PICTURE_TOOL + "\" " + arguments;
}

Picture loadPicture(const std::string& controls, const std::string& name) {
    // The build draws both sets into folders named after their controls.
    const std::string path = std::string(LIFE_TEST_PICTURES) + "/" + controls + "/" + name + ".bmp";
    Picture picture(SDL_LoadBMP(path.c_str()));
    if (!picture) {
        ADD_FAILURE() << "cannot load " << path << ": " << SDL_GetError();
    }
    return picture;
}

// Each test runs for the desktop and the handheld build.
class PicturesTest : public ::testing::TestWithParam<std::string> {
protected:
    Picture load(const std::string& name) const { return loadPicture(GetParam(), name); }
};

TEST_P(PicturesTest, SizesFitWhereTheGameDrawsThem) {
    Picture background = load("MenuBackground"), rules = load("Rules"), arrow = load("Arrow");
    Picture speed = load("SpeedImage"), size = load("SizeImage");
    ASSERT_TRUE(background && rules && arrow && speed && size);

    // The bar covers the top 20 rows only; the world view starts below it.
    EXPECT_EQ(background->w, screenWidth);
    EXPECT_EQ(background->h, 20);
    EXPECT_LE(rules->w, screenWidth);
    EXPECT_LE(rulesTop + rules->h, screenHeight);

    // The mouse finds the lines by the layout's sizes.
    EXPECT_EQ(arrow->w, layout::arrowSize);
    EXPECT_EQ(arrow->h, layout::arrowSize);

    // The strips are cut to one step for each setting; the speed strip must
    // end above the size strip.
    EXPECT_GE(speed->w, speedBarWidth);
    EXPECT_GE(size->w, sizeBarWidth);
    EXPECT_LE(speedBarTop + speed->h, sizeBarTop);
    EXPECT_LE(size->h, 20);

    for (const Page& expected : pages) {
        SCOPED_TRACE(expected.name);
        Picture page = load(expected.name);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->w, expected.width);
        EXPECT_EQ(page->h, expected.height);
        EXPECT_LE(page->w, screenWidth);
        EXPECT_LE(pageTop + layout::pageHeight(expected.lines), screenHeight)
            << "the part of the page the game shows leaves the screen";
        // The page holds the arrow on every line and reaches below the last.
        EXPECT_LE(arrowLeft + arrow->w, page->w);
        EXPECT_GE(pageTop + page->h,
                  arrowTop(std::max(expected.lines, expected.written)) + arrow->h);
    }
    // Every bar's track (2 pixels wider than its steps) ends before a
    // scrolling page's scroll bar, inside the page.
    for (const int width : {speedBarWidth, sizeBarWidth, stepBarWidth}) {
        EXPECT_LT(barLeft + width, scrolling::barLeft);
    }
}

TEST_P(PicturesTest, AllShareTheBackgroundsPixelFormat) {
    Picture background = load("MenuBackground");
    ASSERT_TRUE(background);
    const SDL_PixelFormat& expected = *background->format;
    for (const char* name : pictureNames) {
        SCOPED_TRACE(name);
        Picture picture = load(name);
        ASSERT_TRUE(picture);
        const SDL_PixelFormat& format = *picture->format;
        EXPECT_EQ(format.BitsPerPixel, expected.BitsPerPixel);
        EXPECT_EQ(format.Rmask, expected.Rmask);
        EXPECT_EQ(format.Gmask, expected.Gmask);
        EXPECT_EQ(format.Bmask, expected.Bmask);
        EXPECT_EQ(format.palette == nullptr, expected.palette == nullptr);
    }
}

TEST_P(PicturesTest, KeyedPicturesHoldNoColourTheScreenWouldTakeForTheKey) {
    // The game converts its pictures to the screen's 16 bits and keys out
    // blue there: a colour other than blue that lands on the same 16-bit
    // value would vanish with it.
    Picture screenFormat(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, 0xF800, 0x07E0, 0x001F, 0));
    ASSERT_TRUE(screenFormat);
    const SDL_PixelFormat* format = screenFormat->format;
    const Uint32 key = SDL_MapRGB(format, 0, 0, 255);
    for (const char* name : {"SpeedImage", "SizeImage", "Arrow"}) {
        SCOPED_TRACE(name);
        Picture picture = load(name);
        ASSERT_TRUE(picture);
        for (int y = 0; y < picture->h; ++y) {
            for (int x = 0; x < picture->w; ++x) {
                const Rgb c = pixel(picture.get(), x, y);
                ASSERT_TRUE(c.isBlue() ||
                            SDL_MapRGB(format, Uint8(c.r), Uint8(c.g), Uint8(c.b)) != key)
                    << "(" << c.r << "," << c.g << "," << c.b << ") at " << x << "," << y;
            }
        }
    }
}

TEST_P(PicturesTest, StripsShowEachStepWithBlueAround) {
    const struct {
        const char* name;
        int steps, width;
    } strips[] = {{"SpeedImage", layout::speedSteps, layout::barStep},
                  {"SizeImage", layout::sizeSteps, layout::sizeBarStep}};
    for (const auto& strip : strips) {
        SCOPED_TRACE(strip.name);
        Picture picture = load(strip.name);
        ASSERT_TRUE(picture);
        EXPECT_EQ(strip.steps * strip.width, picture->w);
        for (int i = 0; i < strip.steps; ++i) {
            bool filled = false, gapBlue = true;
            const int last = i * strip.width + strip.width - 1;
            for (int y = 0; y < picture->h; ++y) {
                for (int x = i * strip.width; x < last; ++x) {
                    filled = filled || !pixel(picture.get(), x, y).isBlue();
                }
                // The last column of a step is transparent, so steps stand apart.
                gapBlue = gapBlue && pixel(picture.get(), last, y).isBlue();
            }
            EXPECT_TRUE(filled) << "step " << i << " is empty";
            EXPECT_TRUE(gapBlue) << "step " << i << " runs into the next";
        }
    }
}

TEST_P(PicturesTest, ArrowIsBlueAroundItsShape) {
    Picture arrow = load("Arrow");
    ASSERT_TRUE(arrow);
    const int w = arrow->w, h = arrow->h;
    int blue = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            blue += pixel(arrow.get(), x, y).isBlue();
        }
    }
    EXPECT_GT(blue, 0);
    EXPECT_GE(w * h - blue, w * h / 6) << "hardly any arrow left";
    for (auto corner : {std::make_pair(0, 0), std::make_pair(w - 1, 0), std::make_pair(0, h - 1),
                        std::make_pair(w - 1, h - 1)}) {
        EXPECT_TRUE(pixel(arrow.get(), corner.first, corner.second).isBlue())
            << "corner " << corner.first << "," << corner.second;
    }
    EXPECT_TRUE(isInk(pixel(arrow.get(), w / 2, h / 2))) << "the arrow's middle is not dark";
}

TEST_P(PicturesTest, EntryLinesSitBesideTheArrowRows) {
    Picture arrow = load("Arrow");
    ASSERT_TRUE(arrow);
    for (const Page& expected : pages) {
        SCOPED_TRACE(expected.name);
        Picture page = load(expected.name);
        ASSERT_TRUE(page);
        const int arrowRight = arrowLeft + arrow->w;
        // Entry text lies between the arrow and the bar tracks.
        const int textEnd = barLeft - 2;
        for (int line = 0; line < expected.written; ++line) {
            const int top = arrowTop(line + 1) - pageTop;
            const int bandTop = top - 4, bandBottom = top + arrow->h + 4;
            int inkTop = -1, inkBottom = -1, inkLeft = page->w;
            for (int y = bandTop; y < bandBottom; ++y) {
                for (int x = 0; x < textEnd; ++x) {
                    if (!isInk(pixel(page.get(), x, y))) {
                        continue;
                    }
                    EXPECT_GE(x, arrowRight) << "ink under the arrow of line " << line + 1;
                    inkTop = inkTop < 0 ? y : inkTop;
                    inkBottom = y;
                    inkLeft = std::min(inkLeft, x);
                }
            }
            ASSERT_GE(inkTop, 0) << "line " << line + 1 << " has no text";
            EXPECT_GT(inkTop, bandTop) << "text of line " << line + 1 << " reaches beyond it";
            EXPECT_LT(inkBottom, bandBottom - 1) << "text of line " << line + 1 << " too low";
            EXPECT_NEAR((inkTop + inkBottom) / 2.0, top + arrow->h / 2.0, 2.0)
                << "line " << line + 1 << " is not centred on the arrow";
            EXPECT_LE(inkLeft, arrowRight + 20) << "line " << line + 1 << " far from the arrow";
        }
        // A title above line 1.
        bool title = false;
        for (int y = 1; y < arrowTop(1) - pageTop - 4; ++y) {
            for (int x = arrowRight; x < page->w - 1; ++x) {
                title = title || isInk(pixel(page.get(), x, y));
            }
        }
        EXPECT_TRUE(title) << "no title above line 1";
    }
}

TEST_P(PicturesTest, BarsShowOnTheirTracks) {
    Picture options = load("Options");
    ASSERT_TRUE(options);
    // The Step bar shows the speed's strip.
    const struct {
        const char* name;
        const char* strip;
        int top, width;
    } bars[] = {
        {"Speed", "SpeedImage", speedBarTop, speedBarWidth},
        {"Size", "SizeImage", sizeBarTop, sizeBarWidth},
        {"Step", "SpeedImage", pageTop + layout::barTop(barLine(menu::STEP_BAR)), stepBarWidth}};
    for (const auto& bar : bars) {
        SCOPED_TRACE(bar.name);
        Picture strip = load(bar.strip);
        ASSERT_TRUE(strip);
        int shown = 0;
        for (int y = 0; y < strip->h; ++y) {
            for (int x = 0; x < bar.width; ++x) {
                const Rgb block = pixel(strip.get(), x, y);
                if (block.isBlue()) {
                    continue;
                }
                const Rgb track = pixel(options.get(), barLeft + x, bar.top - pageTop + y);
                EXPECT_GE(std::abs(track.luminance() - block.luminance()), 100)
                    << "bar pixel " << x << "," << y << " hardly shows on the track";
                ++shown;
            }
        }
        EXPECT_GT(shown, 0);
    }
}

// Where the game writes its texts the bar is light, and the generation's
// field shows its label before the number: dark, yet light where the number
// goes.
TEST_P(PicturesTest, TopBarLeavesTheTextFieldsLight) {
    Picture background = load("MenuBackground");
    ASSERT_TRUE(background);
    for (const auto& text : texts) {
        SCOPED_TRACE(text.name);
        for (int y = textTop; y < textTop + textHeight; ++y) {
            for (int x = text.left - 1; x < text.left + text.width + 1; ++x) {
                ASSERT_GE(pixel(background.get(), x, y).luminance(), 200)
                    << "the text would be hard to read at " << x << "," << y;
            }
        }
    }
    EXPECT_LE(layout::messageTextLeft + 25 * 6, layout::messageRight - 1);
    EXPECT_LE(layout::messageRight, screenWidth);
    bool label = false;
    for (int y = textTop; y < textTop + textHeight; ++y) {
        for (int x = layout::generationFieldLeft + 1; x < layout::generationLeft - 1; ++x) {
            label = label || pixel(background.get(), x, y).luminance() < 150;
        }
    }
    EXPECT_TRUE(label) << "no label before the generation";
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, PicturesTest, ::testing::Values("desktop", "handheld"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// Only the rules and the top bar speak of controls; the pages are the same.
TEST(PictureControlsTest, ControlsChangeRulesAndBarOnly) {
    auto same = [](const Picture& a, const Picture& b) {
        if (a->w != b->w || a->h != b->h) {
            return false;
        }
        for (int y = 0; y < a->h; ++y) {
            for (int x = 0; x < a->w; ++x) {
                if (!(pixel(a.get(), x, y) == pixel(b.get(), x, y))) {
                    return false;
                }
            }
        }
        return true;
    };
    for (const char* name : pictureNames) {
        SCOPED_TRACE(name);
        Picture desktop = loadPicture("desktop", name), handheld = loadPicture("handheld", name);
        ASSERT_TRUE(desktop && handheld);
        const bool speaksOfControls =
            std::string(name) == "Rules" || std::string(name) == "MenuBackground";
        EXPECT_EQ(same(desktop, handheld), !speaksOfControls);
    }
}

TEST(PictureToolTest, RefusesIncompleteOrWrongArguments) {
    lifetest::TemporaryFolder scratch;
    const std::string out = scratch.file("pictures-refused");
    const std::string fonts = std::string("--font-dir \"") + LIFE_TEST_FONT_DIR + "\"";
    const std::string table[] = {
        "",
        "--controls tablet " + fonts + " --out \"" + out + "\"",
        "--controls desktop --out \"" + out + "\"",
        "--controls desktop --font-dir /no/such/folder --out \"" + out + "\"",
        "--controls desktop " + fonts,
        "--controls desktop " + fonts + " --out",
    };
    for (const std::string& arguments : table) {
        SCOPED_TRACE(arguments);
        const std::string command = "rm -rf \"" + out + "\" && mkdir -p \"" + out + "\" && " +
                                    tool(arguments) + " 2>/dev/null";
        EXPECT_NE(std::system(command.c_str()), 0);
        Picture rules(SDL_LoadBMP((out + "/Rules.bmp").c_str()));
        EXPECT_FALSE(rules) << "pictures were written";
    }
}

} // namespace
