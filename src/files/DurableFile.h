// Replaces a file on storage whole or not at all. The new contents go to a
// temporary file of this write's own beside it (see TemporaryFile), which is
// checked, synced to storage and only then renamed over the file, and the
// folder is synced after the rename: neither a failed write (a full or pulled
// card), a power cut, a kill, nor another process replacing the same file at
// the same time costs the file what it held before or leaves it a mixture.
// When two writes race, the last rename wins and the file holds one of them
// whole.
//
// The temporary file is "<path>.new-<pid>-<n>"; what is written, and what a
// failure tells the player, is the caller's business.
//
// Usage: open(), write to stream(), commit(). An object replaces its file once.
#ifndef LIFE_DURABLE_FILE_H
#define LIFE_DURABLE_FILE_H

#include "files/TemporaryFile.h"

#include <ostream>
#include <string>

class DurableFile {
public:
    // Prepares to replace the file at `path`; nothing is opened yet. Its
    // folder is the part of the path before the last '/', or the working
    // folder when there is none.
    explicit DurableFile(const std::string& path);
    // A write that was opened but not committed is abandoned: the temporary
    // file is closed and removed, and the file is as it was.
    ~DurableFile() {}

    // Creates the temporary file for writing, with the mode 0644 less the
    // umask. Refuses (false, nothing created) when the file may not be
    // replaced (see commit), or when no temporary file can be created.
    bool open();
    // Where the new contents go. Writes before a successful open() fail; every
    // failure is remembered for commit().
    std::ostream& stream() { return temporary.stream(); }
    // Flushes, syncs and closes the temporary file, checks again that the file
    // may be replaced, renames the temporary file over it and syncs the
    // folder. The file may not be replaced when it is a folder, or exists and
    // may not be written: by this process's user, or, for root too, by anyone
    // (no write permission at all: one the player made read-only to keep it).
    // False when open() did not succeed, or a write, the sync, the close, the
    // check or the rename failed: the file is then as it was, and the
    // temporary file is removed.
    bool commit();
    // Why the last open() or commit() failed (never FILE_TAKEN);
    // FILE_NO_FAILURE before the first and after a success.
    FileFailure failure() const { return lastFailure; }

    // Removes what earlier writes of `path` left behind when they were cut
    // short (see TemporaryFile::removeLeftovers). Call it only while this
    // process has no write of `path` open.
    static void removeLeftovers(const std::string& path) { TemporaryFile::removeLeftovers(path); }

private:
    // Ends a failed open() or commit(): the temporary file goes.
    bool fail(FileFailure failure);

    std::string path;
    TemporaryFile temporary;
    FileFailure lastFailure;

    DurableFile(const DurableFile&);
    DurableFile& operator=(const DurableFile&);
};

#endif
