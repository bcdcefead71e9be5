// The pattern files the Patterns page lists: the files of one or two folders
// whose extensions name a pattern format (.rle, .cells, .lif, .life, .mc,
// .sav, each also with .gz after it: see patternFormatOf),
// each shown by the name its opening lines give, or else by its file name,
// and sorted by what is shown (ignoring case), then by file name.
//
// Sub-folders are groups. The list shows one group at a time, the same
// relative folder of both folders (a group of the same name in both is one
// group holding both's files): first, below the top, a line that goes back
// (BACK), then the groups it holds (GROUP, shown by the folder's name with
// its first letter upper case and '-' and '_' as spaces), then its patterns.
// Groups go at most MAX_DEPTH folders below the top; a group deeper than
// that, or one that is a folder it is already in (a link to itself or to a
// folder above it, told by device and inode), is listed but not opened
// (enter says why), so any tree costs one folder's listing at a time.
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
// Memory: MAX_ENTRIES entries of some 520 bytes each, taken with new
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
        SHOWN_LENGTH = 255,
        FILE_NAME_LENGTH = 255, // the longest file name Linux has
        MAX_DEPTH = 4           // groups below the top folders
    };

    // What a line of the list is.
    enum Kind {
        PATTERN_FILE, // a pattern file: path() is its file
        GROUP,        // a sub-folder: enter() opens it
        BACK          // the first line below the top: leave() goes back
    };
    // What came of entering a group.
    enum Opening {
        OPENED,   // the list is now the group's
        TOO_DEEP, // the group lies deeper than MAX_DEPTH: the list is as it was
        LOOPS,    // the group is a folder it is in: the list is as it was
        NOT_READ, // the group is no folder any more: the list is as it was
        NO_MEMORY // memory for the list ran out: the list is empty
    };

    // An empty list.
    PatternList();
    ~PatternList();

    // Replaces the list with the pattern files of `first` and `second` (paths
    // without a trailing slash; "" for none, and the second is not read again
    // when it names the first). A folder that cannot be read adds nothing.
    // Shows their top (depth 0). False, with the list empty, when memory for
    // it ran out.
    bool read(const std::string& first, const std::string& second);
    // Opens group `index` (an entry of kind GROUP); see Opening.
    Opening enter(uint32_t index);
    // Back to the group that holds the one shown (nothing at the top). False,
    // with the list empty, when memory for it ran out.
    bool leave();
    // How many groups below the top the list shows (0..MAX_DEPTH).
    uint32_t depth() const { return level; }
    // The group shown, as a path below the top folders ("" at the top,
    // "oscillators/period-2" two groups down).
    const std::string& groupPath() const { return group; }
    // Empties the list and gives its memory back.
    void clear();

    uint32_t size() const { return count; }
    // Entry `index` (below size()): what it is, the name shown ("Back" for
    // BACK), its file's path as "<folder>/<group path>/<file name>" (a
    // group's in the first folder that holds it), and its file name.
    Kind kind(uint32_t index) const;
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
    void consider(const char* name, uint32_t folder, Kind kind);
    void scan(const std::string& folder, uint32_t index);
    // Reads the group `group` of the folders in `roots[level]` (a bit a
    // folder) into the list; false, with it empty, without memory.
    bool readGroup();
    // The folder `folder` (0 or 1) with the group path, without a trailing slash.
    std::string groupFolder(uint32_t folder) const;

    // A folder as the file system knows it, whatever path leads there.
    struct FolderId {
        uint64_t device;
        uint64_t inode;
    };

    Entry* entries; // owned; MAX_ENTRIES of them while a list is read, else null
    uint32_t count;
    std::string folders[2];
    bool cut;
    std::string group;
    uint32_t level;
    // By depth, up to the one shown: which folders hold that group (bit 0 the
    // first, bit 1 the second), and each one's folder there.
    unsigned roots[MAX_DEPTH + 1];
    FolderId ids[2][MAX_DEPTH + 1];

    PatternList(const PatternList&);
    PatternList& operator=(const PatternList&);
};

#endif
