/*
 * Turns one pattern file at a time into a set of small pictures, so that drawing a frame is only
 * filling and blitting. show() drops the previous preview, reads the file and then takes one of
 * two paths: on failure the reason is wrapped into messageLines, otherwise the cells, the texts
 * and the information text are made from the pattern. draw() follows the same split through
 * `failure`. drawPreviewCells and periodAndSpeed look at nothing but their arguments, and the
 * Pattern they are given ends with the call to show().
 */
#include "game/PatternPreview.h"

#include "game/FloatingPattern.h"
#include "game/PageText.h"
#include "patterns/PatternFile.h"

#include <stdio.h>
#include <string.h>

namespace {

// The page picture's colours (tools/make-pictures.cpp): its paper, outline,
// the plot box's rule, the cells' ink, the text's ink and a failure's red.
const SDL_Color paper = {246, 246, 242, 0};
const SDL_Color border = {120, 120, 116, 0};
const SDL_Color rule = {196, 196, 190, 0};
const SDL_Color white = {255, 255, 255, 0};
const SDL_Color cellInk = {24, 24, 24, 0};
const SDL_Color ink = {28, 28, 28, 0};
const SDL_Color warning = {190, 20, 20, 0};

// Characters a line of the panel holds (6 pixels each).
const size_t lineLength = layout::previewBoxWidth / 6;

void blit(SDL_Surface* picture, SDL_Surface* screen, int x, int y) {
    // A picture that could not be made is left null and simply skipped, so the rest of the panel
    // still shows.
    if (picture == 0) {
        return;
    }
    SDL_Rect target;
    target.x = static_cast<Sint16>(x);
    target.y = static_cast<Sint16>(y);
    target.w = 0;
    target.h = 0;
    SDL_BlitSurface(picture, 0, screen, &target);
}

// The text after `label` when `comment` begins with it, else null.
const char* after(const char* comment, const char* label) {
    const size_t length = strlen(label);
    // strncmp stops at the end of a comment shorter than the label, so such a comment is just no
    // match.
    return strncmp(comment, label, length) == 0 ? comment + length : 0;
}

} // namespace

void drawPreviewCells(const Pattern& pattern, unsigned char* pixels, int pitch, int width,
                      int height) {
    // Cleared before the size is looked at, so that an empty pattern leaves a blank box. Only
    // `width` bytes of a row are touched, not the padding up to `pitch`.
    for (int y = 0; y < height; ++y) {
        memset(pixels + y * pitch, 0, static_cast<size_t>(width));
    }
    const Point size = pattern.getSize();
    if (size.x == 0 || size.y == 0 || width <= 0 || height <= 0) {
        return;
    }
    const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    if (size.x <= w && size.y <= h) {
        // The tighter side decides, so cells stay square. A 3 x 3 pattern in a 60 x 40 box could
        // have 20 across but 13 down, and is capped at 8. Each cell then draws 7 pixels of its 8,
        // and the pattern's 24 x 24 pixels start at left 18, top 8.
        uint32_t cell = w / size.x < h / size.y ? w / size.x : h / size.y;
        if (cell > previewMaxCell) {
            cell = previewMaxCell;
        }
        const uint32_t drawn = cell >= 4 ? cell - 1 : cell;
        const uint32_t left = (w - size.x * cell) / 2, top = (h - size.y * cell) / 2;
        for (uint32_t i = 0; i < pattern.getPopulation(); ++i) {
            const Point at = pattern.getCell(i);
            for (uint32_t row = 0; row < drawn; ++row) {
                memset(pixels + (top + at.y * cell + row) * static_cast<uint32_t>(pitch) + left +
                           at.x * cell,
                       1, drawn);
            }
        }
        return;
    }
    // The fewest cells a side of a pixel's block that fit both sides.
    const uint32_t acrossBlock = (size.x + w - 1) / w, downBlock = (size.y + h - 1) / h;
    // The larger block serves both directions, which keeps the proportions. For 250 x 90 cells in
    // a 100 x 60 box, 3 cells a pixel are needed across and 2 down, so the block is 3. The picture
    // is then 84 x 30 pixels, rounded up so that a partial last block has its pixel, and starts at
    // left 8, top 15.
    const uint32_t block = acrossBlock > downBlock ? acrossBlock : downBlock;
    const uint32_t left = (w - (size.x + block - 1) / block) / 2;
    const uint32_t top = (h - (size.y + block - 1) / block) / 2;
    for (uint32_t i = 0; i < pattern.getPopulation(); ++i) {
        const Point at = pattern.getCell(i);
        // Cells that share a block set the same byte again, so one living cell is enough to show
        // it.
        pixels[(top + at.y / block) * static_cast<uint32_t>(pitch) + left + at.x / block] = 1;
    }
}

std::string periodAndSpeed(const Pattern& pattern) {
    std::string period, speed;
    for (uint32_t i = 0; i < pattern.getCommentCount(); ++i) {
        // Author lines are passed over, so an author's text that starts like a label is not taken
        // for one.
        if (pattern.getCommentKind(i) != Pattern::DESCRIPTION) {
            continue;
        }
        const char* comment = pattern.getComment(i);
        const char* value = after(comment, "Period ");
        // A label with nothing after it does not count as the first: a later comment that has a
        // value is still taken.
        if (value != 0 && period.empty() && *value != '\0') {
            period = std::string("P") + value;
        }
        value = after(comment, "Speed ");
        if (value != 0 && speed.empty() && *value != '\0') {
            speed = value;
        }
    }
    // With one of the two empty, joining them gives the other alone, without a stray space.
    if (period.empty() || speed.empty()) {
        return period + speed;
    }
    return period + " " + speed;
}

