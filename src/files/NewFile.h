// Writes a file under a name nothing has yet, whole or not at all, and never
// over another file. The contents go to a temporary file of this write's own
// (see TemporaryFile), which is synced to storage and only then given the
// new name with link(), which never replaces: a name taken meanwhile, by
// another process too, is refused. A failed write (a full or pulled card), a
// power cut or a kill at any moment leaves either no file under the new name
// or the whole one; what a kill leaves is a temporary file,
// "<stem>.new-<pid>-<n>", which removeLeftovers takes away.
//
// Usage: open(), write to stream(), commit(). An object writes one file.
#ifndef LIFE_NEW_FILE_H
#define LIFE_NEW_FILE_H

#include "files/TemporaryFile.h"

#include <ostream>
#include <string>

class NewFile {
public:
    // Prepares a new file whose temporary file is named after `stem` (a path
    // in the folder the new file goes in); nothing is made yet.
    explicit NewFile(const std::string& stem);
    // The temporary file is closed and removed, whether or not commit()
    // gave its contents a name.
    ~NewFile() {}

    // Creates the temporary file for writing, with the mode 0644 less the
    // umask. False, with failure() set and nothing made, when that fails.
    bool open();
    // Where the contents go. Writes before a successful open() fail; every
    // failure is remembered for commit().
    std::ostream& stream() { return temporary.stream(); }
    // Flushes, syncs and closes the temporary file, gives its contents the
    // name `path` (in the stem's folder) if nothing has it, removes the
    // temporary name and syncs the folder. False, with failure() set, when
    // open() did not succeed or anything failed; FILE_TAKEN when something
    // has the name `path`, which is then untouched. Either way nothing of
    // the write is left. Once only.
    bool commit(const std::string& path);
    // Why open() or commit() failed; FILE_NO_FAILURE before and after a
    // success.
    FileFailure failure() const { return lastFailure; }

    // Removes what earlier writes for `stem` left behind when they were cut
    // short (see TemporaryFile::removeLeftovers). Call it only while this
    // process has no write for `stem` under way.
    static void removeLeftovers(const std::string& stem) { TemporaryFile::removeLeftovers(stem); }

private:
    TemporaryFile temporary;
    FileFailure lastFailure;

    NewFile(const NewFile&);
    NewFile& operator=(const NewFile&);
};

#endif
