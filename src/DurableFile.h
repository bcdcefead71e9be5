// Replaces a file on storage whole or not at all. The new contents go to a
// temporary file beside it ("<path>.new"), which is checked, synced to storage
// and only then renamed over the file, and the folder is synced after the
// rename: neither a failed write (a full or pulled card) nor a power cut costs
// the file what it held before.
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
    // Prepares to replace the file at `path`; nothing is opened yet. Its
    // folder is the part of the path before the last '/', or the working
    // folder when there is none.
    explicit DurableFile(const std::string& path);
    // A write that was opened but not committed is abandoned: the temporary
    // file is closed and removed, and the file is as it was.
    ~DurableFile();

    // Opens the temporary file for writing, emptied. Refuses (false, nothing
    // created) when the file exists and may not be written, as one the player
    // made read-only to keep it, or when the temporary file cannot be opened.
    bool open();
    // Where the new contents go. Writes before a successful open() fail; every
    // failure is remembered for commit().
    std::ostream& stream() { return out; }
    // Flushes, syncs and closes the temporary file, then renames it over the
    // file and syncs the folder. False when open() did not succeed, or a
    // write, the sync, the close or the rename failed: the file is then as it
    // was, and the temporary file is removed.
    bool commit();

private:
    // An output buffer over a file descriptor that remembers whether any
    // write failed, so a complete file can be told from a short one.
    class Output : public std::streambuf {
    public:
        Output();
        // Where the buffered bytes go from now on; -1 for nowhere (they fail).
        void attach(int descriptor) { fd = descriptor; }
        bool hasFailed() const { return failed; }

    protected:
        int overflow(int c);
        int sync();

    private:
        bool drain();

        int fd;
        bool failed;
        char buffer[4096];

        Output(const Output&);
        Output& operator=(const Output&);
    };

    std::string path;
    std::string temporary; // path + ".new"
    std::string folder;
    int fd; // the temporary file while open, else -1
    Output output;
    std::ostream out; // writes into output

    DurableFile(const DurableFile&);
    DurableFile& operator=(const DurableFile&);
};

#endif
