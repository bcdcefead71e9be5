// A write's own temporary file beside the file it is for, and what the writes
// on storage share: why a call failed, and syncing a folder. DurableFile
// renames a temporary file over the file it replaces; NewFile links one to a
// name nothing has yet. Either way a file is never seen half-written under
// its real name, and a kill leaves at most a temporary file, which the next
// start removes (removeLeftovers).
//
// A temporary file is named "<stem>.new-<pid>-<n>", with the writing
// process's id and a number counting up in that process. It is created
// exclusively: whatever already has that name (a leftover, a link, a FIFO, a
// folder) is never opened, followed or removed, and the next number is tried.
#ifndef LIFE_TEMPORARY_FILE_H
#define LIFE_TEMPORARY_FILE_H

#include <ostream>
#include <streambuf>
#include <string>

// Why a write on storage failed, as far as the player can act on it.
enum FileFailure {
    FILE_NO_FAILURE,
    FILE_FULL,      // no room left on storage (or the file-size limit reached)
    FILE_READ_ONLY, // the file, its folder or the storage may not be written
    FILE_TAKEN,     // the name asked for is taken (NewFile)
    FILE_OTHER      // anything else: a folder in the file's place, a pulled card
};

// What a failed call's errno tells the player.
FileFailure fileFailureOf(int error);

// The part of `path` before its last '/' ("/" for a file at the root), or
// "." when it has none.
std::string folderOf(const std::string& path);

// Whether anything has the name `path`, judged without following a link (a
// link to nowhere has it too): FILE_TAKEN when something has, FILE_NO_FAILURE
// when nothing has, and else why that cannot be told (FILE_READ_ONLY for a
// folder that may not be searched, FILE_OTHER for a file in a folder's place).
FileFailure lookUpName(const std::string& path);

// Makes the names last made in `folder` (a rename, a link) survive a power
// cut, where the system allows; a folder that cannot be synced is left as it
// is.
void syncFolder(const std::string& folder);

class TemporaryFile {
public:
    // Prepares a temporary file for `stem` (a path: the temporary file goes
    // in its folder); nothing is made yet.
    explicit TemporaryFile(const std::string& stem);
    // Closes and removes the temporary file, where it is still there.
    ~TemporaryFile();

    // Creates the temporary file for writing, with the mode 0644 less the
    // umask. False, with failure() set and nothing made, when no name can be
    // had (a hundred taken in a row) or the folder refuses.
    bool create();
    // Where the contents go. Writes before a successful create() fail; every
    // failure is remembered for finish().
    std::ostream& stream() { return out; }
    // Flushes, syncs and closes the file, so that its contents are whole on
    // storage. False, with failure() set, when create() did not succeed or a
    // write, the sync or the close failed.
    bool finish();
    // Renames the finished file to `path` (in the same folder), replacing
    // whatever name was there but never following a link of that name. False,
    // with failure() set and the file kept, when the rename fails.
    bool renameTo(const std::string& path);
    // Gives the finished file the name `path` (in the same folder), which
    // must be free: nothing is ever replaced, and FILE_TAKEN says something
    // has that name (a link to nowhere too). A hard link makes the name, and
    // remove() takes the temporary name away afterwards. Storage without hard
    // links (a FAT card) gets the name claimed by creating it exclusively,
    // then the file renamed over that claim: a kill in the instant between
    // leaves an empty file under the name. False, with failure() set and the
    // file kept, when the name could not be given.
    bool linkTo(const std::string& path);
    // Removes the temporary name, closing the file first where it is open.
    void remove();
    // Why the last create(), finish(), renameTo() or linkTo() failed;
    // FILE_NO_FAILURE before the first and after a success.
    FileFailure failure() const { return lastFailure; }

    // Removes what earlier writes for `stem` left behind when they were cut
    // short (a kill or a power cut): regular files named as their temporary
    // files whose process is gone, or is this one. Call it only while this
    // process has no write for `stem` under way. Links, FIFOs, folders and
    // every other name are left alone; nothing is followed.
    static void removeLeftovers(const std::string& stem);

private:
    // An output buffer over a file descriptor that remembers whether any
    // write failed, so a complete file can be told from a short one.
    class Output : public std::streambuf {
    public:
        Output();
        // Where the buffered bytes go from now on; -1 for nowhere (they fail).
        void attach(int descriptor) { fd = descriptor; }
        bool hasFailed() const { return failed; }
        // The errno of the first failed write (0 for a write that wrote
        // nothing).
        int error() const { return firstError; }

    protected:
        int overflow(int c);
        int sync();

    private:
        bool drain();

        int fd;
        bool failed;
        int firstError;
        char buffer[4096];

        Output(const Output&);
        Output& operator=(const Output&);
    };

    std::string stem;
    std::string name; // the temporary file while it exists, else ""
    int fd;           // the temporary file while open, else -1
    FileFailure lastFailure;
    Output output;
    std::ostream out; // writes into output

    TemporaryFile(const TemporaryFile&);
    TemporaryFile& operator=(const TemporaryFile&);
};

#endif
