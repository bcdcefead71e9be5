#include "game/PatternPage.h"

#include "game/Layout.h"
#include "game/MenuPages.h"
#include "game/PageText.h"
#include "game/ScrollBar.h"
#include "world/Diagnostics.h"

#include <new>
#include <string.h>

namespace {

// The page's own lines are its table's (MenuPages.h).
typedef char ownLinesAreThePagesTable
    [sizeof menu::patternsLines / sizeof menu::patternsLines[0] == PatternPage::OWN_LINES ? 1 : -1];

// The page picture's colours: its ink and its softer ink.
const SDL_Color ink = {28, 28, 28, 0};
const SDL_Color warning = {190, 20, 20, 0};
const SDL_Color softInk = {100, 100, 96, 0};

// The names' room: from the text's left edge to a few pixels before the
// scroll bar.
const int nameWidth = scrolling::barLeft - 3 - layout::textLeft;

// The centre row of page line `line`, from the page's top.
int lineCentre(int32_t line) {
    return layout::arrowTop + layout::lineHeight * line + layout::arrowSize / 2;
}

// Blits `text` at x, centred on row `centre`: its columns from `from`, at
// most `width` of them (all when 0).
void blitText(SDL_Surface* text, SDL_Surface* screen, int x, int centre, int from = 0,
              int width = 0) {
    if (text == 0) {
        return;
    }
    SDL_Rect part;
    part.x = static_cast<Sint16>(from);
    part.y = 0;
    part.w = static_cast<Uint16>(width > 0 ? width : text->w);
    part.h = static_cast<Uint16>(text->h);
    SDL_Rect target;
    target.x = static_cast<Sint16>(x);
    target.y = static_cast<Sint16>(centre - text->h / 2);
    target.w = 0;
    target.h = 0;
    SDL_BlitSurface(text, &part, screen, &target);
}

// `text` cut to `length` characters (at least 10) in its middle, its end
// kept: "Gosper glider gun with eater" as "Gosper glid.. eater".
std::string cutInMiddle(const std::string& text, size_t length) {
    if (text.size() <= length) {
        return text;
    }
    const size_t tail = length / 3;
    return text.substr(0, length - 2 - tail) + ".." + text.substr(text.size() - tail);
}

// `text` cut to `length` characters (at least 10) so that its character
// `at` shows: its first three, "..", the part round `at`, and ".." when that
// part ends before the text does. Two texts the same before `at` and not
// there are cut to different texts.
std::string cutAround(const std::string& text, size_t at, size_t length) {
    const size_t head = 3;
    size_t room = length - head - 4; // with ".." on both sides of the part
    size_t start = at > head + room / 2 ? at - room / 2 : head;
    if (start + room >= text.size()) {
        room += 2; // the part reaches the end: no ".." after it
        start = text.size() > head + room ? text.size() - room : head;
        return text.substr(0, head) + ".." + text.substr(start);
    }
    return text.substr(0, head) + ".." + text.substr(start, room) + "..";
}

// Marquee timing: a selected name longer than its line moves a character
// every marqueeFrames frames, resting marqueeRest steps at each end.
const uint32_t marqueeFrames = 4;
const uint32_t marqueeRest = 6;

} // namespace

void cutNamesApart(std::string* texts, size_t count, size_t length) {
    std::string* whole = new (std::nothrow) std::string[count > 0 ? count : 1];
    if (whole == 0) {
        for (size_t i = 0; i < count; ++i) {
            texts[i] = cutInMiddle(texts[i], length);
        }
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        whole[i] = texts[i];
        texts[i] = cutInMiddle(texts[i], length);
    }
    // Two different texts cut alike are cut again, each round where they
    // first differ.
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            if (texts[i] != texts[j] || whole[i] == whole[j]) {
                continue;
            }
            // They differ at the latest where the shorter one ends.
            const char* a = whole[i].c_str();
            const char* b = whole[j].c_str();
            size_t differ = 0;
            while (a[differ] == b[differ]) {
                ++differ;
            }
            texts[i] = cutAround(whole[i], differ, length);
            texts[j] = cutAround(whole[j], differ, length);
        }
    }
    delete[] whole;
}

PatternPage::PatternPage(SDL_Surface* surface)
    : screen(surface), list(), preview(surface), limit(), font(0), names(0), nameCount(0),
      emptyNote(0), marquee(0), marqueeLength(0), frames(0), previewFor(NOTHING), characterWidth(6),
      lineLength(0), selected(0), firstShown(0) {
    for (int i = 0; i < NAME_LINES; ++i) {
        noteLines[i] = 0;
    }
}

PatternPage::~PatternPage() {
    close();
}

void PatternPage::close() {
    freeNames();
    list.clear();
    selected = 0;
    firstShown = 0;
    if (font != 0) {
        TTF_CloseFont(font);
        font = 0;
    }
}

