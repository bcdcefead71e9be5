// Reads a file from storage without ever waiting for anything but the storage:
// the file is opened non-blocking and checked to be a regular file before a
// byte is read, so a FIFO, a device or a folder in its place is refused at
// once instead of freezing the game. Links are followed.
//
// The POSIX file calls of every read of a file (a save slot, a pattern) live
// here; what is read, and what a failure tells the player, is the caller's
// business.
//
// Usage: open(), then read from stream(). An object reads its file once.
#ifndef LIFE_INPUT_FILE_H
#define LIFE_INPUT_FILE_H

#include <istream>
#include <stdint.h>
#include <streambuf>
#include <string>
#include <time.h>

class InputFile {
public:
    // What open() found.
    enum Opening {
        OPENED,     // a regular file, ready to be read
        MISSING,    // nothing by that name (or a link that leads nowhere)
        UNOPENABLE, // it is there, but could not be opened (no permission, ...)
        NOT_REGULAR // a folder, FIFO, device or socket: opened, never read
    };

    // Prepares to read the file at `path`; nothing is opened yet.
    explicit InputFile(const std::string& path);
    // Closes the file.
    ~InputFile();

    // Opens the file for reading. Returns at once whatever is there; only an
    // OPENED file may be read.
    Opening open();
    // The file's bytes; ends early (as at the end of the file) when a read
    // fails, which hasFailed() then tells. Empty before a successful open().
    // It can go back to where it was (tellg, seekg), as reading a world file
    // twice over needs.
    std::istream& stream() { return in; }
    // Whether a read from the file failed, as against reaching its end.
    bool hasFailed() const { return input.hasFailed(); }
    // The file's size in bytes when it was opened; 0 before a successful
    // open().
    uint64_t size() const { return bytes; }
    // When the file's contents last changed (its modification time, in
    // seconds since 1970 UTC) as it was opened; 0 before a successful open().
    time_t modified() const { return changed; }

private:
    // An input buffer over a file descriptor that remembers whether a read
    // failed.
    class Input : public std::streambuf {
    public:
        Input();
        // Where the bytes come from from now on; -1 for nowhere (the end).
        void attach(int descriptor) { fd = descriptor; }
        bool hasFailed() const { return failed; }

    protected:
        int underflow();
        pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode);
        pos_type seekpos(pos_type position, std::ios_base::openmode mode);

    private:
        int fd;
        bool failed;
        char buffer[4096];

        Input(const Input&);
        Input& operator=(const Input&);
    };

    std::string path;
    int fd; // the file while open, else -1
    uint64_t bytes;
    time_t changed;
    Input input;
    std::istream in; // reads from input

    InputFile(const InputFile&);
    InputFile& operator=(const InputFile&);
};

#endif
