// Replaces a file on storage whole or not at all. The new contents go to a
// temporary file of this write's own beside it, which is checked, synced to
// storage and only then renamed over the file, and the folder is synced after
// the rename: neither a failed write (a full or pulled card), a power cut, a
// kill, nor another process replacing the same file at the same time costs the
// file what it held before or leaves it a mixture. When two writes race, the
// last rename wins and the file holds one of them whole.
//
// The temporary file is named "<path>.new-<pid>-<n>", with the writing
// process's id and a number counting up in that process. It is created
// exclusively: whatever already has that name (a leftover, a link, a FIFO, a
// folder) is never opened, followed or removed, and the next number is tried.
//
// The POSIX file calls of the game's saves live here and nowhere else; what
// is written, and what a failure tells the player, is the caller's business.
//
// Usage: open(), write to stream(), commit(). An object replaces its file once.
#ifndef LIFE_DURABLE_FILE_H
#define LIFE_DURABLE_FILE_H

#include <ostream>
#include <streambuf>
#include <string>

class DurableFile {
public:
    // Why the last open() or commit() failed, as far as the player can act on
    // it.
    enum Failure {
        NO_FAILURE,
        FULL,      // no room left on storage (or the file-size limit reached)
        READ_ONLY, // the file, its folder or the storage may not be written
        OTHER      // anything else: a folder in the file's place, a pulled card
    };

    // Prepares to replace the file at `path`; nothing is opened yet. Its
    // folder is the part of the path before the last '/', or the working
    // folder when there is none.
    explicit DurableFile(const std::string& path);
    // A write that was opened but not committed is abandoned: the temporary
    // file is closed and removed, and the file is as it was.
    ~DurableFile();

    // Creates the temporary file for writing, with the mode 0644 less the
    // umask. Refuses (false, nothing created) when the file may not be
    // replaced (see commit), or when no temporary file can be created.
    bool open();
    // Where the new contents go. Writes before a successful open() fail; every
    // failure is remembered for commit().
    std::ostream& stream() { return out; }
    // Flushes, syncs and closes the temporary file, checks again that the file
    // may be replaced, renames the temporary file over it and syncs the
    // folder. The file may not be replaced when it is a folder, or exists and
    // may not be written: by this process's user, or, for root too, by anyone
    // (no write permission at all: one the player made read-only to keep it).
    // False when open() did not succeed, or a write, the sync, the close, the
    // check or the rename failed: the file is then as it was, and the
    // temporary file is removed.
    bool commit();
    // Why the last open() or commit() failed; NO_FAILURE before the first and
    // after a success.
    Failure failure() const { return lastFailure; }

    // Removes what earlier writes of `path` left behind when they were cut
    // short (a kill or a power cut): regular files named as their temporary
    // files whose process is gone, or is this one. Call it only while this
    // process has no write of `path` open. Links, FIFOs, folders and every
    // other name are left alone; nothing is followed.
    static void removeLeftovers(const std::string& path);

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

    std::string path;
    std::string temporary; // this write's temporary file, once open() made it
    std::string folder;
    int fd; // the temporary file while open, else -1
    Failure lastFailure;
    Output output;
    std::ostream out; // writes into output

    DurableFile(const DurableFile&);
    DurableFile& operator=(const DurableFile&);
};

#endif