void PatternPage::freeNote() {
    for (int i = 0; i < NAME_LINES; ++i) {
        SDL_FreeSurface(noteLines[i]);
        noteLines[i] = 0;
    }
}

void PatternPage::freeNames() {
    freeNote();
    if (names != 0) {
        for (uint32_t i = 0; i < nameCount; ++i) {
            SDL_FreeSurface(names[i]);
        }
    }
    delete[] names;
    names = 0;
    nameCount = 0;
    SDL_FreeSurface(emptyNote);
    emptyNote = 0;
    SDL_FreeSurface(marquee);
    marquee = 0;
    preview.clear();
    previewFor = NOTHING;
}

bool PatternPage::open(const std::string& own, const std::string& library, const Point& largest) {
    close();
    limit = largest;
    font = TTF_WasInit() != 0 ? TTF_OpenFont("font/VeraMono.ttf", 10) : 0;
    if (font == 0) {
        printError("PatternPage", 95, "The patterns' names cannot be shown without the font");
    }
    return list.read(own, library) && renderNames();
}

PatternList::Opening PatternPage::enterGroup() {
    const uint32_t entry = selected - OWN_LINES;
    const PatternList::Opening opening = list.enter(entry);
    if (opening == PatternList::OPENED || opening == PatternList::NO_MEMORY) {
        freeNames();
        selected = OWN_LINES;
        firstShown = 0;
        if (opening == PatternList::OPENED && !renderNames()) {
            return PatternList::NO_MEMORY;
        }
    }
    return opening;
}

bool PatternPage::leaveGroup() {
    // The group left is selected in the list that holds it.
    const std::string left = list.groupPath();
    freeNames();
    selected = OWN_LINES;
    firstShown = 0;
    if (!list.leave() || !renderNames()) {
        return false;
    }
    const std::string::size_type slash = left.rfind('/');
    const std::string name = slash == std::string::npos ? left : left.substr(slash + 1);
    for (uint32_t i = 0; i < list.size(); ++i) {
        if (list.kind(i) == PatternList::GROUP && name == list.fileName(i)) {
            selected = OWN_LINES + i;
            keepSelectionInView();
            break;
        }
    }
    return true;
}

bool PatternPage::renderNames() {
    names = new (std::nothrow) SDL_Surface*[list.size() > 0 ? list.size() : 1];
    if (names == 0) {
        list.clear();
        return false;
    }
    nameCount = list.size();
    for (uint32_t i = 0; i < list.size(); ++i) {
        names[i] = 0;
    }
    if (font == 0) {
        return true;
    }
    // The font is monospaced: every character takes the width of one.
    int advance = 0, height = 0;
    if (TTF_SizeText(font, "M", &advance, &height) != 0 || advance <= 0) {
        advance = nameWidth;
    }
    characterWidth = advance;
    lineLength = static_cast<size_t>(nameWidth / advance);
    if (lineLength < 10) {
        return true; // no font this wide is shipped: no names rather than garbled ones
    }
    std::string* shown = new (std::nothrow) std::string[list.size() > 0 ? list.size() : 1];
    if (shown == 0) {
        return true; // the names are left out; the list works on
    }
    for (uint32_t i = 0; i < list.size(); ++i) {
        shown[i] = lineText(i);
    }
    cutNamesApart(shown, list.size(), lineLength);
    for (uint32_t i = 0; i < list.size(); ++i) {
        names[i] = renderPageText(font, shown[i].c_str(), ink, screen);
    }
    delete[] shown;
    if (list.size() == 0) {
        emptyNote = renderPageText(font, "(no patterns yet)", softInk, screen);
    }
    return true;
}

std::string PatternPage::lineText(uint32_t index) const {
    std::string text = list.shownName(index);
    if (list.kind(index) == PatternList::GROUP) {
        text += " >";
    } else if (list.kind(index) == PatternList::BACK) {
        text = "< " + text;
    }
    return text;
}

void PatternPage::setNote(const std::string& text) {
    freeNote();
    if (font != 0 && lineLength >= 3) {
        renderWrapped(font, text, lineLength, warning, screen, noteLines, NAME_LINES);
    }
}

void PatternPage::up() {
    selected = selected == 0 ? list.size() + OWN_LINES - 1 : selected - 1;
    keepSelectionInView();
}

void PatternPage::down() {
    selected = selected == list.size() + OWN_LINES - 1 ? 0 : selected + 1;
    keepSelectionInView();
}

void PatternPage::pageUp() {
    if (selected >= OWN_LINES) {
        const uint32_t entry = selected - OWN_LINES;
        selected = OWN_LINES + (entry >= NAME_LINES ? entry - NAME_LINES : 0);
    }
    keepSelectionInView();
}

