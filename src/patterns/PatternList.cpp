// 64-bit file offsets and inode numbers on a 32-bit system too, defined
// before any system header: without them readdir fails with EOVERFLOW where
// the file system's numbers do not fit in 32 bits.
#define _FILE_OFFSET_BITS 64

#include "patterns/PatternList.h"

#include "patterns/PatternFile.h"
#include "patterns/PatternFormat.h"

#include <algorithm>
#include <dirent.h>
#include <new>
#include <string.h>

struct PatternList::Entry {
    char file[FILE_NAME_LENGTH + 1];
    char shown[SHOWN_LENGTH + 1];
    uint32_t folder; // 0 or 1
};

namespace {

typedef PatternList::Entry Entry;

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `a` comes before `b` by file name, then folder.
bool fileOrder(const Entry& a, const Entry& b) {
    const int byName = strcmp(a.file, b.file);
    return byName != 0 ? byName < 0 : a.folder < b.folder;
}

// Whether `a` comes before `b` in the list: by the name shown, ignoring case,
// then as fileOrder has it.
bool listOrder(const Entry& a, const Entry& b) {
    for (size_t i = 0;; ++i) {
        const char x = lowerCase(a.shown[i]);
        const char y = lowerCase(b.shown[i]);
        if (x != y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
        if (x == '\0') {
            return fileOrder(a, b);
        }
    }
}

// `text` as printable ASCII in `out` (SHOWN_LENGTH + 1 bytes): other bytes as
// '?', the bytes of a UTF-8 character that are not its first left out.
void makeShown(const char* text, char* out) {
    size_t length = 0;
    bool inCharacter = false; // the last byte began or continued a UTF-8 character
    for (const char* p = text; *p != '\0' && length < PatternList::SHOWN_LENGTH; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const bool continuation = c >= 0x80 && c < 0xc0;
        if (!(continuation && inCharacter)) {
            out[length++] = c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
        }
        inCharacter = c >= 0x80;
    }
    out[length] = '\0';
}

} // namespace

PatternList::PatternList() : entries(0), count(0), cut(false) {}

PatternList::~PatternList() {
    clear();
}

void PatternList::clear() {
    delete[] entries;
    entries = 0;
    count = 0;
    cut = false;
}

bool PatternList::read(const std::string& first, const std::string& second) {
    clear();
    entries = new (std::nothrow) Entry[MAX_ENTRIES];
    if (entries == 0) {
        return false;
    }
    folders[0] = first;
    folders[1] = second;
    if (!first.empty()) {
        scan(first, 0);
    }
    if (!second.empty() && second != first) {
        scan(second, 1);
    }
    for (uint32_t i = 0; i < count; ++i) {
        char name[SHOWN_LENGTH + 1];
        const bool named = readPatternFileName(path(i).c_str(), NAME_BYTES, name, sizeof name);
        makeShown(named ? name : entries[i].file, entries[i].shown);
    }
    std::sort(entries, entries + count, listOrder);
    return true;
}

void PatternList::scan(const std::string& folder, uint32_t index) {
    DIR* listing = opendir(folder.c_str());
    if (listing == 0) {
        return;
    }
    for (const dirent* found = readdir(listing); found != 0; found = readdir(listing)) {
        const char* name = found->d_name;
        if (name[0] != '.' && strlen(name) <= FILE_NAME_LENGTH &&
            patternFormatOf(name) != PATTERN_UNKNOWN) {
            consider(name, index);
        }
    }
    closedir(listing);
}

void PatternList::consider(const char* name, uint32_t folder) {
    Entry candidate;
    strcpy(candidate.file, name);
    candidate.shown[0] = '\0';
    candidate.folder = folder;
    if (count < MAX_ENTRIES) {
        entries[count++] = candidate;
        if (count == MAX_ENTRIES) {
            std::make_heap(entries, entries + count, fileOrder);
        }
        return;
    }
    cut = true;
    if (fileOrder(candidate, entries[0])) {
        std::pop_heap(entries, entries + count, fileOrder);
        entries[count - 1] = candidate;
        std::push_heap(entries, entries + count, fileOrder);
    }
}

const char* PatternList::shownName(uint32_t index) const {
    return entries[index].shown;
}

std::string PatternList::path(uint32_t index) const {
    return folders[entries[index].folder] + "/" + entries[index].file;
}

const char* PatternList::fileName(uint32_t index) const {
    return entries[index].file;
}
