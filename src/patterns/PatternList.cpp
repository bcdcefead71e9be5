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
#include <sys/stat.h>

struct PatternList::Entry {
    char file[FILE_NAME_LENGTH + 1];
    char shown[SHOWN_LENGTH + 1];
    uint32_t folder; // 0 or 1: the first that holds it
    unsigned roots;  // a group's folders, a bit each
    Kind kind;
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

// Whether `a` comes before `b` in the list: the back line first, the groups
// next, then by the name shown, ignoring case, then as fileOrder has it.
bool listOrder(const Entry& a, const Entry& b) {
    if (a.kind != b.kind) {
        return a.kind == PatternList::BACK ||
               (a.kind == PatternList::GROUP && b.kind == PatternList::PATTERN_FILE);
    }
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

// A folder's name as a group's: its first letter upper case, '-' and '_' as
// spaces, then as makeShown has it.
void makeGroupName(const char* file, char* out) {
    char name[PatternList::FILE_NAME_LENGTH + 1];
    size_t length = 0;
    for (; file[length] != '\0' && length < PatternList::FILE_NAME_LENGTH; ++length) {
        name[length] = file[length] == '-' || file[length] == '_' ? ' ' : file[length];
    }
    name[length] = '\0';
    if (name[0] >= 'a' && name[0] <= 'z') {
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    makeShown(name, out);
}

// Whether `path` is a folder, following links; its identity in `id`.
template <typename Id>
bool folderAt(const std::string& path, Id& id) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return false;
    }
    id.device = static_cast<uint64_t>(status.st_dev);
    id.inode = static_cast<uint64_t>(status.st_ino);
    return true;
}

} // namespace

PatternList::PatternList() : entries(0), count(0), cut(false), group(), level(0) {
    for (int depth = 0; depth <= MAX_DEPTH; ++depth) {
        roots[depth] = 0;
    }
}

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
    folders[0] = first;
    folders[1] = second;
    group.clear();
    level = 0;
    roots[0] = 0;
    for (uint32_t folder = 0; folder < 2; ++folder) {
        if (!folders[folder].empty() && (folder == 0 || second != first) &&
            folderAt(folders[folder], ids[folder][0])) {
            roots[0] |= 1u << folder;
        }
    }
    return readGroup();
}

std::string PatternList::groupFolder(uint32_t folder) const {
    return group.empty() ? folders[folder] : folders[folder] + "/" + group;
}

bool PatternList::readGroup() {
    clear();
    entries = new (std::nothrow) Entry[MAX_ENTRIES];
    if (entries == 0) {
        return false;
    }
    for (uint32_t folder = 0; folder < 2; ++folder) {
        if ((roots[level] & (1u << folder)) != 0) {
            scan(groupFolder(folder), folder);
        }
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (entries[i].kind == GROUP) {
            makeGroupName(entries[i].file, entries[i].shown);
        } else {
            char name[SHOWN_LENGTH + 1];
            const bool named = readPatternFileName(path(i).c_str(), NAME_BYTES, name, sizeof name);
            makeShown(named ? name : entries[i].file, entries[i].shown);
        }
    }
    std::sort(entries, entries + count, listOrder);
    // A group in both folders is one line, holding both.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (kept > 0 && entries[i].kind == GROUP && entries[kept - 1].kind == GROUP &&
            strcmp(entries[i].file, entries[kept - 1].file) == 0) {
            entries[kept - 1].roots |= entries[i].roots;
        } else {
            entries[kept++] = entries[i];
        }
    }
    count = kept;
    if (level > 0) {
        // The back line, first: the room was kept for it (see consider).
        for (uint32_t i = count; i > 0; --i) {
            entries[i] = entries[i - 1];
        }
        strcpy(entries[0].file, "..");
        strcpy(entries[0].shown, "Back");
        entries[0].folder = 0;
        entries[0].roots = 0;
        entries[0].kind = BACK;
        ++count;
    }
    return true;
}

PatternList::Opening PatternList::enter(uint32_t index) {
    const Entry& chosen = entries[index];
    if (level >= MAX_DEPTH) {
        return TOO_DEEP;
    }
    const std::string name = chosen.file;
    const std::string inner = group.empty() ? name : group + "/" + name;
    unsigned found = 0;
    FolderId inside[2];
    for (uint32_t folder = 0; folder < 2; ++folder) {
        if ((chosen.roots & (1u << folder)) == 0 ||
            !folderAt(folders[folder] + "/" + inner, inside[folder])) {
            continue;
        }
        for (uint32_t depth = 0; depth <= level; ++depth) {
            if ((roots[depth] & (1u << folder)) != 0 &&
                ids[folder][depth].device == inside[folder].device &&
                ids[folder][depth].inode == inside[folder].inode) {
                return LOOPS;
            }
        }
        found |= 1u << folder;
    }
    if (found == 0) {
        return NOT_READ;
    }
    group = inner;
    ++level;
    roots[level] = found;
    for (uint32_t folder = 0; folder < 2; ++folder) {
        ids[folder][level] = inside[folder];
    }
    return readGroup() ? OPENED : NO_MEMORY;
}

bool PatternList::leave() {
    if (level == 0) {
        return true;
    }
    --level;
    const std::string::size_type slash = group.rfind('/');
    group = slash == std::string::npos ? std::string() : group.substr(0, slash);
    return readGroup();
}

void PatternList::scan(const std::string& folder, uint32_t index) {
    DIR* listing = opendir(folder.c_str());
    if (listing == 0) {
        return;
    }
    for (const dirent* found = readdir(listing); found != 0; found = readdir(listing)) {
        const char* name = found->d_name;
        if (name[0] == '.' || strlen(name) > FILE_NAME_LENGTH) {
            continue;
        }
        // Only a name that may be a folder costs a look at what it is.
        bool isFolder = found->d_type == DT_DIR;
        if (found->d_type == DT_LNK || found->d_type == DT_UNKNOWN) {
            FolderId id;
            isFolder = folderAt(folder + "/" + name, id);
        }
        if (isFolder) {
            consider(name, index, GROUP);
        } else if (patternFormatOf(name) != PATTERN_UNKNOWN) {
            consider(name, index, PATTERN_FILE);
        }
    }
    closedir(listing);
}

void PatternList::consider(const char* name, uint32_t folder, Kind kind) {
    // Below the top, one entry is kept for the back line.
    const uint32_t room = level > 0 ? MAX_ENTRIES - 1 : MAX_ENTRIES;
    Entry candidate;
    strcpy(candidate.file, name);
    candidate.shown[0] = '\0';
    candidate.folder = folder;
    candidate.roots = 1u << folder;
    candidate.kind = kind;
    if (count < room) {
        entries[count++] = candidate;
        if (count == room) {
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

PatternList::Kind PatternList::kind(uint32_t index) const {
    return entries[index].kind;
}

const char* PatternList::shownName(uint32_t index) const {
    return entries[index].shown;
}

std::string PatternList::path(uint32_t index) const {
    return groupFolder(entries[index].folder) + "/" + entries[index].file;
}

const char* PatternList::fileName(uint32_t index) const {
    return entries[index].file;
}