void PatternPage::pageDown() {
    // Counted from the last own line (0) to the last entry (the list's size).
    const uint32_t from = selected < OWN_LINES ? 0 : selected - OWN_LINES + 1;
    const uint32_t to = list.size() - from > NAME_LINES ? from + NAME_LINES : list.size();
    if (to > 0) {
        selected = to + OWN_LINES - 1;
    }
    keepSelectionInView();
}

void PatternPage::keepSelectionInView() {
    freeNote();
    if (selected < OWN_LINES) {
        return; // the own lines are always in view
    }
    firstShown = scrolling::firstInView(selected - OWN_LINES, firstShown, NAME_LINES);
}

void PatternPage::scrollTo(uint32_t first) {
    freeNote();
    if (!scrolls()) {
        return;
    }
    const uint32_t last = list.size() - NAME_LINES;
    firstShown = first > last ? last : first;
    if (selected < OWN_LINES) {
        return;
    }
    const uint32_t entry = selected - OWN_LINES;
    if (entry < firstShown) {
        selected = OWN_LINES + firstShown;
    } else if (entry >= firstShown + NAME_LINES) {
        selected = OWN_LINES + firstShown + NAME_LINES - 1;
    }
}

int32_t PatternPage::selectedLine() const {
    return selected < OWN_LINES
               ? static_cast<int32_t>(selected) + 1
               : OWN_LINES + 1 + static_cast<int32_t>(selected - OWN_LINES - firstShown);
}

bool PatternPage::selectLine(int32_t line) {
    freeNote();
    if (line >= 1 && line <= OWN_LINES) {
        selected = static_cast<uint32_t>(line - 1);
        return true;
    }
    if (line <= OWN_LINES || line > layout::pageLines) {
        return false;
    }
    const uint32_t entry = firstShown + static_cast<uint32_t>(line - OWN_LINES - 1);
    if (entry >= list.size()) {
        return false;
    }
    selected = entry + OWN_LINES;
    return true;
}

void PatternPage::followSelection() {
    previewFor = selected;
    SDL_FreeSurface(marquee);
    marquee = 0;
    frames = 0;
    if (selected < OWN_LINES || selected - OWN_LINES >= list.size()) {
        preview.clear();
        return;
    }
    const uint32_t entry = selected - OWN_LINES;
    if (list.kind(entry) == PatternList::PATTERN_FILE) {
        preview.show(list.path(entry), list.fileName(entry), limit, font);
    } else {
        preview.clear();
    }
    const std::string whole = lineText(entry);
    if (font != 0 && lineLength >= 10 && whole.size() > lineLength) {
        marquee = renderPageText(font, whole.c_str(), ink, screen);
        marqueeLength = whole.size();
    }
}

bool PatternPage::hasInformation() const {
    return selected >= OWN_LINES && selected - OWN_LINES < list.size() &&
           list.kind(selected - OWN_LINES) == PatternList::PATTERN_FILE;
}

const std::string& PatternPage::information() {
    if (previewFor != selected) {
        followSelection();
    }
    return preview.information();
}

int PatternPage::marqueeOffset() const {
    if (marquee == 0) {
        return 0;
    }
    const uint32_t travel = static_cast<uint32_t>(marqueeLength - lineLength);
    const uint32_t step = (frames / marqueeFrames) % (travel + 2 * marqueeRest);
    const uint32_t moved = step < marqueeRest ? 0 : step - marqueeRest;
    return static_cast<int>(moved < travel ? moved : travel) * characterWidth;
}

void PatternPage::draw(const SDL_Rect& page) {
    if (previewFor != selected) {
        followSelection();
    }
    ++frames;
    preview.draw(layout::previewLeft, layout::previewTop);
    const int x = page.x + layout::textLeft;
    if (hasNote()) {
        for (int line = 0; line < NAME_LINES; ++line) {
            blitText(noteLines[line], screen, x, page.y + lineCentre(OWN_LINES + 1 + line));
        }
        return;
    }
    if (list.size() == 0) {
        blitText(emptyNote, screen, x, page.y + lineCentre(OWN_LINES + 1));
        return;
    }
    for (uint32_t line = 0; line < NAME_LINES && firstShown + line < list.size(); ++line) {
        const uint32_t entry = firstShown + line;
        const int centre = page.y + lineCentre(OWN_LINES + 1 + static_cast<int32_t>(line));
        if (marquee != 0 && entry + OWN_LINES == selected) {
            blitText(marquee, screen, x, centre, marqueeOffset(), nameWidth);
        } else if (names != 0) {
            blitText(names[entry], screen, x, centre);
        }
    }
    scrolling::drawScrollBar(screen, page, OWN_LINES + 1, NAME_LINES, list.size(), firstShown);
}