PatternPreview::PatternPreview(SDL_Surface* surface)
    : screen(surface), shown(false), failure(false), info(), cells(0) {
    // These must be null before the first show(), which starts by freeing whatever they point to.
    for (int i = 0; i < layout::previewTextLines; ++i) {
        texts[i] = 0;
    }
    for (int i = 0; i < MESSAGE_LINES; ++i) {
        messageLines[i] = 0;
    }
}

PatternPreview::~PatternPreview() {
    clear();
}

// Sets each pointer to null once freed, so calling this again before anything new is made is
// harmless; SDL_FreeSurface takes null.
void PatternPreview::freeTexts() {
    for (int i = 0; i < layout::previewTextLines; ++i) {
        SDL_FreeSurface(texts[i]);
        texts[i] = 0;
    }
    for (int i = 0; i < MESSAGE_LINES; ++i) {
        SDL_FreeSurface(messageLines[i]);
        messageLines[i] = 0;
    }
}

void PatternPreview::clear() {
    freeTexts();
    SDL_FreeSurface(cells);
    cells = 0;
    info.clear();
    shown = false;
    failure = false;
}

void PatternPreview::show(const std::string& path, const char* fileName, const Point& limit,
                          TTF_Font* font) {
    clear();
    // Set before reading, so that a file that fails still gets a panel, with its message.
    shown = true;
    Pattern pattern;
    PatternError error;
    if (!readPatternFile(path.c_str(), limit, pattern, error, FloatingPattern::MAX_FILE_BYTES)) {
        failure = true;
        // Named by the file alone, as the top bar names it.
        info = error.getMessage();
        // A message that is shorter than the path or opens differently compares unequal and stays
        // as it is. This comes before printableText, since a path with changed characters would no
        // longer match.
        if (info.compare(0, path.size(), path) == 0) {
            info.replace(0, path.size(), fileName);
        }
        info = printableText(info);
        renderWrapped(font, info, lineLength, warning, screen, messageLines, MESSAGE_LINES);
        return;
    }

    info = printableText(*pattern.getName() != '\0' ? pattern.getName() : fileName);
    for (uint32_t i = 0; i < pattern.getCommentCount(); ++i) {
        // A named pattern with one author and one comment gives three lines: the name, "By " and
        // the author, then the comment.
        info += pattern.getCommentKind(i) == Pattern::AUTHOR ? "\nBy " : "\n";
        info += printableText(pattern.getComment(i));
    }

    // An 8-bit surface, because the bytes drawPreviewCells writes serve directly as palette
    // indices: 0 is white, 1 is cellInk.
    SDL_Surface* bytes = SDL_CreateRGBSurface(SDL_SWSURFACE, layout::previewBoxWidth,
                                              layout::previewBoxHeight, 8, 0, 0, 0, 0);
    if (bytes != 0) {
        SDL_Color colours[2] = {white, cellInk};
        SDL_SetColors(bytes, colours, 0, 2);
        if (SDL_LockSurface(bytes) == 0) {
            drawPreviewCells(pattern, static_cast<unsigned char*>(bytes->pixels), bytes->pitch,
                             layout::previewBoxWidth, layout::previewBoxHeight);
            SDL_UnlockSurface(bytes);
            // Converted once here, so that the blit of every frame has no palette to translate. If
            // any step fails, `cells` keeps the null that clear() gave it.
            cells = SDL_ConvertSurface(bytes, screen->format, SDL_SWSURFACE);
        }
        SDL_FreeSurface(bytes);
    }

    char line[64];
    const Point size = pattern.getSize();
    snprintf(line, sizeof line, "%lu x %lu cells", static_cast<unsigned long>(size.x),
             static_cast<unsigned long>(size.y));
    texts[0] = renderPageText(font, line, ink, screen);
    snprintf(line, sizeof line, "%lu alive", static_cast<unsigned long>(pattern.getPopulation()));
    texts[1] = renderPageText(font, line, ink, screen);
    // Cut to the characters a panel line holds, since the values come from comments of any length.
    texts[2] = renderPageText(
        font, printableText(periodAndSpeed(pattern)).substr(0, lineLength).c_str(), ink, screen);
}

void PatternPreview::draw(int left, int top) {
    if (!shown) {
        return;
    }
    // Painted from the outside in: each fill leaves one pixel of the one before it showing, which
    // makes the panel's outline and the rule round the box.
    fillPageArea(screen, left, top, layout::previewWidth, layout::previewHeight, border);
    fillPageArea(screen, left + 1, top + 1, layout::previewWidth - 2, layout::previewHeight - 2,
                 paper);
    const int boxLeft = left + layout::previewBoxLeft, boxTop = top + layout::previewBoxTop;
    fillPageArea(screen, boxLeft - 1, boxTop - 1, layout::previewBoxWidth + 2,
                 layout::previewBoxHeight + 2, rule);
    fillPageArea(screen, boxLeft, boxTop, layout::previewBoxWidth, layout::previewBoxHeight, white);
    if (failure) {
        for (int i = 0; i < MESSAGE_LINES; ++i) {
            blit(messageLines[i], screen, boxLeft + 2, boxTop + 2 + i * layout::previewTextHeight);
        }
        // A failed file has neither cells nor texts, so the message has the box to itself.
        return;
    }
    blit(cells, screen, boxLeft, boxTop);
    for (int i = 0; i < layout::previewTextLines; ++i) {
        blit(texts[i], screen, boxLeft,
             top + layout::previewTextTop + i * layout::previewTextHeight);
    }
}
