// The pattern files the Patterns page lists: the files of one or two folders
// whose extensions name a pattern format (.rle, .cells, .lif, .life, .mc,
// .sav, each also with .gz after it: see patternFormatOf),
// each shown by the name its opening lines give, or else by its file name,
// and sorted by what is shown (ignoring case), then by file name.
//
// Bounded in memory whatever the folders hold, so that thousands of files,
// huge files or names of any bytes cost little: every name in each folder is
// looked at (hidden ones, starting with '.', are passed over), and of all the
// pattern files the MAX_ENTRIES whose file names come first, byte by byte, are
// listed, a file just saved among them wherever the folder keeps its name;
// only the first NAME_BYTES bytes of each listed file are read for its name.
// A shown name is printable ASCII (a byte outside it shows as '?', a
// multi-byte UTF-8 character as one '?') of at most SHOWN_LENGTH bytes.
//
// Memory: MAX_ENTRIES entries of some 300 bytes each, taken with new
// (std::nothrow) when a list is read and given back when it is cleared. Time:
// a folder's every name, each weighed against the entries kept in a heap
// (about 8 comparisons of names), and the listed files' opening bytes.
#ifndef LIFE_PATTERN_LIST_H
#define LIFE_PATTERN_LIST_H

#include <stdint.h>
#include <string>

class PatternList {
public:
    enum {
        MAX_ENTRIES = 256,
        NAME_BYTES = 4096,
        SHOWN_LENGTH = 47,
        FILE_NAME_LENGTH = 255 // the longest file name Linux has
    };

    // An empty list.
    PatternList();
    ~PatternList();

    // Replaces the list with the pattern files of `first` and `second` (paths
    // without a trailing slash; "" for none, and the second is not read again
    // when it names the first). A folder that cannot be read adds nothing.
    // False, with the list empty, when memory for it ran out.
    bool read(const std::string& first, const std::string& second);
    // Empties the list and gives its memory back.
    void clear();

    uint32_t size() const { return count; }
    // Entry `index` (below size()): the name shown, its file's path as
    // "<folder>/<file name>", and its file name.
    const char* shownName(uint32_t index) const;
    std::string path(uint32_t index) const;
    const char* fileName(uint32_t index) const;
    // Whether the last read left pattern files out: more than MAX_ENTRIES.
    bool isCut() const { return cut; }

    struct Entry;

private:
    // Takes the file `name` of folder `folder` (0 or 1) in, keeping the
    // MAX_ENTRIES whose names come first; once that many are kept, they are
    // a heap whose top is the last of them by name.
    void consider(const char* name, uint32_t folder);
    void scan(const std::string& folder, uint32_t index);

    Entry* entries; // owned; MAX_ENTRIES of them while a list is read, else null
    uint32_t count;
    std::string folders[2];
    bool cut;

    PatternList(const PatternList&);
    PatternList& operator=(const PatternList&);
};

#endif
